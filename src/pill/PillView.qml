import QtQuick
import QtQuick.Templates as T
import Voxquill

// The pill's root view, everything the pill panel draws, bottom-aligned in the 800 x 620 panel:
// the bottom surface (the recording capsule with its satellites, the status words, a message, the
// resting and open bar with its row of buttons) read from the model. The surface's body is one
// shape that morphs from each look to the next; the content stands in the laid-out frame over it.
Item {
    id: root

    required property PillState pill
    required property TranslateMode translate
    // The models of the bar's sheets; none: the bar opens no sheet.
    property BarSheets sheets: null
    // Drawn flat, as a preview inside a page: a celebration lands at once, with no confetti.
    property bool flat: false
    // What the detail cards' buttons do; none: only their retry and spoken-languages buttons show.
    property DetailActions actions: null
    // The inline microphone picker's rows; none: no picker shows.
    property MicDrawerModel micPicker: null

    implicitWidth: 800
    implicitHeight: 620

    PillSurface {
        id: surface
        pill: root.pill
    }

    readonly property PillSurface laidOut: surface
    readonly property bool recording: surface.kind === "recording"
    readonly property color tint: root.pill.urgencyTint.valid ? root.pill.urgencyTint : BrandPalette.primary

    // The body under the surface's content, morphing between the laid-out looks.
    SurfaceAnimator {
        id: morphing
        source: surface
    }
    readonly property SurfaceAnimator morph: morphing
    // Words that need the surface's full width stay hidden until the growing body is within 12
    // points of it, and fade in over those 12 points.
    readonly property real widthReveal: Math.max(0, Math.min(1, (morphing.width - surface.frame.width) / 12 + 1))
    SurfaceShape {
        objectName: "surfaceShape"
        anchors.fill: parent
        values: morphing
        centerX: surface.centre.x
        baselineY: surface.centre.y
    }

    // The surface: one element for screen readers, named by its state in words, described by the
    // phase's case name. It holds the content in the laid-out frame; the body above draws it.
    Item {
        id: glass
        objectName: "surface"
        visible: surface.kind !== "hidden" && surface.frame.width > 0
        x: surface.frame.x
        y: surface.frame.y
        width: surface.frame.width
        height: surface.frame.height

        Accessible.role: Accessible.Grouping
        Accessible.name: surface.accessibleName
        Accessible.description: surface.phase

        // Recording: the meter (or the nudge's word) and the countdown, between the end caps of a
        // hands-free take, which stand at the capsule's very ends in place of its side padding.
        EndCapButton {
            objectName: "discardButton"
            visible: root.recording && surface.endCaps
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            kind: "discard"
            text: qsTrId("pill.a11y.discard")
            onClicked: root.pill.cancel()
        }
        // The style tag, then the capsule's rest items; the tag's share of the width is the
        // surface's own (the model adds it), so the two stand centred together.
        Row {
            objectName: "capsuleContent"
            visible: root.recording
            anchors.verticalCenter: parent.verticalCenter
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 0
            CollapsingStyleTag {
                id: styleTag
                objectName: "collapsingStyleTag"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.pill.styleTagText.length > 0
                text: root.pill.styleTagText
                category: root.pill.styleTagCategory
                fraction: root.pill.styleTagShown ? 1 : 0
                trailing: surface.endCaps ? 11 : 8
                pullIn: surface.endCaps ? 0 : 11
                onMeasured: width => {
                    if (root.pill.styleTagWidth !== width)
                        root.pill.styleTagWidth = width;
                }
                Behavior on fraction {
                    enabled: !morphing.reduceMotion
                    NumberAnimation { duration: 250; easing.type: Easing.OutCubic }
                }
            }
            Row {
                id: capsule
                objectName: "capsule"
                visible: root.recording
                anchors.verticalCenter: parent.verticalCenter
                spacing: surface.endCaps ? 11 : 8

                // The capsule's width for its content: the row, and 16 points each side without caps,
                // or a cap and its 11-point gap each side with them.
                function report() {
                    if (visible)
                        root.pill.reportCapsuleWidth(root.pill.capsuleKey, implicitWidth + (surface.endCaps ? 90 : 32));
                }
                // Reported on the next turn: the report changes the surface this row stands on.
                onImplicitWidthChanged: Qt.callLater(report)
                onVisibleChanged: Qt.callLater(report)
                onSpacingChanged: Qt.callLater(report)

                PillMeter {
                    objectName: "meter"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.pill.nudgeWord.length === 0
                    levels: root.pill.levels
                    level: surface.level
                    tint: root.pill.gateQuiet && !root.pill.urgencyTint.valid ? Kit.faded(BrandPalette.primary, 0.3)
                                                                                : root.tint
                }
                KitText {
                    objectName: "nudge"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.pill.nudgeWord.length > 0
                    text: root.pill.nudgeWord
                    size: 12
                    weight: Font.DemiBold
                    color: Kit.faded(BrandPalette.primary, 0.7)
                }
                KitText {
                    objectName: "countdown"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: text.length > 0
                    text: surface.countdown
                    size: 12
                    weight: Font.DemiBold
                    color: root.tint
                    horizontalAlignment: Text.AlignRight
                    width: Math.max(30, implicitWidth)
                }
            }
        }
        EndCapButton {
            objectName: "insertButton"
            visible: root.recording && surface.endCaps
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            kind: "insert"
            text: qsTrId("pill.a11y.insert")
            onClicked: root.pill.confirm()
        }

        // On the open bar a status is the chip in its first seat, on a tinted capsule.
        Rectangle {
            id: chip
            objectName: "statusChip"
            readonly property rect seat: barRow.seats ? barRow.seats.chipRect : Qt.rect(0, 0, 0, 0)
            visible: barRow.onBar && surface.statusLook === "open" && seat.width > 0
            x: barRow.x + seat.x
            y: barRow.y + seat.y
            width: seat.width
            height: seat.height
            radius: height / 2
            color: Kit.faded(root.tint, BrandPalette.dark ? 0.16 : 0.12)
        }
        // Status: the words with their dots, and a close control when takes can be cancelled.
        Row {
            objectName: "status"
            visible: surface.kind === "status"
            opacity: surface.statusLook === "alone" ? root.widthReveal : 1
            anchors.verticalCenter: parent.verticalCenter
            x: chip.visible ? chip.x + 10 : (parent.width - width) / 2
            spacing: 6
            PillStatusWords {
                anchors.verticalCenter: parent.verticalCenter
                words: surface.statusWords
                running: parent.visible
            }
            PillCircleButton {
                objectName: "closeStatusButton"
                visible: surface.statusClosable
                width: 22
                height: 22
                onGlass: false
                symbol: "xmark"
                text: qsTrId("pill.a11y.cancel")
                onClicked: root.pill.closeStatus()
            }
        }

        // The bar: its row of seats grows with the surface from the mark to the open bar and
        // takes clicks once open.
        FloatBarRow {
            id: barRow
            objectName: "barRow"
            // The open bar, or the open bar holding a status in its first seat.
            readonly property bool onBar: surface.kind === "open" || surface.statusLook === "open"
            readonly property bool shown: root.sheets !== null && root.sheets.seats !== null
                                          && (onBar || surface.kind === "wake")
            visible: shown && opacity > 0
            anchors.centerIn: parent
            seats: root.sheets ? root.sheets.seats : null
            scale: width > 0 ? Math.min(parent.width / width, parent.height / height) : 1
            opacity: onBar ? 1 : surface.kind === "wake" ? root.pill.barWake : 0
            enabled: onBar
        }

        // A celebration: its tick and words, 10 points in from the leading edge, 13 from the
        // trailing one; a click opens the next card.
        CelebrationContent {
            objectName: "celebration"
            visible: surface.kind === "celebration" && celebration.shown
            opacity: root.widthReveal
            x: 10
            width: Math.min(implicitWidth, parent.width - 23)
            anchors.verticalCenter: parent.verticalCenter
            line: celebration
        }

        // A message: its glyph and words, its action and its dismiss control or the end caps.
        MessageContent {
            objectName: "message"
            visible: surface.kind === "message"
            opacity: root.widthReveal
            anchors.verticalCenter: parent.verticalCenter
            anchors.horizontalCenter: parent.horizontalCenter
            pill: root.pill
            surface: root.laidOut
        }
    }

    // The celebration on the surface, and its confetti bursting from the surface's middle over
    // everything near it.
    CelebrationLine {
        id: celebration
        pill: root.pill
        still: root.flat
    }
    ConfettiBurst {
        objectName: "confetti"
        motion: celebration.motion
        visible: motion.bursting && surface.kind === "celebration"
        x: surface.frame.x + surface.frame.width / 2
        y: surface.frame.y + surface.frame.height / 2
    }

    // The satellites beside the capsule. The microphone button's press opens the menu above it;
    // moving highlights a row and letting go over one chooses it.
    PillCircleButton {
        id: micButton
        objectName: "micButton"
        visible: root.recording && surface.micFrame.width > 0
        x: surface.micFrame.x
        y: surface.micFrame.y
        symbol: root.pill.micSymbol
        text: qsTrId("pill.a11y.microphone")
        onClicked: root.pill.pickMicrophone()

        MouseArea {
            anchors.fill: parent
            function at(mouse) {
                return mapToItem(root, mouse.x, mouse.y);
            }
            onPressed: mouse => {
                micMenu.pressBegan();
                const p = at(mouse);
                micMenu.pressMoved(p.x, p.y);
            }
            onPositionChanged: mouse => {
                const p = at(mouse);
                micMenu.pressMoved(p.x, p.y);
            }
            onReleased: mouse => {
                const p = at(mouse);
                micMenu.pressEnded(p.x, p.y, containsMouse);
            }
            onCanceled: micMenu.pressEnded(-1, -1)
        }
    }
    TranslateModeButton {
        objectName: "translateButton"
        visible: root.recording && surface.translateFrame.width > 0
        x: surface.translateFrame.x
        y: surface.translateFrame.y
        mode: root.translate
    }

    PillMicMenu {
        id: micMenu
        pill: root.pill
    }
    // The microphone menu: the rows the session filled, the one in use ticked, the one under the
    // press highlighted, the system default's row set apart by a divider. It stands 8 points over
    // the microphone button, from its left edge.
    Item {
        id: menuView
        objectName: "micMenu"
        visible: root.pill.micMenuOpen && micButton.visible
        x: surface.micFrame.x
        y: surface.micFrame.y + surface.micFrame.height - 42 - height
        width: rowWidth + 12
        height: menuRows.implicitHeight + 12
        // Every row spans the widest row's width, never less than 220.
        property real widestRow: 0
        readonly property real rowWidth: Math.max(220, widestRow)

        function report() {
            if (visible)
                micMenu.reportMenu(Qt.rect(x, y, width, height));
        }
        onXChanged: report()
        onYChanged: report()
        onWidthChanged: report()
        onHeightChanged: report()
        onVisibleChanged: {
            if (!visible)
                widestRow = 0;
            report();
        }

        Accessible.role: Accessible.PopupMenu
        Accessible.name: qsTrId("pill.a11y.microphone")

        Rectangle {
            anchors.fill: parent
            radius: 20
            color: BrandPalette.valueIn("pillGlass", BrandPalette.dark)
            border.width: 1
            border.color: Kit.faded(BrandPalette.primary, 0.12)
        }
        Column {
            id: menuRows
            x: 6
            y: 6
            spacing: 1
            Repeater {
                model: root.pill.micMenuRows
                delegate: Column {
                    id: entry
                    required property int index
                    required property var modelData
                    width: menuView.rowWidth
                    onYChanged: row.report()
                    MicMenuRow {
                        id: row
                        objectName: "micMenuRow" + entry.index
                        width: parent.width
                        name: entry.modelData.name
                        symbol: entry.modelData.symbol
                        ticked: entry.index === micMenu.selectedIndex
                        lit: entry.index === micMenu.hoveredIndex
                        onClicked: micMenu.choose(entry.index)

                        function report() {
                            if (menuView.visible) {
                                const p = mapToItem(root, 0, 0);
                                micMenu.reportRow(entry.index, Qt.rect(p.x, p.y, width, height));
                            }
                        }
                        Component.onCompleted: {
                            menuView.widestRow = Math.max(menuView.widestRow, implicitWidth);
                            Qt.callLater(report);
                        }
                        onImplicitWidthChanged: menuView.widestRow = Math.max(menuView.widestRow, implicitWidth)
                        onWidthChanged: report()
                        Connections {
                            target: menuView
                            function onXChanged() { row.report(); }
                            function onYChanged() { row.report(); }
                            function onVisibleChanged() { row.report(); }
                        }
                    }
                    Item {
                        objectName: "micMenuDivider" + entry.index
                        visible: entry.index === micMenu.dividerIndex
                        width: parent.width
                        height: visible ? 5 : 0
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            x: 8
                            width: parent.width - 16
                            height: 1
                            color: Kit.faded(BrandPalette.ink, 0.1)
                        }
                    }
                }
            }
        }
    }

    // The open sheet of the bar, over the bar; its frame keeps the bar open while the pointer is on
    // it. Made when it opens and gone when it closes.
    Loader {
        id: sheetHost
        objectName: "barSheet"
        readonly property string name: root.sheets !== null && surface.frame.width > 0 ? root.pill.barSheet : ""
        active: name.length > 0
        x: Math.max(10, Math.min(root.width - 10 - width, surface.frame.x + surface.frame.width / 2 - width / 2))
        y: surface.frame.y - 8 - height
        sourceComponent: name === "recent" ? recentSheet
                       : name === "hide" ? hideSheet
                       : name === "transforms" ? transformsSheet
                       : name === "settings" ? quickSheet : null
        function report() {
            root.pill.reportSheetFrame(active && item ? Qt.rect(x, y, width, height) : Qt.rect(0, 0, 0, 0));
        }
        onXChanged: report()
        onYChanged: report()
        onWidthChanged: report()
        onHeightChanged: report()
        onLoaded: report()
        onActiveChanged: report()
    }
    Component {
        id: recentSheet
        RecentSheet {
            model: root.sheets.recent
            Component.onCompleted: model.open()
            Component.onDestruction: model.close()
        }
    }
    Component {
        id: hideSheet
        HideSheet { model: root.sheets.hide }
    }
    Component {
        id: transformsSheet
        TransformsSheet {
            cards: root.sheets.transforms
            pill: root.pill
        }
    }
    Component {
        id: quickSheet
        QuickSettingsSheet {
            model: root.sheets.quick
            sheets: root.sheets
            pill: root.pill
        }
    }

    // The caption over the bar's hovered seat, or the pasted flash; it takes no clicks.
    Rectangle {
        id: barLabel
        objectName: "barLabel"
        readonly property FloatBarSeats seats: root.sheets ? root.sheets.seats : null
        readonly property string words: seats ? seats.label : ""
        readonly property rect frame: seats && words.length > 0 ? seats.labelFrame(width, height) : Qt.rect(0, 0, 0, 0)
        visible: words.length > 0 && barRow.onBar
        x: frame.x
        y: frame.y
        width: labelText.implicitWidth + 24
        height: 28
        radius: 14
        color: BrandPalette.valueIn("pillGlass", BrandPalette.dark)
        border.width: 0.5
        border.color: Kit.faded(BrandPalette.primary, 0.12)
        KitText {
            id: labelText
            anchors.centerIn: parent
            text: barLabel.words
            size: 13
            weight: Font.Medium
            color: BrandPalette.valueIn("barInk", BrandPalette.dark)
        }
    }

    // The tooltip over the control the pointer rests on.
    PillTooltip {
        id: tips
        pill: root.pill
        translate: root.translate
    }
    RichDetailCard {
        id: tooltip
        objectName: "tooltip"
        readonly property rect frame: tips.shown && surface.frame.width > 0
                                      ? tips.frameFor(implicitWidth, implicitHeight) : Qt.rect(0, 0, 0, 0)
        visible: tips.shown && surface.frame.width > 0
        x: frame.x
        y: frame.y
        width: implicitWidth
        height: implicitHeight
        style: "tooltip"
        symbol: tips.symbol
        title: tips.title
        detail: tips.detail
        buttons: tips.buttons
        accent: tips.accent === "translate" ? BrandPalette.inEnglish : BrandPalette.ink
        onButtonPressed: index => tips.press(index)
        // The report reaches the surface's layout, which this card's own bindings read: it waits
        // for the bindings to settle rather than changing their inputs while they are evaluated.
        function report() { tips.reportFrame(visible ? frame : Qt.rect(0, 0, 0, 0)); }
        onFrameChanged: Qt.callLater(report)
        onVisibleChanged: Qt.callLater(report)
    }

    // The message's detail card, while the pointer rests on a message that has one.
    MessageDetailCard {
        id: messageDetail
        pill: root.pill
        translate: root.translate
        actions: root.actions
    }
    RichDetailCard {
        id: detailCard
        objectName: "messageDetailCard"
        readonly property rect frame: messageDetail.shown && surface.frame.width > 0
                                      ? messageDetail.frameFor(implicitWidth, implicitHeight) : Qt.rect(0, 0, 0, 0)
        // It grows in; it goes at once, as its words go with it.
        visible: messageDetail.shown
        opacity: visible ? 1 : 0
        scale: visible ? 1 : 0.97
        transformOrigin: Item.Bottom
        x: frame.x
        y: frame.y
        width: implicitWidth
        height: implicitHeight
        style: "card"
        symbol: messageDetail.symbol
        title: messageDetail.title
        detail: messageDetail.detail
        buttons: messageDetail.buttons
        control: messageDetail.control
        picker: root.micPicker
        accent: BrandPalette.ink
        onButtonPressed: index => messageDetail.press(index)
        function report() { messageDetail.reportFrame(messageDetail.shown ? frame : Qt.rect(0, 0, 0, 0)); }
        onFrameChanged: Qt.callLater(report)
        Behavior on opacity {
            enabled: detailCard.visible
            NumberAnimation { duration: 180; easing.type: Easing.OutCubic }
        }
        Behavior on scale {
            enabled: detailCard.visible
            NumberAnimation { duration: 180; easing.type: Easing.OutCubic }
        }
    }

    // The hidden-bar notice, over where the bar stands.
    Rectangle {
        objectName: "hiddenNotice"
        visible: surface.notice.length > 0
        width: noticeText.implicitWidth + 28
        height: 34
        radius: 17
        x: Math.max(20, Math.min(root.width - 20 - width, surface.anchorX - width / 2))
        y: root.height - 10 - height
        color: BrandPalette.valueIn("pillGlass", BrandPalette.dark)
        border.width: 1
        border.color: Kit.faded(BrandPalette.primary, 0.12)
        KitText {
            id: noticeText
            anchors.centerIn: parent
            text: surface.notice
            size: 13
            weight: Font.Medium
            color: BrandPalette.ink
        }
    }

    // The coach's card after a coached take, at the bottom of the panel over the pill's place;
    // its frame is the model's content frame, where the pill takes the pointer.
    TipCard {
        id: tipCard
        pill: root.pill
    }
    TipCardView {
        id: tipView
        objectName: "tipCard"
        card: tipCard
        visible: root.pill.phase === "tip" && root.pill.cardOnScreen
        x: Math.max(0, Math.min(root.width - width, surface.anchorX - width / 2))
        y: root.height - 10 - height
        readonly property rect frame: visible ? Qt.rect(x, y, width, height) : Qt.rect(0, 0, 0, 0)
        // The pro-tip card reports its own frame.
        onFrameChanged: if (visible || root.pill.phase !== "proTip") root.pill.contentFrame = frame
    }

    // The pro tips: over the capsule while a key is held, over the resting bar, and the pill's
    // own card with its not-now and act buttons.
    HoldTipBubble {
        pill: root.pill
        picker: root.micPicker
        actions: root.actions
        onSurface: surface.frame.width > 0
    }
    ProTipBubble { id: barTip; pill: root.pill; place: "bar" }
    ProTipBubbleView {
        objectName: "barTip"
        tip: barTip
        visible: barTip.shown && !root.pill.isSessionShown && surface.frame.width > 0 && sheetHost.name.length === 0
        x: Math.max(10, Math.min(root.width - 10 - width, surface.anchorX - width / 2))
        y: surface.frame.y - 8 - height
        arrowX: surface.anchorX - x
    }
    ProTipBubble { id: proTipCard; pill: root.pill; place: "card" }
    ProTipBubbleView {
        objectName: "proTipCard"
        tip: proTipCard
        visible: proTipCard.shown && root.pill.cardOnScreen
        x: Math.max(0, Math.min(root.width - width, surface.anchorX - width / 2))
        y: root.height - 10 - height
        readonly property rect frame: visible ? Qt.rect(x, y, width, height) : Qt.rect(0, 0, 0, 0)
        onFrameChanged: if (visible || root.pill.phase !== "tip") root.pill.contentFrame = frame
    }
}
