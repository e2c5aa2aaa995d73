import QtQuick
import Voxquill.Kit
import Voxquill.Pill

// Over the recording capsule: the hint that the microphone hears nothing yet, or else the pro tip
// meant for the running take, neither while the microphone menu is open. The placement stands
// each over the surface and keeps the frame that takes clicks in the model; both grow in from
// 0.96 about their bottom centre.
Item {
    id: host

    required property PillState pill
    property MicDrawerModel picker: null
    // What the buttons of a tip's own card do.
    property DetailActions actions: null
    // Hidden while the surface is not laid out.
    property bool onSurface: true

    anchors.fill: parent

    HoldTipPlacement {
        id: rules
        pill: host.pill
    }
    readonly property HoldTipPlacement placement: rules

    MicQuietHint {
        id: hint
        objectName: "quietHint"
        readonly property bool shown: rules.shows === "hint" && host.onSurface
        // Read from the placement itself, so that every change it reports moves the hint.
        readonly property rect frame: rules.shows === "hint" && host.onSurface
                                      ? rules.frameFor(implicitWidth, implicitHeight) : Qt.rect(0, 0, 0, 0)
        visible: shown
        x: frame.x
        y: frame.y
        width: implicitWidth
        height: implicitHeight
        capsule: host.pill.capsule
        device: rules.device
        picker: host.picker
        opacity: shown ? 1 : 0
        scale: shown ? 1 : 0.96
        transformOrigin: Item.Bottom
        Behavior on opacity { enabled: hint.shown; NumberAnimation { duration: 200 * Motion.pace; easing.type: Easing.OutCubic } }
        Behavior on scale { enabled: hint.shown; NumberAnimation { duration: 200 * Motion.pace; easing.type: Easing.OutCubic } }
        onFrameChanged: Qt.callLater(host.report)
    }

    ProTipBubble { id: holdTip; cardState: host.pill.card; place: "hold"; actions: host.actions }
    ProTipBubbleView {
        id: bubble
        objectName: "holdTip"
        tip: holdTip
        readonly property bool shown: rules.shows === "tip" && holdTip.shown && host.onSurface
        readonly property rect frame: rules.shows === "tip" && holdTip.shown && host.onSurface
                                      ? rules.frameFor(implicitWidth, implicitHeight) : Qt.rect(0, 0, 0, 0)
        arrowX: frame.width > 0 ? rules.arrowAt(frame) : tip.arrowInset
        visible: shown
        enabled: rules.interactive
        x: frame.x
        y: frame.y
        opacity: shown ? 1 : 0
        scale: shown ? 1 : 0.96
        transformOrigin: Item.Bottom
        Behavior on opacity { enabled: bubble.shown; NumberAnimation { duration: 200 * Motion.pace; easing.type: Easing.OutCubic } }
        Behavior on scale { enabled: bubble.shown; NumberAnimation { duration: 200 * Motion.pace; easing.type: Easing.OutCubic } }
        onFrameChanged: Qt.callLater(host.report)
    }

    // The report reaches the model the frames are computed from: it waits for the bindings to
    // settle.
    function report() {
        rules.reportFrame(hint.shown ? hint.frame : bubble.shown ? bubble.frame : Qt.rect(0, 0, 0, 0));
    }
    Connections {
        target: rules
        function onChanged() { Qt.callLater(host.report); }
    }
}
