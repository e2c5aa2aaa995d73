import QtQuick
import Voxquill

// The recording capsule's content: the meter (or the nudge's word) and the countdown, after the
// take's style tag, between the end caps of a hands-free take, which stand at the capsule's very
// ends in place of its side padding; a take stopping on its own rings the capsule just inside its
// edge. It reports the capsule's width at rest for its content. Once it is no longer the surface's
// content it keeps what it showed, hidden from screen readers, while it fades out.
Item {
    id: content

    objectName: "recordingContent"

    required property PillState pill
    required property PillSurface surface
    // The identity of the take it shows (the surface's content key).
    required property string key
    // The surface's content now; false for a capsule leaving it.
    property bool current: true
    // The style tag folds in and out at once.
    property bool still: false

    // The take shown.
    readonly property var shown: held.value
    HeldValue {
        id: held
        key: content.key
        // Colours and lists are copied: one read from a property goes on following it.
        live: ({
            key: content.surface.contentKey,
            recording: content.surface.kind === "recording",
            endCaps: content.surface.endCaps,
            styleTagText: content.pill.styleTagText,
            styleTagCategory: content.pill.styleTagCategory,
            styleTagShown: content.pill.styleTagShown,
            nudgeWord: content.pill.nudgeWord,
            nudgeStopping: content.pill.nudgeStopping,
            levels: Array.from(content.pill.levels),
            level: content.surface.level,
            meterTint: content.pill.gateQuiet && !content.pill.urgencyTint.valid ? Kit.faded(BrandPalette.primary, 0.3)
                                                                                 : Kit.faded(content.tint, 1),
            tint: Kit.faded(content.tint, 1),
            pulsing: content.pill.gateQuiet || content.pill.urgencyTint.valid,
            countdown: content.surface.countdown,
            stopping: content.surface.stopping
        })
    }
    readonly property color tint: pill.urgencyTint.valid ? pill.urgencyTint : BrandPalette.primary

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
                if (content.current && content.pill.styleTagWidth !== width)
                    content.pill.styleTagWidth = width;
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

            // The capsule's width at rest for its content: the row, and 16 points each side
            // without caps, or a cap and its 11-point gap each side with them.
            function report() {
                if (visible && content.current)
                    content.pill.reportCapsuleWidth(content.pill.capsuleKey, implicitWidth + (content.shown.endCaps ? 90 : 32));
            }
            // Reported on the next turn: the report changes the surface this row stands on.
            onImplicitWidthChanged: Qt.callLater(report)
            onVisibleChanged: Qt.callLater(report)
            onSpacingChanged: Qt.callLater(report)

            PillMeter {
                objectName: "meter"
                anchors.verticalCenter: parent.verticalCenter
                visible: content.shown.nudgeWord.length === 0
                levels: content.shown.levels
                level: content.shown.level
                tint: content.shown.meterTint
                pulsing: content.shown.pulsing
                Accessible.ignored: !content.current
            }
            KitText {
                objectName: "nudge"
                anchors.verticalCenter: parent.verticalCenter
                visible: content.shown.nudgeWord.length > 0
                text: content.shown.nudgeWord
                size: 12
                weight: Font.DemiBold
                width: Math.max(70, implicitWidth)
                horizontalAlignment: Text.AlignHCenter
                color: content.shown.nudgeStopping ? content.surface.stoppingTint : Kit.faded(BrandPalette.primary, 0.7)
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
