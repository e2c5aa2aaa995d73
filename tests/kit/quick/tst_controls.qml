import Voxquill.Kit
import QtQuick
import QtTest

Item {
    id: root
    width: 600
    height: 400

    FrameButton { id: dark; text: "Save"; kind: "dark" }
    FrameButton { id: darkCompact; y: 40; text: "Save"; kind: "dark"; compact: true }
    FrameButton { id: soft; y: 80; text: "Not now"; kind: "soft" }
    FrameButton { id: danger; y: 120; text: "Delete"; kind: "danger" }
    FrameSwitch { id: toggle; x: 200; text: "Play sounds" }
    CapsLabel { id: caps; x: 200; y: 40; caption: "Groupé label" }
    ShortcutChips { id: none; x: 200; y: 80 }
    ShortcutChips { id: three; x: 200; y: 110; shortcuts: ["Ctrl", "Alt+1", "Super"] }
    ShortcutChip { id: chip1; x: 200; y: 150; text: "Ctrl+1" }
    ShortcutChip { id: chip8; x: 300; y: 150; text: "Ctrl+8" }
    FrameMeter { id: meter; x: 200; y: 230; width: 200; height: 6 }
    Column {
        x: 200; y: 250; width: 300
        FrameRow { id: bare; title: "Microphone" }
        FrameRow { id: empty; title: "Microphone"; detail: "" }
        FrameRow { id: detailed; title: "Microphone"; detail: "A long detail that has to wrap onto more than one line because the row is narrow." }
    }
    FlowLayout {
        id: flow
        x: 0; y: 170; width: 100; spacing: 8
        Rectangle { implicitWidth: 40; implicitHeight: 20 }
        Rectangle { implicitWidth: 40; implicitHeight: 20 }
        Rectangle { implicitWidth: 40; implicitHeight: 20 }
    }
    FrameTextField { id: field; x: 0; y: 300; width: 180; placeholder: "Name" }
    SegmentChip { id: segment; x: 0; y: 350; text: "Brief"; selected: true; property int presses: 0; onClicked: presses++ }

    Column {
        x: 0; y: 400; width: 260
        ErrorBanner { id: banner; message: "That shortcut is taken by another application. Choose another one, or free it in the system settings." }
        StatTile { id: tile; width: 200; value: "1,284"; label: "words" }
        StatTile { id: tileDelta; width: 200; value: "1,284"; label: "words"; delta: "+12%" }
        StatTile { id: tileLong; width: 120; value: "1,234,567"; label: "words" }
        InsightCardShell { id: card; width: 260; title: "Habits"; Rectangle { objectName: "body"; width: 20; height: 20 } }
        GreenTag { id: warmTag; text: "working on"; warm: true }
        GreenTag { id: greenTag; text: "fixed" }
        BeforeAfter { id: plainFix; width: 260; before: "went"; after: "gone" }
        FrameSelect { id: select; width: 150; options: ["One", "Two"]; selection: "Three plus a very long title that cannot fit" }
        ModalCloseButton { id: close }
        KitText { id: plainText; text: "<b>bold</b> &amp;" }
    }

    TestCase {
        name: "KitControls"
        when: windowShown

        function fillOf(button) { return button.background.color }

        function test_buttonPaddingsByCompactness() {
            compare(dark.implicitWidth - dark.implicitContentWidth, 28)
            compare(dark.implicitHeight - dark.implicitContentHeight, 16)
            compare(darkCompact.implicitWidth - darkCompact.implicitContentWidth, 20)
            compare(darkCompact.implicitHeight - darkCompact.implicitContentHeight, 10)
            verify(darkCompact.font.pointSize < dark.font.pointSize)
        }

        function test_pressingDarkensTheFillAndReleasingRestoresIt_data() {
            return [
                { tag: "dark", button: dark, rest: Frame.ink, pressed: Frame.inkDeep },
                { tag: "soft", button: soft, rest: Frame.soft, pressed: Frame.line },
                { tag: "danger", button: danger, rest: Frame.soft, pressed: Frame.line },
            ]
        }
        function test_pressingDarkensTheFillAndReleasingRestoresIt(data) {
            compare(fillOf(data.button), data.rest)
            mousePress(data.button, data.button.width / 2, data.button.height / 2)
            compare(fillOf(data.button), data.pressed)
            mouseRelease(data.button, data.button.width / 2, data.button.height / 2)
            compare(fillOf(data.button), data.rest)
            // A click on the fill's edge, away from the text, still counts.
            let clicks = 0
            const count = () => clicks++
            data.button.clicked.connect(count)
            mouseClick(data.button, 2, data.button.height / 2)
            data.button.clicked.disconnect(count)
            compare(clicks, 1)
        }

        function test_theSwitchFlipsOnlyOnItsCapsule() {
            compare(toggle.width, 38)
            compare(toggle.height, 22)
            toggle.checked = false
            mouseClick(toggle, 19, 11)
            verify(toggle.checked)
            tryCompare(toggle.background, "color", Frame.ink) // after the 0.12 s ease-out
            mouseClick(toggle, 36, 11) // the round end, still on the track
            verify(!toggle.checked)
            tryCompare(toggle.background, "color", Frame.line)
            mouseClick(toggle, 1, 1) // the corner outside the capsule
            verify(!toggle.checked)
            mouseClick(toggle, 37, 21)
            verify(!toggle.checked)
            toggle.forceActiveFocus()
            keyClick(Qt.Key_Space)
            verify(toggle.checked)
            compare(toggle.Accessible.name, "Play sounds")
        }

        function test_capsLabelShowsCapitals() {
            compare(caps.text, "GROUPÉ LABEL")
            compare(caps.color, Frame.muted)
        }

        function test_shortcutChipsPutOrBetweenChips() {
            compare(none.implicitWidth, 0)
            let ors = 0
            let chips = 0
            for (let i = 0; i < three.children.length; ++i) {
                const entry = three.children[i]
                if (entry.children === undefined || entry.children.length !== 2)
                    continue
                if (entry.children[0].visible) {
                    compare(entry.children[0].text, "or")
                    ors++
                }
                compare(entry.children[1].text, three.shortcuts[chips])
                chips++
            }
            compare(chips, 3)
            compare(ors, 2)
        }

        function test_digitsInChipsKeepEqualWidths() {
            compare(chip1.implicitWidth, chip8.implicitWidth)
        }

        function test_meterClampsItsFraction_data() {
            return [ { tag: "quarter", fraction: 0.25, width: 50 }, { tag: "negative", fraction: -0.5, width: 0 },
                     { tag: "over", fraction: 1.7, width: 200 }, { tag: "nan", fraction: NaN, width: 200 } ]
        }
        function test_meterClampsItsFraction(data) {
            meter.fraction = data.fraction
            compare(findChild(meter, "fill").width, data.width)
        }

        function test_rowWithoutDetailShowsTheTitleAlone() {
            compare(findChild(bare, "detail").visible, false)
            compare(findChild(empty, "detail").visible, false)
            compare(bare.height, findChild(bare, "title").height + 28)
            verify(findChild(detailed, "detail").lineCount > 1)
            verify(detailed.height > bare.height + findChild(detailed, "detail").font.pixelSize)
        }

        function test_flowLayoutWrapsRows() {
            const items = flow.children
            compare(items[0].x, 0); compare(items[0].y, 0)
            compare(items[1].x, 48); compare(items[1].y, 0)
            compare(items[2].x, 0); compare(items[2].y, 28)
            compare(flow.implicitHeight, 48)
        }

        function test_textFieldBorderFollowsFocus() {
            compare(field.border.width, 1)
            compare(findChild(field, "placeholder").color, Frame.faint)
            mouseClick(field, 20, 10)
            verify(field.focused)
            compare(field.border.color, Frame.accent)
            compare(field.border.width, 1.5)
            keyClick(Qt.Key_A)
            compare(field.text, "a")
            compare(findChild(field, "placeholder").visible, false)
            toggle.forceActiveFocus()
            compare(field.border.width, 1)
        }

        function test_selectedSegmentChipIsDarkAndStillCallsItsAction() {
            compare(segment.background.color, Frame.ink)
            compare(segment.contentItem.color, Qt.color("white"))
            mouseClick(segment, segment.width / 2, segment.height / 2)
            compare(segment.presses, 1)
        }

        function test_errorBannerWrapsAndKeepsTheWidthOffered() {
            compare(banner.width, 260)
            verify(findChild(banner, "message").lineCount > 1)
            verify(banner.height > 2 * findChild(banner, "message").font.pixelSize)
            compare(banner.Accessible.name, banner.message)
        }

        function test_statTileLinesAndShrinking() {
            compare(findChild(tile, "delta").visible, false)
            compare(findChild(tileDelta, "delta").visible, true)
            verify(tileDelta.implicitHeight > tile.implicitHeight)
            const value = findChild(tileLong, "value")
            compare(value.lineCount, 1)
            verify(value.contentWidth <= value.width + 1) // shrunk to fit, not wrapped
        }

        function test_cardContentSitsTenBelowTheTitleWithoutASubtitle() {
            const body = findChild(card, "content")
            const title = card.children[0].children[0]
            compare(body.mapToItem(card, 0, 0).y - (title.y + title.height + 16), 10)
        }

        function test_tagsAndCorrectionColours() {
            compare(warmTag.color, Qt.color("#FFE7D1"))
            compare(greenTag.color, Frame.accentTint)
            compare(findChild(plainFix, "after").color, Frame.ink)
            verify(findChild(plainFix, "before").font.strikeout)
        }

        function test_selectKeepsItsWidthAndShowsASelectionOutsideItsOptions() {
            compare(select.width, 150)
            const title = findChild(select, "title")
            compare(title.text, "Three plus a very long title that cannot fit")
            verify(title.truncated)
            select.selection = "Two"
            compare(title.text, "Two")
        }

        function test_kitTextShowsOutsideTextAsItIs() {
            compare(plainText.textFormat, Text.PlainText)
            compare(plainText.font.family, Kit.systemFont(13).family)
            compare(plainText.color, Frame.ink)
        }

        function test_closeButtonIsNamedForScreenReaders() {
            compare(close.Accessible.name, "Close")
            compare(close.width, 26)
            let clicks = 0
            const count = () => clicks++
            close.clicked.connect(count)
            mouseClick(close, 13, 13)
            mouseClick(close, 1, 1) // outside the circle
            close.clicked.disconnect(count)
            compare(clicks, 1)
        }
    }
}
