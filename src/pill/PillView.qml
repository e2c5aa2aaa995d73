import QtQuick
import QtQuick.Templates as T
import Voxquill.Kit
import Voxquill.Pill

// The pill's root view, everything the pill panel draws, bottom-aligned in the 800 x 620 panel:
// the bottom surface (the recording capsule with its satellites, the status words, a message, the
// resting and open bar with its row of buttons) read from the model. The surface's body is one
// shape that morphs from each look to the next; the content stands in the laid-out frame over it.
Item {
    id: root

    required property PillState pill
    required property TranslateMode translate
    // The models of the bar's sheets, each its own; a sheet without its model does not open.
    property RecentSheetModel recentTakes: null
    property HideSheetModel hideLengths: null
    // The sheets of features above the pill, made by the holder over their own models: the
    // transforms' and the quick settings'. None: that sheet does not open.
    property Component transformsSheet: null
    property Component settingsSheet: null
    // The cards of features above the pill over the pill's place (the coach's card after a coached
    // take, a translated take's card), made by the holder: one item over the whole view, whose
    // `shown` says a card is on screen and `frame` where. None: those cards never show.
    property Component cards: null
    // The open bar's row of seats, whose buttons open the sheets; none: the open bar shows no buttons.
    property FloatBarSeats seats: null
    // Drawn flat, as a preview inside a page: a celebration lands at once, with no confetti.
    property bool flat: false
    // No compositor blends the window with what lies behind it: the surface's fill is opaque and
    // it casts no shadow.
    property bool opaque: false
    // What the detail cards' buttons do; none: only their retry and spoken-languages buttons show.
    property DetailActions actions: null
    // The inline microphone picker's rows; none: no picker shows.
    property MicDrawerModel micPicker: null

    implicitWidth: 800
    implicitHeight: 620

    // Set once the view is made: a part made later, on its first use, comes in with its motion.
    property bool completed: false
    Component.onCompleted: completed = true

    // While the bar is dragged its mark follows the pointer in the spotlight: the pill stands
    // aside, fading out over 0.15 s and back when the drag is over.
    opacity: root.pill.bar.barDragging ? 0 : 1
    Behavior on opacity {
        NumberAnimation { duration: 150 * Motion.pace; easing.type: Easing.OutQuad }
    }

    PillSurface {
        id: surface
        pill: root.pill
    }

    readonly property PillSurface laidOut: surface
    readonly property color tint: root.pill.capsule.urgencyTint.valid ? root.pill.capsule.urgencyTint : BrandPalette.primary

    // The content changes identity with a cross-fade: the surface's current content, and each one
    // leaving it fading out with its last look, each drawn by a view of its kind. It hears of each
    // change of the surface before the body and the views do, so content that leaves keeps the
    // look and the place it had.
    SurfaceContentFade {
        id: fading
        source: surface
        instant: root.flat
    }
    readonly property SurfaceContentFade contentFade: fading

    // The body under the surface's content, morphing between the laid-out looks.
    // With reduced motion, or drawn flat, the body jumps to each new look.
    SurfaceAnimator {
        id: morphing
        source: surface
        reduceMotion: Motion.reduced || root.flat
    }
    readonly property SurfaceAnimator morph: morphing
    // Words that need the surface's full width stay hidden until the growing body is within 12
    // points of it, and fade in over those 12 points.
    readonly property real widthReveal: Math.max(0, Math.min(1, (morphing.width - surface.frame.width) / 12 + 1))
    SurfaceShape {
        objectName: "surfaceShape"
        anchors.fill: parent
        values: morphing
        flat: root.flat || root.opaque
        centerX: surface.centre.x
        baselineY: surface.centre.y
    }

    // The body's place and size now, as the shape draws it.
    readonly property rect body: Qt.rect(surface.centre.x + morphing.offsetX - morphing.drawnWidth / 2,
                                         surface.centre.y - morphing.drawnHeight,
                                         morphing.drawnWidth, morphing.drawnHeight)
    // Where content narrower than the body stands in it while the body grows or shrinks.
    readonly property real contentAlign: surface.contentAlignment(root.pill.bar.barAnchor, morphing.offsetX)
    // Where content of its final size stands: framed in the body, pinned to the side of the body
    // that stays at the margin, so it does not slide while the body grows around it.
    readonly property rect framed: Qt.rect(root.body.x + root.contentAlign * (root.body.width - surface.frame.width),
                                           root.body.y + (root.body.height - surface.frame.height) / 2,
                                           surface.frame.width, surface.frame.height)
    // A copy of `r` that keeps its values (a rect read from a property follows that property).
    function copied(r) {
        return Qt.rect(r.x, r.y, r.width, r.height);
    }
    // The open bar, or the open bar holding a status in its first seat.
    readonly property bool onBar: surface.kind === "open" || surface.statusLook === "open"

    // The surface: one element for screen readers, named by its state in words, described by the
    // phase's case name, in the laid-out frame. The body above draws it; the content moves with
    // the body.
    Item {
        id: glass
        objectName: "surface"
        visible: (surface.kind !== "hidden" && surface.frame.width > 0) || fading.moving
        x: surface.frame.x
        y: surface.frame.y
        width: surface.frame.width
        height: surface.frame.height

        Accessible.role: Accessible.Grouping
        Accessible.name: surface.accessibleName
        Accessible.description: surface.phase

        // The contents are cut to the body as it is drawn now: content of its final size is
        // revealed by the body growing around it and hidden by the body shrinking away from it.
        Item {
            id: bodyClip
            objectName: "bodyClip"
            x: root.body.x - glass.x
            y: root.body.y - glass.y
            width: root.body.width
            height: root.body.height
            clip: true

            Repeater {
                model: fading.entries
                // One content: the current one, framed in the body (the bar and the status row are
                // drawn at the body's size), or one leaving, which keeps its place and its last look
                // while it fades out, takes no clicks and is hidden from screen readers.
                delegate: Item {
                    id: entry

                    required property string kind
                    required property string key
                    required property real level
                    required property bool current

                    readonly property bool atBodySize: kind === "bar" || kind === "statusRow"
                    // Content that needs the body's full width shows as the body nears it.
                    readonly property real shownLevel: current && (kind === "statusWord" || kind === "message" || kind === "celebration")
                                                       ? level * root.widthReveal : level
                    // Where it stands in the panel.
                    readonly property rect place: held.value.rect
                    HeldValue {
                        id: held
                        key: entry.key
                        live: ({ key: surface.contentKey, rect: root.copied(entry.atBodySize ? root.body : root.framed) })
                    }

                    objectName: current ? "currentContent" : "leavingContent"
                    x: place.x - root.body.x
                    y: place.y - root.body.y
                    width: place.width
                    height: place.height
                    enabled: current

                    Loader {
                        sourceComponent: entry.kind === "recording" ? capsuleView
                                       : entry.kind === "statusWord" ? statusWordView
                                       : entry.kind === "celebration" ? celebrationView
                                       : entry.kind === "message" ? messageView
                                       : entry.kind === "bar" ? barView
                                       : entry.kind === "statusRow" ? statusRowView
                                       : entry.kind === "tick" ? tickView : null
                    }

                    // The all-clear coin's check mark, drawing itself in.
                    Component {
                        id: tickView
                        TickDraw {
                            objectName: "allClearTick"
                            width: entry.width
                            height: entry.height
                            opacity: entry.shownLevel
                            flat: root.flat
                        }
                    }

                    Component {
                        id: capsuleView
                        CapsuleContent {
                            key: entry.key
                            width: entry.width
                            height: entry.height
                            opacity: entry.shownLevel
                            pill: root.pill
                            capsuleState: root.pill.capsule
                            surface: root.laidOut
                            current: entry.current
                            still: morphing.reduceMotion
                        }
                    }

                    // The status word alone on its pill; it needs the pill's whole width, so it fades
                    // in over the last 12 points of the body's growth.
                    Component {
                        id: statusWordView
                        StatusPillContent {
                            objectName: "status"
                            readonly property var shown: heldWords.value
                            HeldValue {
                                id: heldWords
                                key: entry.key
                                live: ({ key: surface.contentKey, words: surface.statusWords, showsClose: surface.statusShowsClose })
                            }
                            opacity: entry.shownLevel
                            y: (entry.height - height) / 2
                            pill: root.pill
                            words: shown.words
                            showsClose: shown.showsClose
                            still: fading.instant
                            current: entry.current
                        }
                    }

                    // A celebration: its tick and words, 10 points in from the leading edge, 13 from
                    // the trailing one; a click opens the next card.
                    Component {
                        id: celebrationView
                        CelebrationContent {
                            objectName: "celebration"
                            visible: ownLine.shown
                            opacity: entry.shownLevel
                            x: 10
                            y: (entry.height - height) / 2
                            width: Math.min(implicitWidth, entry.width - 23)
                            current: entry.current
                            line: CelebrationLine {
                                id: ownLine
                                pill: root.pill
                                still: root.flat || Motion.reduced
                                following: entry.current
                            }
                        }
                    }

                    // A message: its glyph and words, its action and its dismiss control or the end caps.
                    Component {
                        id: messageView
                        MessageContent {
                            objectName: "message"
                            key: entry.key
                            opacity: entry.shownLevel
                            x: (entry.width - width) / 2
                            y: (entry.height - height) / 2
                            pill: root.pill
                            message: root.pill.message
                            surface: root.laidOut
                            current: entry.current
                        }
                    }

                    // The bar: the whole row of seats drawn at the body's size, so the resting mark is
                    // the row shrunk to the mark's width, faint, and the open bar is the row at full
                    // size; it takes clicks only once open.
                    Component {
                        id: barView
                        FloatBarRow {
                            objectName: "barRow"
                            readonly property real stageOpacity: heldStage.value.opacity
                            HeldValue {
                                id: heldStage
                                key: entry.key
                                live: ({
                                    key: surface.contentKey,
                                    opacity: root.pill.bar.barStage === "open" ? 1
                                           : root.pill.bar.barStage === "wake" ? 0.12 + 0.4 * Math.min(root.pill.bar.barWake, 1)
                                           : 0.12
                                })
                            }
                            // A card standing in the bar's place takes its clicks: the bar's
                            // buttons are neither drawn nor offered to screen readers under it.
                            visible: seats !== null && !root.pill.cardOnScreen
                            x: (entry.width - width) / 2
                            y: (entry.height - height) / 2
                            seats: root.seats
                            scale: width > 0 ? entry.width / width : 1
                            opacity: entry.shownLevel * stageOpacity
                            enabled: root.pill.bar.barStage === "open"
                        }
                    }

                    // A status inside the resting bar, drawn at the body's size: the word's pill
                    // turning into the open bar's status chip as the bar opens. Made when it comes
                    // into view, so a row that arrives by shrinking from a wider shape starts as a
                    // plain word pill.
                    Component {
                        id: statusRowView
                        StatusMorphRow {
                            objectName: "statusRow"
                            readonly property var shown: heldRow.value
                            HeldValue {
                                id: heldRow
                                key: entry.key
                                live: ({
                                    key: surface.contentKey,
                                    words: surface.statusWords,
                                    wordWidth: surface.statusWordWidth,
                                    closable: surface.statusClosable,
                                    look: surface.statusLook.length > 0 ? surface.statusLook : "rest",
                                    tint: Kit.faded(root.tint, 1) // a copy: a colour read from a property follows it
                                })
                            }
                            width: entry.width
                            height: entry.height
                            opacity: entry.shownLevel
                            pill: root.pill
                            seats: root.seats
                            words: shown.words
                            wordWidth: shown.wordWidth
                            closable: shown.closable
                            look: shown.look
                            tint: shown.tint
                            current: entry.current
                        }
                    }
                }
            }
        }
    }

    // The celebration on the surface, and its confetti bursting from the surface's middle over
    // everything near it.
    CelebrationLine {
        id: celebration
        pill: root.pill
        still: root.flat || Motion.reduced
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
    // They stand on their seats as the body moves, and fade over 0.15 s as they come and go.
    PillCircleButton {
        id: micButton
        objectName: "micButton"
        visible: opacity > 0
        opacity: surface.micFrame.width > 0 ? 1 : 0
        x: root.body.x + morphing.micSeat
        y: surface.centre.y - height
        symbol: root.pill.capsule.micSymbol
        text: qsTrId("pill.a11y.microphone")
        onClicked: root.pill.micMenu.pickMicrophone()
        // The microphone over a small chevron: the press opens a menu.
        contentItem: Item {
            Symbol {
                objectName: "micSymbol"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 7.5
                width: 16
                height: 13
                name: micButton.symbol
                size: 12
                color: Kit.faded(BrandPalette.primary, micButton.pressed ? 0.5 : 0.8)
            }
            Symbol {
                objectName: "micChevron"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 22
                height: 8
                name: "chevron.down"
                size: 7
                font.weight: Font.Bold
                color: Kit.faded(BrandPalette.ink, 0.5)
            }
        }
        Behavior on opacity {
            enabled: !fading.instant
            NumberAnimation { duration: 150 * Motion.pace; easing.type: Easing.OutQuad }
        }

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
        visible: opacity > 0
        opacity: surface.translateFrame.width > 0 ? 1 : 0
        x: root.body.x + morphing.translateSeat
        y: surface.centre.y - height
        mode: root.translate
        Behavior on opacity {
            enabled: !fading.instant
            NumberAnimation { duration: 150 * Motion.pace; easing.type: Easing.OutQuad }
        }
    }

    PillMicMenu {
        id: micMenu
        menu: root.pill.micMenu
    }
    // The microphone menu: the rows the session filled, the one in use ticked, the one under the
    // press highlighted, the system default's row set apart by a divider. It stands 8 points over
    // the microphone button, from its left edge.
    Item {
        id: menuView
        objectName: "micMenu"
        visible: root.pill.micMenu.micMenuOpen && surface.micFrame.width > 0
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
                model: root.pill.micMenu.micMenuRows
                delegate: Column {
                    id: entry
                    required property int index
                    required property string name
                    required property string symbol
                    width: menuView.rowWidth
                    onYChanged: row.report()
                    MicMenuRow {
                        id: row
                        objectName: "micMenuRow" + entry.index
                        width: parent.width
                        name: entry.name
                        symbol: entry.symbol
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
        readonly property string asked: surface.frame.width > 0 ? root.pill.bar.barSheet : ""
        readonly property string name: (asked === "recent" && root.recentTakes !== null)
                                       || (asked === "hide" && root.hideLengths !== null)
                                       || (asked === "transforms" && root.transformsSheet !== null)
                                       || (asked === "settings" && root.settingsSheet !== null) ? asked : ""
        active: name.length > 0
        x: Math.max(10, Math.min(root.width - 10 - width, surface.frame.x + surface.frame.width / 2 - width / 2))
        y: surface.frame.y - 8 - height
        sourceComponent: name === "recent" ? recentSheet
                       : name === "hide" ? hideSheet
                       : name === "transforms" ? root.transformsSheet
                       : name === "settings" ? root.settingsSheet : null
        function report() {
            root.pill.bar.reportSheetFrame(active && item ? Qt.rect(x, y, width, height) : Qt.rect(0, 0, 0, 0));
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
            model: root.recentTakes
            Component.onCompleted: model.open()
            Component.onDestruction: model.close()
        }
    }
    Component {
        id: hideSheet
        HideSheet { model: root.hideLengths }
    }

    // The caption over the bar's hovered seat, or the pasted flash; it takes no clicks.
    Rectangle {
        id: barLabel
        objectName: "barLabel"
        readonly property FloatBarSeats seats: root.seats
        readonly property string words: seats ? seats.label : ""
        readonly property rect frame: seats && words.length > 0 ? seats.labelFrame(width, height) : Qt.rect(0, 0, 0, 0)
        visible: words.length > 0 && root.onBar && !root.pill.cardOnScreen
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
            NumberAnimation { duration: 180 * Motion.pace; easing.type: Easing.OutCubic }
        }
        Behavior on scale {
            enabled: detailCard.visible
            NumberAnimation { duration: 180 * Motion.pace; easing.type: Easing.OutCubic }
        }
    }

    // The hidden-bar notice, over where the bar stands. It fades in and out over 0.45 s, keeping
    // its words while it fades out.
    Rectangle {
        id: hiddenNotice
        objectName: "hiddenNotice"
        readonly property bool shown: surface.notice.length > 0
        property string words: ""
        visible: opacity > 0
        opacity: shown ? 1 : 0
        width: noticeText.implicitWidth + 28
        height: 34
        radius: 17
        x: Math.max(20, Math.min(root.width - 20 - width, surface.anchorX - width / 2))
        y: root.height - 10 - height
        color: BrandPalette.valueIn("pillGlass", BrandPalette.dark)
        border.width: 1
        border.color: Kit.faded(BrandPalette.primary, 0.12)
        Binding on words {
            when: hiddenNotice.shown
            value: surface.notice
            restoreMode: Binding.RestoreNone
        }
        Behavior on opacity {
            NumberAnimation { duration: 450 * Motion.pace; easing.type: Easing.OutQuad }
        }
        KitText {
            id: noticeText
            anchors.centerIn: parent
            text: hiddenNotice.words
            size: 13
            weight: Font.Medium
            color: BrandPalette.ink
        }
    }

    // The cards the holder hands, over the pill's place.
    Loader {
        id: cardsHost
        objectName: "pillCards"
        anchors.fill: parent
        sourceComponent: root.cards
    }

    // The pro tips: over the capsule while a key is held, over the resting bar, and the pill's
    // own card with its not-now and act buttons.
    HoldTipBubble {
        pill: root.pill
        picker: root.micPicker
        actions: root.actions
        onSurface: surface.frame.width > 0
    }
    ProTipBubble { id: barTip; bar: root.pill.bar; place: "bar" }
    // The bar's tip, made the first time one shows and kept from then on.
    KeptLoader {
        id: barTipLoader
        shown: barTip.shown && !root.pill.isSessionShown && surface.frame.width > 0
               && sheetHost.name.length === 0
        x: Math.max(10, Math.min(root.width - 10 - width, surface.anchorX - width / 2))
        y: surface.frame.y - 8 - height
        sourceComponent: ProTipBubbleView {
            objectName: "barTip"
            tip: barTip
            visible: barTipLoader.shown
            arrowX: surface.anchorX - barTipLoader.x
        }
    }
    ProTipBubble { id: proTipCard; cardState: root.pill.card; place: "card"; keepsWords: true }
    // The pro-tip card: its bubble, and under it the pill the tip is about: the translate button
    // (switching translation on from there acts on the tip) when the tip is about it, and the
    // recording capsule in its demonstration, whose grey meter pulses. The bubble's arrow points at
    // the translate button, or at the capsule's middle when the tip is about the capsule. Made the
    // first time a pro tip shows on the card, as the cards above.
    KeptLoader {
        id: proTipLoader
        shown: proTipCard.shown && root.pill.cardOnScreen
        x: Math.max(0, Math.min(root.width - width, surface.anchorX - width / 2))
        y: root.height - 10 - height
        sourceComponent: Item {
            id: proTipView
            objectName: "proTipHost"
            // It keeps its tip's words as it fades out.
            visible: opacity > 0 && proTipCard.holdsTip
            enabled: proTipLoader.shown
            // Where the row under the bubble starts, measured from the bubble's left edge.
            readonly property real rowStart: proTipCard.onTranslateButton ? proTipBubble.arrowX - translateSeat.width / 2
                                           : proTipBubble.arrowX - demoCapsule.width / 2
            readonly property real rowWidth: (translateSeat.visible ? translateSeat.width + 8 : 0) + demoCapsule.width
            // The bubble moves right when the row would start left of it.
            readonly property real shift: Math.max(0, -rowStart)
            width: Math.max(shift + proTipBubble.width, shift + rowStart + rowWidth)
            height: proTipBubble.height + 4 + demoCapsule.height
            ProTipBubbleView {
                id: proTipBubble
                objectName: "proTipCard"
                x: proTipView.shift
                tip: proTipCard
            }
            Rectangle {
                id: translateSeat
                objectName: "proTipTranslateSeat"
                visible: proTipCard.onTranslateButton
                x: proTipView.shift + proTipView.rowStart
                y: proTipBubble.height + 4
                width: 34
                height: 34
                radius: 17
                color: BrandPalette.valueIn("pillGlass", BrandPalette.dark)
                border.width: 1
                border.color: Kit.faded(BrandPalette.primary, 0.12)
                TranslateModeButton {
                    objectName: "proTipTranslate"
                    anchors.fill: parent
                    mode: root.translate
                    onGlass: false
                    onClicked: if (root.translate.available) root.pill.card.proTipAct()
                }
            }
            // The demonstration: the recording capsule's own content with no take, its meter low
            // and grey, on the floating surface, at least 160 points wide.
            Rectangle {
                id: demoCapsule
                objectName: "proTipCapsule"
                x: translateSeat.visible ? translateSeat.x + translateSeat.width + 8 : proTipView.shift + proTipView.rowStart
                y: proTipBubble.height + 4
                width: Math.max(160, demoContent.implicitWidth)
                height: demoContent.implicitHeight
                radius: 17
                color: BrandPalette.valueIn("pillGlass", BrandPalette.dark)
                border.width: 1
                border.color: Kit.faded(BrandPalette.primary, 0.12)
                Accessible.ignored: true
                CapsuleContent {
                    id: demoContent
                    anchors.fill: parent
                    pill: root.pill
                    capsuleState: root.pill.capsule
                    surface: root.laidOut
                    key: ""
                    current: false
                    demonstration: true
                }
            }
            CardEntry {
                card: proTipView
                shown: proTipLoader.shown
                take: root.pill.take
                growsIn: root.completed
            }
        }
    }

    // The frame of the card on screen is where the pill takes the pointer.
    readonly property rect cardFrame: cardsHost.item && cardsHost.item.shown ? cardsHost.item.frame
                                      : proTipLoader.shown ? Qt.rect(proTipLoader.x, proTipLoader.y, proTipLoader.width, proTipLoader.height)
                                      : Qt.rect(0, 0, 0, 0)
    onCardFrameChanged: root.pill.contentFrame = cardFrame
}
