import Voxquill.Kit
import Voxquill.Pill
import Voxquill.SettingsPage
import QtQuick

// The system section: launch at login, the taskbar icon, where the bar rests (and until when it
// is hidden), quieting other audio and the microphone at the pointer.
FrameGroup {
    id: page

    required property SettingsPages pages
    readonly property SystemSettingsModel system: pages.system

    topPadding: 4
    leadingPadding: 16
    bottomPadding: 4
    trailingPadding: 16

    FrameRow {
        title: qsTrId("settings.general.launchAtLogin.title")
        detail: page.system ? page.system.launchDetail : ""
        trailing: SettingsSwitch {
            objectName: "launchSwitch"
            text: qsTrId("settings.general.launchAtLogin.title")
            enabled: page.system !== null && !page.system.launchNeedsApproval
            target: page.system
            key: "launchEnabled"
        }
    }
    FrameRowDivider {}
    FrameRow {
        title: qsTrId("settings.general.showInDock.title")
        detail: qsTrId("settings.system.dock.detail")
        trailing: SettingsSwitch {
            objectName: "dockSwitch"
            text: qsTrId("settings.general.showInDock.title")
            target: page.pages.settings
            key: "showDockIcon"
        }
    }
    FrameRowDivider {}
    FrameRow {
        title: qsTrId("settings.system.position.title")
        detail: qsTrId("settings.system.position.detail")
        trailing: BarPositionPicker {
            objectName: "positionPicker"
            size: "regular"
            accent: Frame.accent
            selection: page.system ? page.system.barAnchor : ""
            onChosen: anchor => page.system.barAnchor = anchor
        }
        below: Row {
            visible: page.system !== null && page.system.hiddenLine.length > 0
            // Hidden, it takes no room: the slot below the row sizes to its children's bounds.
            height: visible ? implicitHeight : 0
            spacing: 6
            SettingsText {
                objectName: "hiddenLine"
                text: page.system ? page.system.hiddenLine : ""
                size: 12
                color: Frame.text3
            }
            KitText {
                text: "·"
                size: 12
                color: Frame.text3
                Accessible.ignored: true
            }
            SettingsLink {
                objectName: "showBarNow"
                text: qsTrId("settings.system.position.showNow")
                onOpen: page.system.showBarNow()
            }
        }
    }
    FrameRowDivider {}
    FrameRow {
        title: qsTrId("settings.general.quietAudio.title")
        detail: qsTrId("settings.system.quietAudio.detail")
        trailing: SettingsSwitch {
            objectName: "duckSwitch"
            text: qsTrId("settings.general.quietAudio.title")
            target: page.pages.settings ? page.pages.settings.microphones : null
            key: "duckOtherAudio"
        }
    }
    FrameRowDivider {}
    FrameRow {
        title: qsTrId("settings.general.pointerMic.title")
        detail: qsTrId("settings.general.pointerMic.detail")
        trailing: SettingsSwitch {
            objectName: "pointerMicSwitch"
            text: qsTrId("settings.general.pointerMic.title")
            target: page.pages.settings ? page.pages.settings.bar : null
            key: "pointerMic"
        }
    }
}
