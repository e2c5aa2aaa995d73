import Voxquill.Kit
import Voxquill.Account
import QtQuick

// The consent's two promises and the disclosure sentence with the policy link.
Column {
    id: block

    required property AIConsent consent
    property real size: 13

    spacing: 12
    ConsentPromise {
        width: block.width
        symbol: "hand.raised"
        key: "onboarding.privacy.noTraining.title"
        size: block.size + 1.5
    }
    ConsentPromise {
        width: block.width
        symbol: "waveform"
        key: "onboarding.privacy.noVoice.title"
        size: block.size + 1.5
    }
    Item {
        width: block.width
        height: disclosure.height + 6
        Text {
            id: disclosure
            objectName: "disclosure"
            y: 6
            width: parent.width
            textFormat: Text.RichText
            text: block.consent.disclosure(block.size)
            font: Kit.systemFont(block.size)
            color: Frame.text2
            lineHeightMode: Text.FixedHeight
            lineHeight: Math.ceil(block.size * 1.2) + 2
            wrapMode: Text.Wrap
            onLinkActivated: block.consent.openPolicy()
            HoverHandler {
                cursorShape: disclosure.hoveredLink.length > 0 ? Qt.PointingHandCursor : Qt.ArrowCursor
            }
            Accessible.role: Accessible.StaticText
            Accessible.name: qsTrId("privacy.thirdPartyAI")
        }
        PlainLink {
            // The policy link for the keyboard and screen readers; the sentence's own link is
            // for the pointer.
            objectName: "policyLink"
            width: 1
            height: 1
            opacity: 0
            text: qsTrId("privacy.seePolicy")
            onClicked: block.consent.openPolicy()
        }
    }
}
