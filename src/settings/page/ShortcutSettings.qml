import Voxquill.Kit
import Voxquill.Hotkeys
import Voxquill.SettingsPage
import QtQuick

// The shortcut section: the permission banner while the accessibility bus is off, the five
// gestures with their slots, the translation target, the banners of a conflict and of a refused
// recording, the warning about keys that would swallow typing, and the help line. A translation
// target that cannot be spoken asks its holder for the spoken languages.
Column {
    id: page

    required property SettingsPages pages

    signal spokenLanguagesAsked()
    readonly property ShortcutSettingsModel shortcuts: pages.shortcuts

    spacing: 12
    Component.onCompleted: if (shortcuts) shortcuts.reset()

    FrameGroup {
        objectName: "permissionBanner"
        visible: page.shortcuts !== null && !page.shortcuts.permissionGranted
        width: page.width
        topPadding: 12
        leadingPadding: 16
        bottomPadding: 12
        trailingPadding: 16

        Row {
            width: parent.width
            spacing: 10
            Symbol {
                id: hand
                name: "hand.raised.fill"
                color: Frame.poppy
            }
            Column {
                width: parent.width - hand.width - turnOn.width - 20
                spacing: 2
                SettingsText {
                    width: parent.width
                    text: qsTrId("shortcuts.permission.title")
                    font: Frame.rowTitle
                }
                SettingsText {
                    width: parent.width
                    text: qsTrId("shortcuts.permission.detail")
                    font: Frame.rowDetail
                    color: Frame.text3
                }
            }
            FrameButton {
                id: turnOn
                objectName: "enableAccessibility"
                kind: "soft"
                text: qsTrId("shortcuts.permission.openSettings")
                onClicked: page.shortcuts.enableAccessibility()
            }
        }
    }

    FrameGroup {
        width: page.width
        topPadding: 4
        leadingPadding: 16
        bottomPadding: 4
        trailingPadding: 16

        Repeater {
            model: page.shortcuts ? page.shortcuts.gestures : null
            Column {
                id: entry
                required property string name
                required property string title
                required property string detail
                required property bool unavailable
                required property string note
                required property int index
                width: parent.width
                FrameRowDivider { visible: entry.index > 0 }
                FrameRow {
                    objectName: "gesture-" + entry.name
                    title: entry.title
                    detail: entry.detail
                    trailing: ShortcutSlots {
                        slots: page.shortcuts.slotsOf(entry.name)
                        enabled: !entry.unavailable
                        opacity: entry.unavailable ? 0.45 : 1
                    }
                    below: Item {
                        implicitWidth: Math.max(link.visible ? link.implicitWidth : 0, note.visible ? note.implicitWidth : 0)
                        implicitHeight: link.visible ? link.implicitHeight : note.visible ? note.implicitHeight : 0
                        SettingsLink {
                            id: link
                            objectName: "languagesLink"
                            visible: entry.unavailable
                            text: qsTrId("translate.tooltip.unavailable.link")
                            onOpen: page.spokenLanguagesAsked()
                        }
                        Row {
                            id: note
                            visible: !entry.unavailable && entry.note.length > 0
                            spacing: 5
                            Symbol { name: "contextualmenu.and.cursorarrow"; size: 11; color: Frame.faint }
                            SettingsText { text: entry.note; size: 12; color: Frame.faint }
                        }
                    }
                }
            }
        }
    }

    FrameGroup {
        objectName: "translateInto"
        visible: page.shortcuts !== null && page.shortcuts.translateAvailable
        width: page.width
        topPadding: 4
        leadingPadding: 16
        bottomPadding: 4
        trailingPadding: 16
        FrameRow {
            title: qsTrId("shortcuts.translateInto.title")
            detail: qsTrId("shortcuts.translateInto.detail")
            trailing: FrameSelect {
                width: 150
                options: ["en"]
                selection: "en"
                titleOf: (option) => qsTrId("shortcuts.translateInto.english")
            }
        }
    }

    ErrorBanner {
        objectName: "conflictBanner"
        visible: message.length > 0
        width: page.width
        message: page.shortcuts ? page.shortcuts.conflict : ""
        Accessible.role: Accessible.StaticText
        Accessible.name: message
    }
    ErrorBanner {
        objectName: "rejectionBanner"
        visible: message.length > 0
        width: page.width
        message: page.shortcuts ? page.shortcuts.rejection : ""
        Accessible.role: Accessible.StaticText
        Accessible.name: message
    }
    Row {
        objectName: "noModifierWarning"
        visible: page.shortcuts !== null && page.shortcuts.bareKeyWarning
        width: page.width
        spacing: 6
        Symbol { id: warn; name: "exclamationmark.circle.fill"; size: 11; color: Frame.poppy }
        SettingsText {
            width: parent.width - warn.width - 6
            text: qsTrId("shortcuts.warning.noModifier")
            size: 12
            color: Frame.poppy
        }
    }
    SettingsText {
        width: page.width
        text: page.shortcuts ? page.shortcuts.helpLine : ""
        size: 12
        color: Frame.muted
    }
}
