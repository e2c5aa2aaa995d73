import Voxquill.Kit
import QtQuick

// A row of tabs with an underline under the selected one, over a hairline. `tabs` are the tab
// values in order, `current` the selected one (none selected when it is not among them);
// `title(tab)` names a tab and `count(tab)`, when given, a number after it. Pressing a tab emits
// `picked(tab)`: the caller stores its choice, which comes back through its binding of `current`.
Item {
    id: tabsRow

    property var tabs: []
    property var current
    property var title: function (tab) { return String(tab) }
    property var count: null

    signal picked(var tab)

    implicitHeight: row.implicitHeight + 20

    Rectangle {
        anchors { left: parent.left; right: parent.right; top: row.bottom }
        height: 1
        color: Frame.edge
    }
    Row {
        id: row
        spacing: 22
        Repeater {
            model: tabsRow.tabs
            delegate: Item {
                id: tab
                required property var modelData
                readonly property bool selected: tabsRow.current === modelData
                readonly property var number: tabsRow.count ? tabsRow.count(modelData) : undefined
                implicitWidth: label.implicitWidth
                implicitHeight: label.implicitHeight + 8 + 2
                Accessible.role: Accessible.PageTab
                Accessible.name: tabsRow.title(modelData)
                Accessible.selected: selected
                Accessible.onPressAction: tabsRow.picked(tab.modelData)

                Row {
                    id: label
                    spacing: 5
                    KitText {
                        text: tabsRow.title(tab.modelData)
                        maximumLineCount: 1
                        size: 14
                        weight: tab.selected ? Font.DemiBold : Font.Normal
                        color: tab.selected ? Frame.ink : Frame.text3
                    }
                    KitText {
                        visible: typeof tab.number === "number"
                        anchors.verticalCenter: parent.verticalCenter
                        text: visible ? String(tab.number) : ""
                        size: 13
                        color: Frame.faint
                    }
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: label.width
                    height: 2
                    color: tab.selected ? Frame.ink : "transparent"
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: tabsRow.picked(tab.modelData)
                }
            }
        }
    }
}
