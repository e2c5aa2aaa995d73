import Voxquill.Kit
import Voxquill.Style
import QtQuick
import QtQuick.Controls

// The installed applications to add to the selected category, several at a time: a sheet over
// the window with a check per application. Cancelling changes nothing.
Popup {
    id: sheet

    required property StyleModel style

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: 420
    height: Math.min(520, parent ? parent.height - 80 : 520)
    modal: true
    focus: true
    padding: 20
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    background: Rectangle {
        radius: 14
        color: Frame.surface
        border.color: Frame.rowLine
    }
    Overlay.modal: Rectangle { color: Frame.scrim }

    contentItem: Column {
        spacing: 12
        KitText {
            width: parent.width
            text: qsTrId("style.addApp.title")
            size: 17
            weight: Font.DemiBold
        }
        KitText {
            visible: list.count === 0
            width: parent.width
            text: qsTrId("style.addApp.empty")
            size: 13
            color: Frame.muted
            wrapMode: Text.WordWrap
        }
        ListView {
            id: list
            objectName: "appChooserList"
            width: parent.width
            height: sheet.availableHeight - 110
            clip: true
            model: sheet.style.chooser
            Accessible.role: Accessible.List
            delegate: KitButton {
                id: row
                required property int index
                required property string name
                required property string appId
                required property bool chosen
                width: ListView.view.width
                implicitHeight: 40
                Accessible.role: Accessible.CheckBox
                Accessible.checkable: true
                Accessible.name: name
                Accessible.checked: chosen
                onClicked: sheet.style.chooser.toggle(index)
                background: Rectangle {
                    radius: 8
                    color: row.hovered ? Frame.rowHover : "transparent"
                    FocusRing { visible: row.visualFocus }
                }
                contentItem: Row {
                    spacing: 10
                    leftPadding: 8
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 16
                        height: 16
                        radius: 4
                        color: row.chosen ? Frame.accent : Frame.surface
                        border.color: row.chosen ? Frame.accent : Frame.line
                        Symbol {
                            anchors.centerIn: parent
                            visible: row.chosen
                            name: "checkmark"
                            size: 9
                            color: Frame.onDark
                        }
                    }
                    AppTile {
                        anchors.verticalCenter: parent.verticalCenter
                        name: row.name
                        appId: row.appId
                        size: 22
                    }
                    KitText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: row.name
                        size: 13
                        maximumLineCount: 1
                    }
                }
                hoverEnabled: true
            }
        }
        Row {
            anchors.right: parent.right
            spacing: 10
            FrameButton {
                kind: "soft"
                text: qsTrId("common.cancel")
                onClicked: sheet.close()
            }
            FrameButton {
                objectName: "addChosenApps"
                kind: "dark"
                enabled: sheet.style.chooser.chosenCount > 0
                text: sheet.style.addPrompt()
                onClicked: {
                    sheet.style.addChosenApps()
                    sheet.close()
                }
            }
        }
    }
}
