import QtQuick
import QtQuick.Templates as T
import Voxquill.Kit
import Voxquill.Hotkeys
import Voxquill.Pill

// The quick settings' shortcut drawer: the dictation, hands-free and paste-again keys, each a key
// cap over its first shortcut. A click on a cap records a new key in its place (a click again, or
// Escape, ends it with nothing); a key another gesture uses leaves the old one with the complaint.
// A cap that leaves the screen ends its recording. Under the rows: the complaint of the last
// recording made here, else the recorder's own refusal (a press it cannot use, the wait that ran
// out), both in red, else the hint.
Column {
    id: drawer

    required property var lists
    // The complaint of the last recording made in this drawer; a new recording clears it.
    property string complaint: ""
    readonly property string rejection: lists.length > 0 ? lists[0].rejection : ""
    readonly property bool warns: complaint.length > 0 || rejection.length > 0

    spacing: 0

    Repeater {
        model: drawer.lists
        delegate: Item {
            id: line
            required property int index
            required property ShortcutSlotsModel modelData
            readonly property bool isRecording: modelData.activeField === modelData.firstField
            width: drawer.width
            height: row.height
            Connections {
                target: line.modelData
                function onRecorded(conflict) { drawer.complaint = conflict; }
            }

            Row {
                id: row
                x: 10
                width: parent.width - 20
                height: 30
                spacing: 8
                KitText {
                    id: title
                    anchors.verticalCenter: parent.verticalCenter
                    text: line.modelData.title
                    size: 12.5
                    color: BrandPalette.ink
                }
                Item {
                    width: parent.width - title.width - cap.width - 16
                    height: 1
                }
                T.AbstractButton {
                    id: cap
                    objectName: "keyCap" + line.index
                    anchors.verticalCenter: parent.verticalCenter
                    focusPolicy: Qt.NoFocus
                    hoverEnabled: true
                    implicitWidth: Math.max(60, label.implicitWidth + 16)
                    implicitHeight: 22
                    text: line.isRecording ? qsTrId("shortcuts.recorder.recording")
                                           : line.modelData.firstLabel.length > 0 ? line.modelData.firstLabel
                                                                                  : qsTrId("shortcuts.recorder.notSet")
                    onClicked: {
                        drawer.complaint = "";
                        line.modelData.record(0);
                    }
                    Component.onDestruction: line.modelData.cancel(line.modelData.firstField)
                    background: Rectangle {
                        radius: 5
                        color: line.isRecording ? Kit.faded(BrandPalette.primary, 0.14) : Kit.faded(BrandPalette.ink, 0.06)
                        border.width: line.isRecording ? 1.5 : 1
                        border.color: line.isRecording ? BrandPalette.primary : Kit.faded(BrandPalette.ink, 0.14)
                    }
                    contentItem: KitText {
                        id: label
                        text: cap.text
                        size: 11.5
                        weight: Font.Medium
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        color: line.isRecording ? BrandPalette.primary : BrandPalette.valueIn("barInk", BrandPalette.dark)
                        Accessible.ignored: true
                    }
                    Accessible.role: Accessible.Button
                    Accessible.name: line.modelData.title + ": " + text
                    Accessible.onPressAction: cap.clicked()
                }
            }
        }
    }
    KitText {
        id: note
        objectName: "shortcutNote"
        x: 10
        width: drawer.width - 20
        topPadding: 2
        bottomPadding: 6
        text: drawer.complaint.length > 0 ? drawer.complaint
            : drawer.rejection.length > 0 ? drawer.rejection
            : qsTrId("floatbar.app.shortcuts.hint")
        size: 11.5
        wrapMode: Text.Wrap
        color: drawer.warns ? BrandPalette.poppy : Kit.faded(BrandPalette.ink, 0.6)
    }
}
