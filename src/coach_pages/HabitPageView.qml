import QtQuick
import Voxquill

// A habit's page in place of the tab's page: its title, its rule, what the person said, the
// groups of similar slips and where it slips. It asks for the habit's detail each time it shows
// and whenever the habit changes.
FramePage {
    id: page

    required property CoachPages pages
    required property MainWindowModel model
    readonly property HabitPage habit: pages.habit

    width: parent ? parent.width : 0
    columnWidth: 848
    Component.onCompleted: habit.open(model.habitId)
    Connections {
        target: page.model
        function onHabitIdChanged() {
            if (page.model.habitId.length > 0)
                page.habit.open(page.model.habitId)
        }
    }

    PageHeader {
        objectName: "habitTitle"
        width: parent.width
        title: page.habit.title
        Accessible.role: Accessible.StaticText
        Accessible.name: title
    }
    CoachEmpty {
        visible: !page.habit.loaded
        text: page.pages.placeholder
    }
    Row {
        visible: page.habit.loaded
        width: parent.width
        spacing: 18
        Column {
            width: parent.width - (whereColumn.visible ? 290 + 18 : 0)
            spacing: 14
            KitText {
                objectName: "habitRule"
                visible: text.length > 0
                width: parent.width
                topPadding: 8
                text: page.habit.rule
                serif: true
                size: 24
                lineHeight: 1.05
                wrapMode: Text.WordWrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            InsightCardShell {
                visible: page.habit.said.count > 0
                width: parent.width
                title: Texts.text("habit.said.title")
                subtitle: Texts.text("habit.said.aside")
                Column {
                    width: parent ? parent.width : 0
                    spacing: 8
                    Repeater {
                        model: page.habit.said
                        delegate: Column {
                            id: example
                            required property int index
                            required property string before
                            required property string after
                            required property string headline
                            width: parent ? parent.width : 0
                            spacing: 2
                            Rectangle { visible: example.index > 0; width: parent.width; height: 1; color: Frame.soft }
                            BeforeAfter {
                                width: parent.width
                                before: example.before
                                after: example.after
                            }
                            KitText {
                                width: parent.width
                                text: example.headline
                                size: 12.5
                                color: Frame.muted
                                wrapMode: Text.WordWrap
                                Accessible.role: Accessible.StaticText
                                Accessible.name: text
                            }
                        }
                    }
                    Row {
                        spacing: 6
                        Symbol { name: "lock.fill"; size: 9; color: Frame.muted }
                        KitText {
                            text: Texts.text("habit.said.privacy")
                            size: 11.5
                            color: Frame.muted
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                    }
                }
            }
            InsightCardShell {
                visible: page.habit.groups.count > 0 || page.habit.groupsPending
                width: parent.width
                title: Texts.text("habit.inside.title")
                subtitle: Texts.text("habit.inside.aside")
                Column {
                    width: parent ? parent.width : 0
                    KitText {
                        visible: page.habit.groupsPending
                        text: Texts.text("habit.inside.pending")
                        size: 12.5
                        color: Frame.muted
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    Repeater {
                        model: page.habit.groups
                        delegate: Item {
                            required property string label
                            required property string count
                            width: parent ? parent.width : 0
                            height: groupLabel.implicitHeight + 12
                            KitText {
                                id: groupLabel
                                y: 6
                                width: parent.width - groupCount.implicitWidth - 8
                                text: parent.label
                                size: 13
                                wrapMode: Text.WordWrap
                                Accessible.role: Accessible.StaticText
                                Accessible.name: text
                            }
                            KitText {
                                id: groupCount
                                y: 6
                                anchors.right: parent.right
                                text: parent.count
                                size: 12.5
                                color: Frame.muted
                                Accessible.role: Accessible.StaticText
                                Accessible.name: text
                            }
                        }
                    }
                }
            }
        }
        Column {
            id: whereColumn
            visible: page.habit.where.count > 0
            width: 290
            InsightCardShell {
                width: parent.width
                title: Texts.text("habit.where.title")
                Column {
                    width: parent ? parent.width : 0
                    Repeater {
                        model: page.habit.where
                        delegate: Item {
                            required property string name
                            required property string slips
                            width: parent ? parent.width : 0
                            height: appName.implicitHeight + 12
                            KitText {
                                id: appName
                                y: 6
                                text: parent.name
                                size: 13
                                weight: Font.Medium
                                Accessible.role: Accessible.StaticText
                                Accessible.name: text
                            }
                            KitText {
                                y: 6
                                anchors.right: parent.right
                                text: parent.slips
                                size: 13
                                color: Frame.text3
                                Accessible.role: Accessible.StaticText
                                Accessible.name: text
                            }
                        }
                    }
                }
            }
        }
    }
}
