import Voxquill.Kit
import Voxquill.SettingsPage
import QtQuick

// The experimental section: context accuracy, learning from fixes (only with context accuracy
// on), the early-updates status, a note, the privacy page's link and the dictionary's button.
Column {
    id: page

    required property SettingsPages pages
    readonly property bool context: pages.settings ? pages.settings.learning.contextAccuracy : false
    signal openLink(url url)
    signal openDictionary()

    FrameGroup {
        width: page.width
        topPadding: 4
        leadingPadding: 16
        bottomPadding: 4
        trailingPadding: 16

        FrameRow {
            title: qsTrId("settings.dictation.context.title")
            detail: qsTrId("settings.experimental.context.detail")
            trailing: SettingsSwitch {
                objectName: "contextSwitch"
                text: qsTrId("settings.dictation.context.title")
                target: page.pages.settings ? page.pages.settings.learning : null
                key: "contextAccuracy"
            }
        }
        FrameRowDivider {}
        FrameRow {
            title: qsTrId("settings.experimental.learnFixes.title")
            detail: qsTrId("settings.experimental.learnFixes.detail")
            trailing: SettingsSwitch {
                objectName: "learnSwitch"
                text: qsTrId("settings.experimental.learnFixes.title")
                enabled: page.context
                opacity: page.context ? 1 : 0.45
                target: page.pages.settings ? page.pages.settings.learning : null
                key: "learnFromFixes"
            }
        }
        FrameRowDivider {}
        FrameRow {
            title: qsTrId("settings.experimental.early.title")
            detail: qsTrId("settings.experimental.early.detail")
            trailing: SettingsText {
                objectName: "earlyStatus"
                readonly property bool isOn: page.pages.experimental !== null && page.pages.experimental.earlyUpdates
                text: isOn ? qsTrId("common.on") : qsTrId("common.off")
                size: 13
                weight: Font.Medium
                color: isOn ? Frame.accent : Frame.muted
            }
        }
    }
    GroupNote {
        objectName: "contextNote"
        text: page.context ? qsTrId("settings.dictation.context.on") : qsTrId("settings.dictation.context.off")
        symbol: "eye"
    }
    Item { width: 1; height: 6 }
    SettingsLink {
        x: 23
        text: qsTrId("settings.feedback.privacyPolicy")
        url: page.pages && page.pages.account ? page.pages.account.privacyUrl : ""
        onOpen: (url) => page.openLink(url)
    }
    Item { width: 1; height: 10 }
    FrameButton {
        objectName: "openDictionary"
        x: 23
        kind: "soft"
        compact: true
        text: qsTrId("settings.experimental.openDictionary")
        onClicked: page.openDictionary()
    }
}
