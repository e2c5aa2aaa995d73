import QtQuick
import Voxquill.Kit
import Voxquill.Pill

// The recording capsule's content: the meter (or the nudge's word) and the countdown, after the
// take's style tag, between the end caps of a hands-free take, which stand at the capsule's very
// ends in place of its side padding; a take stopping on its own rings the capsule just inside its
// edge. It reports the capsule's width at rest for its content. Once it is no longer the surface's
// content it keeps what it showed, hidden from screen readers, while it fades out. As the pro-tip
// card's demonstration it shows no take: only a low grey meter, pulsing.
Item {
    id: content

    objectName: "recordingContent"

    required property PillState pill
    required property CapsuleState capsuleState
    required property PillSurface surface
    // The identity of the take it shows (the surface's content key).
    required property string key
    // The surface's content now; false for a capsule leaving it or drawn elsewhere, which reports
    // nothing and is hidden from screen readers.
    property bool current: true
    // Drawn without motion: the style tag folds and the nudge's word comes and goes at once.
    property bool still: false
    // The demonstration of the capsule, in place of a take.
    property bool demonstration: false

    // The width of the capsule at rest for its content, without the style tag: the row, and 16
    // points each side without caps, or a cap and its 11-point gap each side with them.
    readonly property real restWidth: capsule.implicitWidth + (shown.endCaps ? 90 : 32)
    implicitWidth: restWidth
    implicitHeight: 34

    // The take shown, and its levels: held apart, so that a level coming redraws the meter alone.
    readonly property var shown: demonstration ? demonstrated : held.value
    readonly property var shownLevels: demonstration ? demonstrated : heldLevels.value
    readonly property var demonstrated: ({
        recording: true,
        endCaps: false,
        styleTagText: "",
        styleTagCategory: "other",
        styleTagShown: false,
        nudgeWord: "",
        nudgeStopping: false,
        levels: Array(14).fill(0.06),
        level: 0.06,
        meterTint: Kit.faded(BrandPalette.primary, 0.3),
        tint: Kit.faded(BrandPalette.primary, 1),
        pulsing: true,
        countdown: "",
        stopping: false
    })
    HeldValue {
        id: held
        key: content.key
        // Colours and lists are copied: one read from a property goes on following it.
        live: ({
            key: content.surface.contentKey,
            recording: content.surface.kind === "recording",
            endCaps: content.surface.endCaps,
            styleTagText: content.capsuleState.styleTagText,
            styleTagCategory: content.capsuleState.styleTagCategory,
            styleTagShown: content.capsuleState.styleTagShown,
            nudgeWord: content.capsuleState.nudgeWord,
            nudgeStopping: content.capsuleState.nudgeStopping,
            meterTint: content.capsuleState.gateQuiet && !content.capsuleState.urgencyTint.valid ? Kit.faded(BrandPalette.primary, 0.3)
                                                                                 : Kit.faded(content.tint, 1),
            tint: Kit.faded(content.tint, 1),
            pulsing: content.capsuleState.gateQuiet || content.capsuleState.urgencyTint.valid,
            countdown: content.surface.countdown,
            stopping: content.surface.stopping
        })
    }
    HeldValue {
        id: heldLevels
        key: content.key
        // The list is copied: one read from a property goes on following it. The key is the one
        // the rest of the look read, so a level does not lay the surface out again to name it.
        live: ({ key: held.live.key, levels: Array.from(content.capsuleState.levels), level: content.surface.level })
    }
    readonly property color tint: content.capsuleState.urgencyTint.valid ? content.capsuleState.urgencyTint : BrandPalette.primary

    EndCapButton {
        objectName: "discardButton"
        visible: content.shown.endCaps
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        kind: "discard"
        text: qsTrId("pill.a11y.discard")
        onClicked: content.pill.cancel()
        Accessible.ignored: !content.current
    }
    // The style tag, then the capsule's rest items; the tag's share of the width is the surface's
    // own (the model adds it), so the two stand centred together.
    Row {
        objectName: "capsuleContent"
        anchors.verticalCenter: parent.verticalCenter
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 0
        CollapsingStyleTag {
            objectName: "collapsingStyleTag"
            anchors.verticalCenter: parent.verticalCenter
            visible: content.shown.styleTagText.length > 0
            text: content.shown.styleTagText
            category: content.shown.styleTagCategory
            fraction: content.shown.styleTagShown ? 1 : 0
            trailing: content.shown.endCaps ? 11 : 8
            pullIn: content.shown.endCaps ? 0 : 11
            onMeasured: width => {
                if (content.current && content.capsuleState.styleTagWidth !== width)
                    content.capsuleState.styleTagWidth = width;
            }
            readable: content.current
            Behavior on fraction {
                enabled: !content.still
                NumberAnimation { duration: 250 * Motion.pace; easing.type: Easing.OutCubic }
            }
        }
        Row {
            id: capsule
            objectName: "capsule"
            visible: content.shown.recording
            anchors.verticalCenter: parent.verticalCenter
            spacing: content.shown.endCaps ? 11 : 8

            function report() {
                if (visible && content.current)
                    content.capsuleState.reportCapsuleWidth(content.pill.capsuleKey, content.restWidth);
            }
            // Reported on the next turn: the report changes the surface this row stands on.
            onImplicitWidthChanged: Qt.callLater(report)
            onVisibleChanged: Qt.callLater(report)
            onSpacingChanged: Qt.callLater(report)

            // The meter's slot: the meter, or the nudge's word in its place, the one fading in as
            // the other fades out over 0.25 s. The slot takes the width of the one coming; the
            // word keeps its text while it fades out.
            Item {
                id: meterSlot
                readonly property bool nudging: content.shown.nudgeWord.length > 0
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: nudging ? nudge.width : meter.implicitWidth
                implicitHeight: Math.max(meter.implicitHeight, nudge.implicitHeight)

                Item {
                    objectName: "meterFade"
                    anchors.centerIn: parent
                    width: meter.implicitWidth
                    height: meter.implicitHeight
                    visible: opacity > 0
                    opacity: meterSlot.nudging ? 0 : 1
                    Behavior on opacity {
                        enabled: !content.still
                        NumberAnimation { duration: 250 * Motion.pace; easing.type: Easing.OutQuad }
                    }
                    PillMeter {
                        id: meter
                        objectName: "meter"
                        anchors.fill: parent
                        levels: content.shownLevels.levels
                        level: content.shownLevels.level
                        tint: content.shown.meterTint
                        pulsing: content.shown.pulsing
                        Accessible.ignored: !content.current || meterSlot.nudging
                    }
                }
                KitText {
                    id: nudge
                    objectName: "nudge"
                    // The last word shown, kept while it fades out.
                    property string word: ""
                    property bool stopping: false
                    Binding on word {
                        when: meterSlot.nudging
                        value: content.shown.nudgeWord
                        restoreMode: Binding.RestoreNone
                    }
                    Binding on stopping {
                        when: meterSlot.nudging
                        value: content.shown.nudgeStopping
                        restoreMode: Binding.RestoreNone
                    }
                    anchors.centerIn: parent
                    visible: opacity > 0
                    opacity: meterSlot.nudging ? 1 : 0
                    Behavior on opacity {
                        enabled: !content.still
                        NumberAnimation { duration: 250 * Motion.pace; easing.type: Easing.OutQuad }
                    }
                    text: word
                    size: 12
                    weight: Font.DemiBold
                    width: Math.max(70, implicitWidth)
                    horizontalAlignment: Text.AlignHCenter
                    color: stopping ? content.surface.stoppingTint : Kit.faded(BrandPalette.primary, 0.7)
                    Accessible.ignored: !content.current || !meterSlot.nudging
                }
            }
            KitText {
                objectName: "countdown"
                anchors.verticalCenter: parent.verticalCenter
                visible: text.length > 0
                text: content.shown.countdown
                size: 12
                weight: Font.DemiBold
                color: content.shown.tint
                horizontalAlignment: Text.AlignRight
                width: Math.max(30, implicitWidth)
            }
        }
    }
    // A take stopping on its own: the capsule ringed just inside its edge.
    Rectangle {
        objectName: "stoppingRing"
        visible: content.shown.stopping
        anchors.fill: parent
        radius: height / 2
        color: "transparent"
        border.width: 1.5
        border.color: content.surface.stoppingTint
    }
    EndCapButton {
        objectName: "insertButton"
        visible: content.shown.endCaps
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        kind: "insert"
        text: qsTrId("pill.a11y.insert")
        onClicked: content.pill.confirm()
        Accessible.ignored: !content.current
    }
}
