import Voxquill.Kit
import Voxquill.SettingsPage
import QtQuick
import QtQuick.Controls

// The spoken languages' add menu: the languages not chosen yet, closed at the limit.
KitButton {
    id: control

    property LanguagePicker picker

    enabled: picker !== null && picker.canAdd
    padding: 4
    contentItem: Row {
        spacing: 4
        Symbol {
            name: "plus"
            size: 11
            color: control.enabled ? Frame.accent : Frame.faint
            anchors.verticalCenter: parent.verticalCenter
        }
        KitText {
            text: control.picker ? control.picker.addLabel : ""
            font: Frame.rowDetail
            color: control.enabled ? Frame.accent : Frame.faint
        }
    }
    background: Item {}
    onClicked: menu.open()
    LinkPointer {}
    Accessible.role: Accessible.ButtonMenu
    Accessible.name: picker ? picker.addLabel : ""

    Menu {
        id: menu
        y: control.height + 4
        Repeater {
            model: control.picker ? control.picker.available : null
            MenuItem {
                id: offer
                required property string code
                required property string name
                text: name
                onTriggered: control.picker.add(offer.code)
            }
        }
    }
}
