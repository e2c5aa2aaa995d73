import Voxquill.Kit
import Voxquill.Account
import Voxquill.SettingsPage
import QtQuick
import QtQuick.Controls

// The settings card over the main window: the sections' sidebar with the version line at its
// foot, and the selected section's page under its title, fading out at the column's bottom edge.
// Always drawn in the light scheme. The close button, the scrim and Escape close it. The
// experimental section's link to the dictionary is its holder's to follow (`dictionaryAsked`).
Item {
    id: modal

    required property SettingsPages pages
    property SessionStore session
    property AccountActions accountActions

    signal dictionaryAsked()

    // The name of the section shown ("" while the pages have no card).
    readonly property string section: pages.card ? pages.card.section : ""

    implicitWidth: 800
    implicitHeight: 680

    SoftShadow {
        anchors.fill: card
        radius: 14
        blur: 40
        offsetY: 30
        strength: 0.12
    }

    Rectangle {
        id: card
        objectName: "settingsCard"
        anchors.fill: parent
        radius: 14
        color: Frame.surface
        clip: true

        // Clicks on the card stay on it and never reach the scrim.
        MouseArea {
            anchors.fill: parent
        }

        Rectangle {
            id: sidebar
            objectName: "settingsSidebar"
            width: 178
            height: parent.height
            color: Frame.groupFill
            // The card's corners on the leading side.
            radius: 14
            Rectangle {
                anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
                width: 14
                color: Frame.groupFill
            }

            Column {
                x: 10
                y: 18
                width: parent.width - 20
                spacing: 1

                Repeater {
                    model: modal.pages.card ? modal.pages.card.groups : null
                    Column {
                        id: group
                        required property string heading
                        required property SettingsGroupSections sections
                        required property int index
                        width: parent.width
                        spacing: 1
                        Item {
                            width: parent.width
                            height: headingLabel.implicitHeight + 6 + (group.index > 0 ? 14 : 0)
                            CapsLabel {
                                id: headingLabel
                                x: 8
                                y: group.index > 0 ? 14 : 0
                                caption: group.heading
                            }
                        }
                        Repeater {
                            model: group.sections
                            KitButton {
                                id: navRow
                                required property string name
                                required property string title
                                readonly property bool current: modal.section === name
                                objectName: "nav-" + name
                                width: parent.width
                                padding: 0
                                leftPadding: 8
                                rightPadding: 8
                                topPadding: 6
                                bottomPadding: 6
                                text: title
                                contentItem: KitText {
                                    text: navRow.text
                                    size: 13.5
                                    color: Frame.ink
                                    elide: Text.ElideRight
                                }
                                background: Rectangle {
                                    radius: 7
                                    color: Frame.ink
                                    opacity: navRow.current ? 0.12 : 0
                                }
                                onClicked: modal.pages.card.select(navRow.name)
                                Accessible.role: Accessible.PageTab
                                Accessible.name: text
                                Accessible.selected: current
                            }
                        }
                    }
                }
            }

            SettingsText {
                objectName: "versionLine"
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 18; rightMargin: 18; bottomMargin: 18 }
                text: modal.pages.card ? modal.pages.card.versionLine : ""
                size: 11
                color: Frame.faint
            }
        }

        Flickable {
            id: column
            objectName: "settingsContent"
            anchors { left: sidebar.right; right: parent.right; top: parent.top; bottom: parent.bottom }
            contentWidth: width
            contentHeight: content.height + 60
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

            Column {
                id: content
                x: 36
                y: 30
                width: column.width - 72
                spacing: 0

                SettingsText {
                    objectName: "sectionTitle"
                    width: parent.width
                    text: modal.pages.card ? modal.pages.card.sectionTitle(modal.section) : ""
                    font: Frame.modalTitle
                    color: Frame.ink
                }
                Item { width: 1; height: 20 }
                Loader {
                    id: body
                    objectName: "sectionBody"
                    width: parent.width
                    // A new section builds its page afresh.
                    sourceComponent: {
                        switch (modal.section) {
                        case "general": return generalPage
                        case "system": return systemPage
                        case "coach": return coachPage
                        case "shortcuts": return shortcutsPage
                        case "experimental": return experimentalPage
                        case "account": return accountPage
                        case "privacy": return privacyPage
                        }
                        return null
                    }
                }
            }
        }

        // The lowest 28 points of the column fade out.
        Rectangle {
            anchors { left: column.left; right: column.right; bottom: column.bottom }
            height: 28
            gradient: Gradient {
                GradientStop { position: 0; color: Kit.faded(Frame.surface, 0) }
                GradientStop { position: 1; color: Frame.surface }
            }
        }

        ModalCloseButton {
            objectName: "settingsClose"
            anchors { right: parent.right; top: parent.top; margins: 14 }
            onClicked: modal.pages.card.close()
        }
    }

    Component {
        id: generalPage
        GeneralSettings {
            pages: modal.pages
            onShortcutsAsked: modal.pages.card.open("shortcuts")
        }
    }
    Component {
        id: systemPage
        SystemSettings { pages: modal.pages }
    }
    Component {
        id: coachPage
        CoachSettings {
            pages: modal.pages
            onOpenLink: (url) => modal.pages.account.openLink(url)
        }
    }
    Component {
        id: shortcutsPage
        ShortcutSettings {
            pages: modal.pages
            onSpokenLanguagesAsked: modal.pages.card.openSpokenLanguages()
        }
    }
    Component {
        id: experimentalPage
        ExperimentalSettings {
            pages: modal.pages
            onOpenLink: (url) => modal.pages.account.openLink(url)
            onOpenDictionary: modal.dictionaryAsked()
        }
    }
    Component {
        id: accountPage
        AccountSettings { pages: modal.pages; session: modal.session; accountActions: modal.accountActions }
    }
    Component {
        id: privacyPage
        PrivacySettings {
            pages: modal.pages
            onOpenLink: (url) => modal.pages.account.openLink(url)
        }
    }
}
