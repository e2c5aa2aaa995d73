import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick
import QtQuick.Controls

// The walkthrough title bar's interface-language menu: the name of the language shown and a
// chevron on a small white card; its items are the system default and each language on offer.
// A choice is stored at once and offers to restart.
KitButton {
    id: pill
    objectName: "languagePillButton"

    // Cleared as the walkthrough goes.
    required property LanguagePillModel menu

    leftPadding: 10
    rightPadding: 10
    topPadding: 5
    bottomPadding: 5
    contentItem: Row {
        spacing: 4
        KitText {
            objectName: "languagePillLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: pill.menu ? pill.menu.label : ""
            size: 12.5
            color: Frame.ink
        }
        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron.down"
            size: 8
            font.weight: Font.DemiBold
            color: Frame.ink
        }
    }
    background: Rectangle {
        radius: 7
        color: OB.white
        border.width: 1
        border.color: OB.hairline
        FocusRing { visible: pill.visualFocus; radius: 7 }
    }
    onClicked: languageMenu.open()
    LinkPointer {}
    Accessible.role: Accessible.ButtonMenu
    Accessible.name: pill.menu ? pill.menu.label : ""

    Menu {
        id: languageMenu
        objectName: "languageMenu"
        y: pill.height + 4
        Repeater {
            model: pill.menu ? pill.menu.options : []
            MenuItem {
                required property string modelData
                objectName: "language-" + (modelData.length > 0 ? modelData : "system")
                text: pill.menu ? pill.menu.titleOf(modelData) : ""
                onTriggered: pill.menu.choose(modelData)
            }
        }
    }
}
