import Voxquill.Kit
import Voxquill.SettingsPage
import QtQuick

// The coach section: the coach on or off, what it shows and how long, the level estimate, and
// two notes with the privacy page's link.
Column {
    id: page

    required property SettingsPages pages
    readonly property CoachSettingsModel coach: pages.coach
    readonly property bool coaching: pages.settings ? pages.settings.coach.coaching : false
    signal openLink(url url)

    FrameGroup {
        width: page.width
        topPadding: 4
        leadingPadding: 16
        bottomPadding: 4
        trailingPadding: 16

        FrameRow {
            title: qsTrId("settings.coach.tips.title")
            detail: qsTrId("settings.coach.tips.detail")
            trailing: SettingsSwitch {
                objectName: "coachSwitch"
                text: qsTrId("settings.coach.tips.title")
                target: page.pages.settings ? page.pages.settings.coach : null
                key: "coaching"
            }
        }
        FrameRowDivider { visible: page.coaching }
        FrameRow {
            objectName: "displayRow"
            visible: page.coaching
            height: visible ? implicitHeight : 0
            title: qsTrId("settings.coach.display.title")
            detail: page.coach ? page.coach.displayDetail : ""
            trailing: FrameSelect {
                width: 150
                options: page.coach ? page.coach.displays : []
                selection: page.coach ? page.coach.display : ""
                titleOf: (d) => page.coach ? page.coach.displayTitle(d) : ""
                onSelectionChanged: if (page.coach && selection !== page.coach.display) page.coach.display = selection
            }
        }
        FrameRowDivider { visible: page.coaching }
        FrameRow {
            objectName: "dwellRow"
            visible: page.coaching
            height: visible ? implicitHeight : 0
            title: qsTrId("settings.coach.dwell.title")
            detail: page.coach ? page.coach.dwellDetail : ""
            trailing: FrameSelect {
                objectName: "dwellSelect"
                width: 150
                options: page.coach ? page.coach.dwells : []
                selection: page.coach ? page.coach.dwell : ""
                // Read again when the display changes: the seconds follow it.
                titleOf: (d) => page.coach ? (page.coach.display, page.coach.dwellTitle(d)) : ""
                onSelectionChanged: if (page.coach && selection !== page.coach.dwell) page.coach.dwell = selection
            }
        }
        FrameRowDivider {}
        FrameRow {
            title: qsTrId("settings.coach.level.title")
            detail: qsTrId("settings.coach.level.detail")
            trailing: SettingsSwitch {
                objectName: "levelSwitch"
                text: qsTrId("settings.coach.level.title")
                target: page.pages.settings ? page.pages.settings.coach : null
                key: "progressScores"
            }
        }
    }
    GroupNote { text: qsTrId("settings.feedback.privacyNote"); symbol: "lock.shield" }
    GroupNote { text: qsTrId("settings.feedback.progressNote"); symbol: "lock.shield" }
    Item { width: 1; height: 6 }
    SettingsLink {
        x: 23
        text: qsTrId("settings.feedback.privacyPolicy")
        url: page.pages && page.pages.account ? page.pages.account.privacyUrl : ""
        onOpen: (url) => page.openLink(url)
    }
}
