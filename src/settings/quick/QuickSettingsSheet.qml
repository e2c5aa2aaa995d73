import QtQuick
import Voxquill.Kit
import Voxquill.Hotkeys
import Voxquill.Pill
import Voxquill.Settings

// The bar's quick settings: the writing style of the application in front, the cleanup level,
// the microphone, the spoken languages and the shortcuts (each in a drawer that opens in place,
// one at a time), coaching and where the bar rests. Each choice is stored at once.
SheetSurface {
    id: sheet

    required property QuickSettingsModel model
    // The drawers' models: the microphones (none: no microphone row), the spoken languages, and
    // the shortcut drawer's three key lists.
    required property MicDrawerModel microphones
    required property LanguageDrawerModel languages
    required property ShortcutSlotsModel dictationKeys
    required property ShortcutSlotsModel handsFreeKeys
    required property ShortcutSlotsModel pasteAgainKeys

    width: 372
    implicitHeight: column.implicitHeight + 24

    Column {
        id: column
        x: 14
        y: 12
        width: parent.width - 28
        spacing: 11

        Row {
            width: parent.width
            spacing: 7
            QuickAppIcon {
                id: appIcon
                objectName: "quickHeaderIcon"
                model: sheet.model
                visible: hasIcon
                width: 16
                height: 16
                anchors.verticalCenter: parent.verticalCenter
                Accessible.ignored: true
            }
            KitText {
                objectName: "quickHeader"
                width: parent.width - (appIcon.visible ? appIcon.width + 7 : 0)
                text: sheet.model.header
                size: 12
                weight: Font.DemiBold
                font.capitalization: Font.AllUppercase
                font.letterSpacing: 0.4
                color: Kit.faded(BrandPalette.ink, 0.6)
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
        Column {
            width: parent.width
            spacing: 5
            KitText {
                text: qsTrId("floatbar.app.tone")
                size: 12.5
                weight: Font.DemiBold
                color: BrandPalette.ink
            }
            Segments {
                objectName: "toneSegments"
                width: parent.width
                titles: sheet.model.toneTitles
                selected: sheet.model.toneIndex
                onChosen: index => sheet.model.chooseTone(index)
            }
        }
        Column {
            width: parent.width
            spacing: 5
            KitText {
                text: qsTrId("floatbar.app.cleanup")
                size: 12.5
                weight: Font.DemiBold
                color: BrandPalette.ink
            }
            Segments {
                objectName: "cleanupSegments"
                width: parent.width
                titles: sheet.model.cleanupTitles
                selected: sheet.model.cleanupIndex
                onChosen: index => sheet.model.chooseCleanup(index)
            }
            KitText {
                objectName: "cleanupBlurb"
                width: parent.width
                text: sheet.model.cleanupBlurb
                size: 12
                wrapMode: Text.Wrap
                maximumLineCount: 2
                color: Kit.faded(BrandPalette.ink, 0.6)
            }
        }
        Rectangle {
            width: parent.width
            height: 1
            color: Kit.faded(BrandPalette.ink, 0.1)
        }
        Column {
            x: -10
            width: parent.width + 20
            spacing: 0

            DrawerRow {
                objectName: "microphoneRow"
                visible: sheet.microphones !== null
                width: parent.width
                title: qsTrId("floatbar.app.microphone")
                value: sheet.microphones ? sheet.microphones.summary : ""
                open: sheet.model.drawer === "mic"
                onClicked: sheet.model.toggleDrawer("mic")
            }
            Loader {
                objectName: "micDrawer"
                width: parent.width
                active: sheet.model.drawer === "mic" && sheet.microphones !== null
                visible: active
                sourceComponent: MicDrawer {
                    width: parent ? parent.width : 0
                    model: sheet.microphones
                }
            }
            DrawerRow {
                objectName: "languagesRow"
                width: parent.width
                title: qsTrId("floatbar.app.languages")
                value: sheet.languages.summary
                open: sheet.model.drawer === "languages"
                onClicked: sheet.model.toggleDrawer("languages")
            }
            Loader {
                objectName: "languageDrawer"
                width: parent.width
                active: sheet.model.drawer === "languages"
                visible: active
                sourceComponent: LanguageDrawer {
                    width: parent ? parent.width : 0
                    model: sheet.languages
                }
            }
            DrawerRow {
                objectName: "shortcutsRow"
                width: parent.width
                title: qsTrId("floatbar.app.shortcuts")
                value: sheet.model.shortcutSummary
                open: sheet.model.drawer === "shortcuts"
                onClicked: sheet.model.toggleDrawer("shortcuts")
            }
            Loader {
                objectName: "shortcutDrawer"
                width: parent.width
                active: sheet.model.drawer === "shortcuts"
                visible: active
                sourceComponent: ShortcutDrawer {
                    width: parent ? parent.width : 0
                    lists: [sheet.dictationKeys, sheet.handsFreeKeys, sheet.pasteAgainKeys]
                    opacity: 0
                    Component.onCompleted: opacity = 1
                    Behavior on opacity { NumberAnimation { duration: 200 * Motion.pace; easing.type: Easing.InOutQuad } }
                }
            }
            SwitchRow {
                objectName: "coachingRow"
                width: parent.width
                text: qsTrId("floatbar.app.coaching")
                on: sheet.model.coaching
                onClicked: sheet.model.toggleCoaching()
            }
            Item {
                width: parent.width
                height: positionRow.height + 12
                Row {
                    id: positionRow
                    x: 10
                    y: 6
                    width: parent.width - 20
                    spacing: 8
                    KitText {
                        id: positionText
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTrId("floatbar.app.position")
                        size: 13
                        color: BrandPalette.ink
                    }
                    Item {
                        width: parent.width - positionText.width - picker.width - 16
                        height: 1
                    }
                    BarPositionPicker {
                        id: picker
                        objectName: "positionPicker"
                        selection: sheet.model.anchor
                        onChosen: anchor => sheet.model.chooseAnchor(anchor)
                    }
                }
            }
        }
    }
}
