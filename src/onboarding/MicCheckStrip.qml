import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick
import QtQuick.Controls

// The live microphone check: a question, the level bars moving with the voice, and the menu of
// microphones. Coming on screen lists the microphones afresh and starts the check's test; going
// ends it.
Rectangle {
    id: strip

    required property MicCheck check
    property bool flat: false

    implicitHeight: column.implicitHeight + 32
    radius: 11
    color: OB.white
    border.width: 1
    border.color: OB.chipLine
    Component.onCompleted: check.show()
    Component.onDestruction: check.hide()

    Column {
        id: column
        x: 18
        y: 16
        width: parent.width - 36
        spacing: 10
        KitText {
            objectName: "micQuestion"
            width: parent.width
            text: qsTrId("onboarding.mic.question")
            size: 14
            weight: Font.DemiBold
            color: Frame.text2
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Rectangle {
            width: parent.width
            height: 44
            radius: 9
            color: OB.well
            MicLevelBars {
                objectName: "micMeter"
                anchors.centerIn: parent
                meter: strip.check.test ? strip.check.test.meter : null
                flat: strip.flat
            }
        }
        KitButton {
            id: change
            objectName: "micChange"
            visible: strip.check.microphones !== null
            onClicked: menu.open()
            Accessible.role: Accessible.ButtonMenu
            Accessible.name: label.text
            contentItem: Row {
                spacing: 5
                Symbol {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "mic"
                    size: 12
                    color: Frame.ink
                }
                KitText {
                    id: label
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTrId("onboarding.mic.change")
                    size: 13.5
                    color: Frame.ink
                }
            }
            background: Item {
                FocusRing { visible: change.visualFocus }
            }
            LinkPointer {}

            Menu {
                id: menu
                objectName: "micMenu"
                y: change.height + 4
                Repeater {
                    model: strip.check.microphones
                    MenuItem {
                        id: item
                        required property int index
                        required property string title
                        required property bool ticked
                        objectName: "micChoice" + index
                        Accessible.name: title
                        Accessible.checkable: true
                        Accessible.checked: ticked
                        // A screen reader's press chooses it as a click does.
                        Accessible.onPressAction: {
                            menu.close()
                            item.triggered()
                        }
                        contentItem: Row {
                            spacing: 8
                            Symbol {
                                anchors.verticalCenter: parent.verticalCenter
                                width: 12
                                name: "checkmark"
                                size: 11
                                font.weight: Font.Bold
                                color: Frame.ink
                                opacity: item.ticked ? 1 : 0
                            }
                            KitText {
                                anchors.verticalCenter: parent.verticalCenter
                                text: item.title
                                size: 13
                            }
                        }
                        onTriggered: strip.check.choose(index)
                    }
                }
            }
        }
    }
}
