import Voxquill.Kit
import Voxquill.SettingsPage
import QtQuick

// The privacy section: the training promise, the keep-recordings switch with its note, and the
// privacy page's link.
Column {
    id: page

    required property SettingsPages pages
    signal openLink(url url)

    FrameGroup {
        width: page.width
        topPadding: 4
        leadingPadding: 16
        bottomPadding: 4
        trailingPadding: 16

        FrameRow {
            title: qsTrId("settings.privacy.training.title")
            detail: qsTrId("settings.privacy.training.detail")
            trailing: Symbol {
                name: "checkmark"
                size: 13
                font.weight: Font.DemiBold
                color: Frame.accent
            }
        }
        FrameRowDivider {}
        FrameRow {
            title: qsTrId("settings.privacy.keepAudio.title")
            detail: Texts.format("settings.privacy.keepAudio.detail %lld", [20])
            trailing: SettingsSwitch {
                objectName: "keepAudioSwitch"
                text: qsTrId("settings.privacy.keepAudio.title")
                target: page.pages.settings
                key: "keepAudio"
            }
        }
    }
    GroupNote { text: qsTrId("history.keepAudio.help"); symbol: "waveform" }
    Item { width: 1; height: 10 }
    SettingsLink {
        x: 4
        text: qsTrId("settings.feedback.privacyPolicy")
        url: page.pages && page.pages.account ? page.pages.account.privacyUrl : ""
        onOpen: (url) => page.openLink(url)
    }
}
