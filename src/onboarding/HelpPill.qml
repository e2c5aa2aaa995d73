import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick
import QtQuick.Controls

// The split screens' help menu, a small capsule labelled "Help": a feedback mail to the support
// address, then the privacy page and the terms.
KitButton {
    id: pill
    objectName: "helpPillButton"

    required property HelpPillModel menu

    leftPadding: 9
    rightPadding: 9
    topPadding: 5
    bottomPadding: 5
    contentItem: KitText {
        text: qsTrId("onboarding.help")
        size: 12.5
        color: Frame.text2
    }
    background: Rectangle {
        radius: height / 2
        color: Frame.groupFill
        FocusRing { visible: pill.visualFocus; radius: parent.radius }
    }
    onClicked: helpMenu.open()
    LinkPointer {}
    Accessible.role: Accessible.ButtonMenu
    Accessible.name: qsTrId("onboarding.help")

    Menu {
        id: helpMenu
        objectName: "helpMenu"
        y: -implicitHeight - 4
        MenuItem {
            objectName: "helpFeedback"
            text: qsTrId("menu.help.feedback")
            onTriggered: pill.menu.sendFeedback()
        }
        MenuSeparator {}
        MenuItem {
            objectName: "helpPrivacy"
            text: qsTrId("settings.general.privacy")
            onTriggered: pill.menu.openPrivacy()
        }
        MenuItem {
            objectName: "helpTerms"
            text: qsTrId("settings.general.terms")
            onTriggered: pill.menu.openTerms()
        }
    }
}
