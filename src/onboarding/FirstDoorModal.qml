import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// Where to dictate first for real, shown over the main window once the walkthrough hands it back:
// the doors that have an application here as chips, a drawn preview of dictating into the one
// selected, and a button that opens its application (hidden when there is none). Return opens,
// Escape explores first. Drawn light whatever the desktop's scheme.
Item {
    id: modal

    required property FirstDoorModel model

    // Nothing to open here: the main button is hidden (a button without a title has no name).
    readonly property bool canTry: model.tryTitle.length > 0

    implicitWidth: card.width
    implicitHeight: card.height

    Keys.onReturnPressed: if (modal.canTry) modal.model.tryDoor()
    Keys.onEnterPressed: if (modal.canTry) modal.model.tryDoor()
    Keys.onEscapePressed: modal.model.explore()

    SoftShadow {
        anchors.fill: card
        radius: 16
        blur: 28
        offsetY: 18
        strength: 0.14
        color: OB.black
    }
    Rectangle {
        id: card
        objectName: "firstDoorCard"
        width: row.implicitWidth + 44
        height: row.implicitHeight + 44
        radius: 16
        color: OB.white

        // Clicks on the card stay on it and never reach the scrim.
        MouseArea {
            anchors.fill: parent
        }

        Row {
            id: row
            x: 22
            y: 22
            spacing: 24

            Column {
                id: column
                width: 290
                spacing: 10
                anchors.verticalCenter: parent.verticalCenter

                KitText {
                    objectName: "firstDoorTitle"
                    width: parent.width
                    text: qsTrId("onboarding.door.title")
                    serif: true
                    size: 30
                    color: Frame.ink
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                KitText {
                    objectName: "firstDoorSubtitle"
                    width: parent.width
                    bottomPadding: 8
                    text: modal.model.subtitle
                    size: 13
                    color: Frame.text3
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Repeater {
                    model: modal.model.doors
                    OBChip {
                        required property string door
                        required property string title
                        required symbol
                        objectName: "doorChip-" + door
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: title
                        selected: door === modal.model.door
                        onClicked: modal.model.choose(door)
                    }
                }
                Item {
                    width: parent.width
                    height: modal.canTry ? tryButton.height + 10 : 0
                    visible: modal.canTry
                    OBButton {
                        id: tryButton
                        objectName: "doorTry"
                        y: 10
                        anchors.horizontalCenter: parent.horizontalCenter
                        kind: "dark"
                        buttonHeight: 36
                        text: modal.model.tryTitle
                        onClicked: modal.model.tryDoor()
                    }
                }
                PlainLink {
                    objectName: "doorExplore"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTrId("onboarding.door.explore")
                    size: 13
                    weight: Font.Medium
                    color: Frame.text3
                    onClicked: modal.model.explore()
                }
            }

            DoorScene {
                objectName: "doorScene"
                width: 464
                height: 420
                door: modal.model.door
            }
        }
    }

    Accessible.role: Accessible.Dialog
    Accessible.name: qsTrId("onboarding.door.title")
}
