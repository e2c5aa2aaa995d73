import Voxquill.Kit
import Voxquill.Dictionary
import QtQuick
import QtQuick.Controls

// One term of the dictionary: the term with its category chip (and the learned mark), the fact
// line or the resting line below, and on the right the life bar, Keep, or while hovered the tools
// (rename, category, remove). Renaming happens in place. Alt+click, or the context menu's item,
// opens the term's judgement while the service shares it.
Item {
    id: row

    required property DictionaryPageModel page
    required property string term
    required property string category
    required property string categoryTitle
    required property color chipFill
    required property color chipInk
    required property bool resting
    required property bool learned
    required property bool listenOnly
    required property var facts
    required property string restingLine
    required property real lifeFill
    required property bool lifeLow
    required property string lifeLabel
    required property bool hovered
    property bool flat: false

    property bool editing: false
    readonly property bool showsTools: hover.hovering || row.hovered

    implicitHeight: content.implicitHeight + 22

    RowHover {
        id: hover
        anchors.fill: parent
    }
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onClicked: (mouse) => {
            if (mouse.button === Qt.RightButton) {
                if (row.page.insights)
                    context.popup()
            } else if (mouse.modifiers & Qt.AltModifier) {
                row.page.toggleWhy(row.term)
            }
        }
    }
    Menu {
        id: context
        MenuItem {
            text: qsTrId("dictionary.why.title")
            checkable: true
            checked: row.page.why === row.term
            onTriggered: row.page.toggleWhy(row.term)
        }
    }

    function save() {
        const draft = editor.text
        row.editing = false
        row.page.rename(row.term, draft)
    }

    Row {
        id: content
        x: 16
        y: 11
        width: row.width - 32
        spacing: 12

        Column {
            id: left
            width: content.width - (trailing.visible ? trailing.width + content.spacing : 0)
            spacing: 4

            Row {
                visible: !row.editing
                spacing: 8
                KitText {
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    objectName: "entryTerm"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, left.width - chip.width - 40)
                    text: row.term
                    size: 14
                    weight: Font.Medium
                    maximumLineCount: 1
                    elide: Text.ElideMiddle
                    color: row.resting ? Frame.termResting : Frame.ink
                }
                CategoryChip {
                    id: chip
                    anchors.verticalCenter: parent.verticalCenter
                    fill: row.chipFill
                    ink: row.chipInk
                    title: row.categoryTitle
                    opacity: row.resting ? 0.7 : 1
                }
                KitText {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: row.learned
                    text: "\u2726"
                    size: 12
                    color: Frame.learnedGold
                    Accessible.name: qsTrId("dictionary.learned.a11y")
                }
            }

            Row {
                visible: row.editing
                spacing: 8
                FrameTextField {
                    id: editor
                    objectName: "renameField"
                    width: Math.min(320, left.width - 160)
                    placeholder: row.term
                    onSubmitted: row.save()
                }
                FrameButton {
                    objectName: "renameSave"
                    kind: "dark"
                    compact: true
                    text: qsTrId("dictionary.edit.save")
                    onClicked: row.save()
                }
                FrameButton {
                    kind: "soft"
                    compact: true
                    text: qsTrId("common.cancel")
                    onClicked: row.editing = false
                }
            }

            FlowLayout {
                visible: !row.resting
                width: left.width
                spacing: 10
                Repeater {
                    model: row.facts
                    delegate: KitText {
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                        required property string modelData
                        text: modelData
                        size: 11.5
                        maximumLineCount: 1
                        color: Frame.termFacts
                    }
                }
                KitText {
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    visible: row.listenOnly
                    text: qsTrId("dictionary.row.listenOnly")
                    size: 11.5
                    maximumLineCount: 1
                    color: Frame.termFacts
                    Accessible.description: qsTrId("dictionary.row.listenOnly.help")
                    ToolTip.text: qsTrId("dictionary.row.listenOnly.help")
                    ToolTip.visible: listenHover.hovered
                    HoverHandler { id: listenHover }
                }
            }
            KitText {
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                visible: row.resting
                width: left.width
                text: row.restingLine
                size: 11.5
                wrapMode: Text.WordWrap
                color: Frame.termFacts
            }
        }

        Item {
            id: trailing
            visible: !row.editing
            anchors.verticalCenter: parent.verticalCenter
            width: row.showsTools ? tools.implicitWidth : (row.resting ? keep.implicitWidth : life.implicitWidth)
            height: Math.max(tools.implicitHeight, life.implicitHeight)

            Row {
                id: tools
                objectName: "entryTools"
                visible: row.showsTools
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                SmallToolButton {
                    objectName: "editButton"
                    text: qsTrId("dictionary.edit")
                    onClicked: {
                        editor.text = row.term
                        row.editing = true
                        editor.takeFocus()
                    }
                }
                CategoryMenu {
                    page: row.page
                    term: row.term
                    current: row.category
                    flat: row.flat
                    text: qsTrId("dictionary.categoryMenu")
                }
                SmallToolButton {
                    objectName: "removeButton"
                    text: qsTrId("dictionary.remove")
                    onClicked: row.page.remove(row.term)
                }
            }
            SmallToolButton {
                id: keep
                objectName: "keepButton"
                visible: !row.showsTools && row.resting
                anchors.verticalCenter: parent.verticalCenter
                text: qsTrId("dictionary.keep")
                onClicked: row.page.keep(row.term)
            }
            LifeBar {
                id: life
                visible: !row.showsTools && !row.resting
                anchors.verticalCenter: parent.verticalCenter
                fill: row.lifeFill
                low: row.lifeLow
                label: row.lifeLabel
            }
        }
    }
}
