import QtQuick
import Voxquill.Kit
import Voxquill.Coach

// One general card of the overview: its title and explanation over the card's figure, sentence,
// chart or rows. `card` is one of CoachOverview's section cards.
InsightCardShell {
    id: shell

    required property var card
    required property CoachPages pages

    title: card.title
    subtitle: card.detail
    Accessible.role: Accessible.Grouping
    Accessible.name: card.title

    KitText {
        visible: shell.card.kind === "stat"
        text: shell.card.valueText || ""
        serif: true
        size: 30
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    KitText {
        visible: shell.card.kind === "sentence"
        width: parent ? parent.width : 0
        text: shell.card.sentence || ""
        serif: true
        size: 17
        font.italic: true
        wrapMode: Text.WordWrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Loader {
        active: shell.card.kind === "series"
        visible: active
        width: parent ? parent.width : 0
        sourceComponent: InsightBarsAndLine { view: shell.card.chart }
    }
    Loader {
        active: shell.card.kind === "calendar"
        visible: active
        width: parent ? parent.width : 0
        sourceComponent: InsightCalendar { cells: shell.card.cells }
    }
    Column {
        visible: shell.card.kind === "list"
        width: parent ? parent.width : 0
        Repeater {
            model: shell.card.rows || []
            delegate: Column {
                id: item
                required property var modelData
                width: parent ? parent.width : 0
                Rectangle {
                    visible: item.modelData.divider === true
                    width: parent.width
                    height: 1
                    color: Frame.soft
                }
                KitText {
                    visible: item.modelData.kind === "header"
                    bottomPadding: 4
                    text: item.modelData.text
                    size: 11.5
                    weight: Font.DemiBold
                    color: Frame.muted
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                KitButton {
                    visible: item.modelData.kind === "row"
                    width: parent.width
                    topPadding: 6
                    bottomPadding: 6
                    enabled: true
                    Accessible.role: Accessible.Button
                    Accessible.name: item.modelData.text + ", " + (item.modelData.value || "")
                    onClicked: shell.pages.showHabit(item.modelData.habitId || "")
                    contentItem: Item {
                        implicitHeight: rowLabel.implicitHeight
                        // A by-app row's application icon, when the desktop has one.
                        ProvidedPicture {
                            id: rowIcon
                            objectName: "rowIcon"
                            anchors.verticalCenter: rowLabel.verticalCenter
                            width: 16
                            height: 16
                            visible: available
                            provider: "appicon"
                            pictureId: item.modelData.appId ? encodeURIComponent(item.modelData.appId) : ""
                            Accessible.ignored: true
                        }
                        KitText {
                            id: rowLabel
                            x: rowIcon.visible ? 24 : 0
                            width: parent.width - x - rowValue.implicitWidth - 8
                            text: item.modelData.text
                            size: 13
                            weight: Font.Medium
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                        KitText {
                            id: rowValue
                            anchors.right: parent.right
                            text: item.modelData.value || ""
                            size: 13
                            color: Frame.text3
                        }
                    }
                }
            }
        }
    }
}
