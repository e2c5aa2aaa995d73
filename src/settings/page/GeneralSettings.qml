import Voxquill.Kit
import Voxquill.Hotkeys
import Voxquill.SettingsPage
import QtQuick
import QtQuick.Controls

// The general section: the dictate keys, the microphone, the spoken languages (with the ring
// other places ask for), the interface language and the tips switch. Its button for the keys asks
// its holder for the shortcut section.
Column {
    id: page

    required property SettingsPages pages

    signal shortcutsAsked()
    readonly property GeneralSettingsModel general: pages.general

    spacing: 16
    Component.onCompleted: if (pages.highlight) pages.highlight.start()
    Component.onDestruction: if (pages.highlight) pages.highlight.stop()

    FrameGroup {
        width: page.width
        topPadding: 4
        leadingPadding: 16
        bottomPadding: 4
        trailingPadding: 16

        FrameRow {
            objectName: "shortcutRow"
            title: qsTrId("settings.general.shortcut.title")
            trailing: FrameButton {
                objectName: "changeShortcut"
                kind: "soft"
                text: qsTrId("frame.settings.change")
                onClicked: page.shortcutsAsked()
            }
            below: SentenceWithChips {
                sentence: page.general ? page.general.howToSentence : ""
                shortcuts: page.general ? page.general.dictationKeys : []
                emphasized: true
                dark: false
            }
        }
        FrameRowDivider {}
        FrameRow {
            objectName: "microphoneRow"
            title: qsTrId("settings.general.microphone.title")
            detail: page.general ? page.general.microphoneDetail : ""
            trailing: FrameSelect {
                objectName: "microphoneSelect"
                width: 240
                options: page.general ? page.general.microphoneOptions : []
                selection: page.general ? page.general.microphone : ""
                titleOf: (uid) => page.general ? (page.general.microphoneDetail, page.general.microphoneTitle(uid)) : ""
                onSelectionChanged: if (page.general && selection !== page.general.microphone)
                                        page.general.chooseMicrophone(selection)
            }
        }
        FrameRowDivider {}
        FrameRow {
            id: languagesRow
            objectName: "languagesRow"
            title: qsTrId("settings.dictation.languages.title")
            detail: page.general ? page.general.languagesSubtitle : ""
            trailing: LanguageAddMenu {
                picker: page.pages.languages
            }
            below: LanguageChips {
                width: languagesRow.width
                picker: page.pages.languages
            }

            Rectangle {
                objectName: "languagesRing"
                z: -1
                anchors.fill: parent
                anchors.margins: -6
                radius: 12
                color: "transparent"
                border.color: Frame.accent
                border.width: 2
                opacity: page.pages.highlight && page.pages.highlight.shown ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 600 * Motion.pace; easing.type: Easing.OutCubic } }
            }
        }
        FrameRowDivider {}
        FrameRow {
            objectName: "appLanguageRow"
            title: qsTrId("settings.general.appLanguage.title")
            detail: page.general && page.general.languagePending ? page.general.languagePendingDetail : ""
            trailing: Row {
                spacing: 8
                FrameButton {
                    objectName: "restartNow"
                    visible: page.general !== null && page.general.languagePending
                    kind: "soft"
                    text: qsTrId("language.restart.now")
                    onClicked: page.general.restartNow()
                }
                FrameSelect {
                    objectName: "appLanguageSelect"
                    width: 150
                    options: page.general ? page.general.appLanguageOptions : []
                    selection: page.general ? page.general.appLanguage : ""
                    titleOf: (code) => page.general ? page.general.appLanguageTitle(code) : ""
                    onSelectionChanged: if (page.general && selection !== page.general.appLanguage)
                                            page.general.chooseAppLanguage(selection)
                }
            }
        }
        FrameRowDivider {}
        FrameRow {
            title: qsTrId("settings.general.showTips.title")
            detail: qsTrId("settings.general.showTips.detail")
            trailing: SettingsSwitch {
                objectName: "showTipsSwitch"
                text: qsTrId("settings.general.showTips.title")
                target: page.pages.settings ? page.pages.settings.coach : null
                key: "showTips"
            }
        }
    }
}
