import Voxquill.Kit
import Voxquill.Dictionary
import QtQuick
import QtQuick.Controls

// The menu that changes a term's category: its label is a small tool chip with a chevron, its
// items every category with the current one checked. Drawn flat (a still picture) it is the label
// alone. Choosing an item asks the page, whose store sends it, even when it is the current one.
SmallToolButton {
    id: menuButton

    required property DictionaryPageModel page
    property string term
    property string current
    property bool flat: false

    trailingSymbol: "chevron.down"
    Accessible.role: flat ? Accessible.StaticText : Accessible.ButtonMenu
    enabled: !flat
    onClicked: menu.popup(menuButton, 0, menuButton.height + 2)

    Menu {
        id: menu
        objectName: "categoryMenu"
        Instantiator {
            model: menuButton.page.menuItems(menuButton.current)
            delegate: MenuItem {
                required property var modelData
                objectName: "categoryItem"
                text: modelData.title
                checkable: true
                checked: modelData.checked
                Accessible.name: modelData.title
                onTriggered: menuButton.page.setCategory(menuButton.term, modelData.value)
            }
            onObjectAdded: (index, object) => menu.insertItem(index, object)
            onObjectRemoved: (index, object) => menu.removeItem(object)
        }
    }
}
