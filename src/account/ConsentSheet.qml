import Voxquill.Kit
import Voxquill.Account
import QtQuick

// The consent sheet: the promises, the failure line after an agreement that did not take, and
// "not now" beside "agree". It closes only through its own buttons.
Item {
    id: sheet

    required property AIConsent consent

    implicitWidth: 440
    implicitHeight: column.implicitHeight + 48

    SoftShadow {
        anchors.fill: parent
        radius: 14
        blur: 24
        offsetY: 10
        strength: 0.18
    }
    Rectangle {
        anchors.fill: parent
        radius: 14
        color: OB.white
    }
    // Clicks on the sheet stay on it and never reach the scrim.
    MouseArea {
        anchors.fill: parent
    }

    Column {
        id: column
        x: 24
        y: 24
        width: parent.width - 48
        spacing: 0

        Symbol {
            name: "lock"
            size: 20
            font.weight: Font.Medium
            color: Frame.accent
        }
        Item { width: 1; height: 12 }
        OBTitle {
            objectName: "consentTitle"
            width: parent.width
            key: "privacy.consent.title"
            size: 22
            wrapMode: Text.NoWrap
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 13
            elide: Text.ElideRight
        }
        Item { width: 1; height: 18 }
        ConsentBlock {
            width: parent.width
            consent: sheet.consent
            size: 13
        }
        Item { width: 1; height: 12; visible: sheet.consent.failed }
        KitText {
            objectName: "consentFailed"
            visible: sheet.consent.failed
            width: parent.width
            text: qsTrId("privacy.consent.failed")
            size: 12.5
            color: Frame.danger
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Item { width: 1; height: 22 }
        Row {
            anchors.right: parent.right
            spacing: 10
            Spinner {
                objectName: "consentBusy"
                visible: sheet.consent.busy
                name: qsTrId("privacy.consent.agree")
                anchors.verticalCenter: parent.verticalCenter
            }
            OBButton {
                objectName: "consentNotNow"
                kind: "white"
                buttonHeight: 32
                text: qsTrId("privacy.consent.notNow")
                onClicked: sheet.consent.closeSheet()
            }
            OBButton {
                objectName: "consentAgree"
                kind: "dark"
                buttonHeight: 32
                enabled: !sheet.consent.busy
                text: qsTrId("privacy.consent.agree")
                onClicked: sheet.consent.agreeFromSheet()
            }
        }
    }
}
