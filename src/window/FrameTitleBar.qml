import QtQuick
import Voxquill.Kit
import Voxquill.Window

// The 44-pixel strip across the top of the frame: the sidebar toggle at the leading edge, then
// the microphone, dictate key and languages pills, the translate switch and the settings button.
// The window manager draws the window's own buttons in its frame, so no room is kept for them;
// a double click zooms the window as a title bar's does.
Item {
    id: bar

    required property MainWindowModel model
    required property TitleBarModel titleBar
    property MainWindowController controller

    MouseArea {
        anchors.fill: parent
        onDoubleClicked: if (bar.controller) bar.controller.zoom()
    }

    Row {
        id: leading
        x: 14
        anchors.verticalCenter: parent.verticalCenter

        Item {
            id: toggle
            objectName: "sidebarToggle"
            width: 28
            height: 28
            Accessible.role: Accessible.Button
            Accessible.name: qsTrId("frame.titlebar.toggleSidebar")
            Accessible.onPressAction: bar.model.toggleSidebar()
            Symbol {
                anchors.centerIn: parent
                name: "sidebar.left"
                size: 13
                color: Frame.text3
            }
            MouseArea {
                anchors.fill: parent
                onClicked: bar.model.toggleSidebar()
            }
        }
    }

    Row {
        anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
        spacing: 6

        TitlePill {
            objectName: "microphonePill"
            help: bar.titleBar.microphoneHelp
            Accessible.name: bar.titleBar.microphoneName
            onClicked: bar.titleBar.openMicrophoneSettings()
            Rectangle {
                objectName: "microphoneDot"
                width: 7
                height: 7
                radius: 3.5
                anchors.verticalCenter: parent.verticalCenter
                color: bar.titleBar.microphoneIsFallback ? Frame.poppy : Frame.accent
            }
            KitText {
                width: Math.min(implicitWidth, 220)
                text: bar.titleBar.microphoneName
                elide: Text.ElideMiddle
                size: 12
                weight: Font.DemiBold
                color: Frame.ink
            }
        }

        TitlePill {
            objectName: "keyPill"
            help: qsTrId("frame.pill.key.help")
            Accessible.name: qsTrId("frame.pill.key") + " " + bar.titleBar.keyLabel
            onClicked: bar.titleBar.openKeySettings()
            KitText {
                text: qsTrId("frame.pill.key")
                size: 12
                color: Frame.text2
            }
            KitText {
                text: bar.titleBar.keyLabel
                size: 12
                weight: Font.DemiBold
                color: Frame.ink
            }
        }

        TitlePill {
            objectName: "languagesPill"
            help: qsTrId("frame.pill.languages.help")
            Accessible.name: bar.titleBar.otherLanguages.length > 0
                             ? bar.titleBar.firstLanguage + " " + bar.titleBar.otherLanguages
                             : bar.titleBar.firstLanguage
            onClicked: bar.titleBar.openLanguageSettings()
            KitText {
                text: bar.titleBar.firstLanguage
                size: 12
                weight: Font.DemiBold
                color: Frame.ink
            }
            KitText {
                visible: text.length > 0
                text: bar.titleBar.otherLanguages
                size: 12
                color: Frame.text2
            }
        }

        TranslateTitleChip {
            objectName: "translateChip"
            z: 1
            titleBar: bar.titleBar
        }

        TitlePill {
            objectName: "settingsPill"
            help: qsTrId("frame.pill.settings.help")
            sidePadding: 9
            Accessible.name: qsTrId("frame.pill.settings.help")
            onClicked: bar.titleBar.openSettings()
            Symbol {
                name: "gearshape"
                size: 12
                color: Frame.ink
            }
        }
    }
}
