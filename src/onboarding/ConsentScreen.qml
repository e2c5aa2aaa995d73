import Voxquill.Kit
import Voxquill.Account
import Voxquill.Onboarding
import QtQuick

// The consent step: the AI providers' promises, Agree (disabled while an agreement is on its
// way) and Not now, which clears a failure line and goes on without consent.
SplitScreen {
    id: screen

    required property AIConsent consent

    continueTitle: qsTrId("privacy.consent.agree")
    canContinue: !flow.consentBusy
    secondaryTitle: qsTrId("privacy.consent.notNow")
    onContinued: flow.agreeToConsent()
    onSecondary: {
        flow.consentError = ""
        flow.advance()
    }

    OBTitle {
        objectName: "consentTitle"
        width: parent.width
        key: "privacy.consent.title"
        size: 28
        wrapMode: Text.NoWrap
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: Math.floor(28 * 0.6)
        elide: Text.ElideRight
        bottomPadding: 26
    }
    ConsentBlock {
        width: parent.width
        consent: screen.consent
        size: 14
    }
    KitText {
        objectName: "consentError"
        visible: screen.flow.consentError.length > 0
        width: parent.width
        topPadding: 14
        text: screen.flow.consentError
        size: 13
        color: Frame.danger
        wrapMode: Text.Wrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    art: SplitArt {
        objectName: "consentArt"
        anchors.fill: parent
        name: "ob-data-art"
    }
}
