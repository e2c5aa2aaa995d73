import QtQuick
import QtQuick.Controls
import Voxquill.Kit
import Voxquill.Window

// The sidebar's help menu: the walkthrough (once the application has one), feedback, the privacy
// policy and the terms in the browser, and the version as a line of text.
KitButton {
    id: help

    required property MainWindowModel model
    required property SidebarModel sidebar

    leftPadding: 9
    rightPadding: 9
    topPadding: 5
    bottomPadding: 5
    hoverEnabled: true
    Accessible.role: Accessible.ButtonMenu
    Accessible.name: qsTrId("menu.help")
    onClicked: menu.popup(help, 0, help.height + 2)

    contentItem: Row {
        spacing: 9
        Symbol {
            width: 16
            anchors.verticalCenter: parent.verticalCenter
            name: "questionmark.circle"
            size: 12
            color: Frame.text2
        }
        KitText {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTrId("menu.help")
            font: Frame.navSmall
            color: Frame.text2
        }
    }
    background: SidebarRowFill {
        hovering: help.hovered
    }

    Menu {
        id: menu
        objectName: "helpMenu"
        MenuItem {
            objectName: "helpWalkthrough"
            text: qsTrId("menu.help.walkthrough")
            Accessible.name: text
            visible: help.sidebar.hasWalkthrough
            height: visible ? implicitHeight : 0
            onTriggered: help.sidebar.beginWalkthrough()
        }
        MenuItem {
            objectName: "helpFeedback"
            text: qsTrId("menu.help.feedback")
            Accessible.name: text
            onTriggered: help.model.openFeedback()
        }
        MenuSeparator { }
        MenuItem {
            objectName: "helpPrivacy"
            text: qsTrId("settings.general.privacy")
            Accessible.name: text
            onTriggered: help.sidebar.openPrivacy()
        }
        MenuItem {
            objectName: "helpTerms"
            text: qsTrId("settings.general.terms")
            Accessible.name: text
            onTriggered: help.sidebar.openTerms()
        }
        MenuSeparator { }
        MenuItem {
            objectName: "helpVersion"
            text: Texts.format("menu.help.version %@", [help.sidebar.version])
            enabled: false
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
