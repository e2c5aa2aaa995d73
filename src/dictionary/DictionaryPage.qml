import Voxquill.Kit
import Voxquill.Dictionary
import QtQuick
import QtQuick.Controls

// The dictionary tab: the account's terms under tabs with counts, narrowed by category chips and
// a search, in recent or A-Z order, with the add box, the banner, the learning note, the learned
// toast and the forms the service did not keep. The view state lives in `page`, made for this
// visit; every list comes worked out from it.
FramePage {
    id: root

    required property DictionaryPageModel page

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    columnWidth: 700
    Component.onCompleted: page.pageShown()
    Component.onDestruction: page.pageHidden()

    Item {
        width: parent.width
        height: header.height

        PageHeader {
            id: header
            objectName: "dictionaryHeader"
            width: parent.width
            title: qsTrId("window.tab.dictionary")
            FrameButton {
                objectName: "addNew"
                kind: "dark"
                text: qsTrId("dictionary.addNew")
                enabled: root.page.signedIn
                onClicked: {
                    root.page.addBox.open()
                    addBox.focusField()
                }
            }
        }
    }

    Item {
        width: parent.width
        height: tabs.implicitHeight
        UnderlineTabs {
            id: tabs
            objectName: "dictionaryTabs"
            width: parent.width
            tabs: root.page.tabs
            current: root.page.filter
            title: function (tab) { return root.page.tabTitle(tab) }
            count: function (tab) { return root.page.counts[tab] }
            onPicked: (tab) => root.page.filter = tab
        }
        Row {
            anchors { right: parent.right; top: parent.top; topMargin: 2 }
            spacing: 12
            component Tool: KitButton {
                id: tool
                property string symbol
                property string help
                property bool lit: false
                implicitWidth: glyph.implicitWidth
                implicitHeight: glyph.implicitHeight
                Accessible.role: Accessible.Button
                Accessible.name: help
                ToolTip.text: help
                ToolTip.visible: hovered
                ToolTip.delay: 600
                background: FocusRing { visible: tool.visualFocus }
                contentItem: Symbol {
                    id: glyph
                    name: tool.symbol
                    size: 12
                    font.weight: Font.Medium
                    color: tool.lit ? Frame.ink : Frame.faint
                }
            }
            Tool {
                objectName: "searchTool"
                symbol: "magnifyingglass"
                lit: root.page.searching || root.page.sortAZ
                help: qsTrId("dictionary.search")
                onClicked: root.page.toggleSearch()
            }
            Tool {
                objectName: "sortTool"
                symbol: "arrow.up.arrow.down"
                lit: root.page.searching || root.page.sortAZ
                help: root.page.sortAZ ? qsTrId("dictionary.sort.recent") : qsTrId("dictionary.sort.az")
                onClicked: root.page.toggleSort()
            }
        }
    }

    Item {
        visible: root.page.searching
        width: parent.width
        height: visible ? search.height + 16 - 6 : 0
        FrameTextField {
            id: search
            objectName: "searchField"
            y: -6
            width: parent.width
            placeholder: qsTrId("dictionary.search")
            text: root.page.query
            onTextChanged: root.page.query = text
        }
    }

    Column {
        objectName: "dictionaryBanner"
        visible: root.page.bannerShown
        width: parent.width
        bottomPadding: 22
        Banner {
            width: parent.width
            wash: "redwood"
            dismissible: true
            onDismissed: root.page.dismissBanner()
            BannerTitle {
                width: parent.width
                size: 31
                styled: true
                text: root.page.bannerTitle
            }
            KitText {
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                width: Math.min(470, parent.width)
                text: qsTrId("dictionary.banner.body")
                size: 13.5
                color: Frame.text3
                wrapMode: Text.WordWrap
            }
        }
    }

    Item {
        visible: root.page.addBox.adding
        width: parent.width
        height: visible ? addBox.implicitHeight + 18 : 0
        AddBox {
            id: addBox
            objectName: "addBox"
            width: parent.width
            model: root.page.addBox
        }
    }

    Item {
        objectName: "learningOff"
        visible: root.page.learningOffText.length > 0
        width: parent.width
        height: visible ? Math.max(note.implicitHeight, open.implicitHeight) + 16 : 0
        Symbol {
            id: pause
            y: 1
            name: "pause.circle"
            size: 13
            color: Frame.muted
        }
        KitText {
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            id: note
            x: pause.width + 8
            width: parent.width - x - open.width - 16
            text: root.page.learningOffText
            size: 12.5
            wrapMode: Text.WordWrap
            color: Frame.text3
        }
        FrameButton {
            id: open
            objectName: "learningOffOpen"
            anchors.right: parent.right
            kind: "soft"
            compact: true
            text: qsTrId("dictionary.learningOff.open")
            onClicked: root.page.openLearningSettings()
        }
    }

    Item {
        visible: root.page.chipsShown
        width: parent.width
        height: visible ? chips.implicitHeight + 14 : 0
        FlowLayout {
            id: chips
            width: parent.width
            spacing: 6
            FilterChip {
                objectName: "chipEverything"
                title: qsTrId("dictionary.filter.everything")
                on: root.page.category.length === 0
                onClicked: root.page.pickCategory("")
            }
            Repeater {
                model: root.page.filterChips
                delegate: FilterChip {
                    required property string chipValue
                    required property string chipTitle
                    objectName: "chip-" + chipValue
                    title: chipTitle
                    on: root.page.category === chipValue
                    onClicked: root.page.pickCategory(chipValue)
                }
            }
        }
    }

    Item {
        visible: root.page.toastShown
        width: parent.width
        height: visible ? toast.implicitHeight + 14 : 0
        LearnedToast {
            id: toast
            objectName: "learnedToast"
            width: parent.width
            page: root.page
        }
    }

    KitText {
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        objectName: "listNote"
        visible: root.page.listState === "signedOut" || root.page.listState === "none"
                 || (root.page.listState === "notKept" && notKeptList.count === 0)
        width: parent.width
        topPadding: 4
        text: root.page.listState === "signedOut" ? qsTrId("dictionary.signedOut")
            : root.page.listState === "notKept" ? qsTrId("dictionary.empty.notKept")
            : root.page.emptyText
        size: 13
        wrapMode: Text.WordWrap
        color: Frame.muted
    }

    Loader {
        active: root.page.listState === "empty"
        visible: active
        width: parent.width
        sourceComponent: EmptyDictionary {
            objectName: "emptyDictionary"
            page: root.page
            onAdd: {
                root.page.addBox.open()
                addBox.focusField()
            }
        }
    }

    Column {
        objectName: "entryList"
        visible: root.page.listState === "rows"
        width: parent.width
        Repeater {
            model: root.page.entries
            delegate: Column {
                id: group
                required property int index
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
                required property bool whyShown
                required property var whyLines
                width: parent.width
                ListHairline {
                    visible: group.index > 0
                    width: parent.width
                    inset: 0
                }
                EntryRow {
                    objectName: "entryRow"
                    width: parent.width
                    page: root.page
                    term: group.term
                    category: group.category
                    categoryTitle: group.categoryTitle
                    chipFill: group.chipFill
                    chipInk: group.chipInk
                    resting: group.resting
                    learned: group.learned
                    listenOnly: group.listenOnly
                    facts: group.facts
                    restingLine: group.restingLine
                    lifeFill: group.lifeFill
                    lifeLow: group.lifeLow
                    lifeLabel: group.lifeLabel
                    hovered: group.hovered
                }
                Item {
                    visible: group.whyShown
                    width: parent.width
                    height: visible ? why.implicitHeight + 10 : 0
                    WhyBlock {
                        id: why
                        objectName: "whyBlock"
                        x: 10
                        width: parent.width - 20
                        lines: group.whyLines
                    }
                }
            }
        }
    }

    Column {
        objectName: "notKeptList"
        visible: root.page.listState === "notKept"
        width: parent.width
        Repeater {
            id: notKeptList
            model: root.page.notKept
            delegate: Column {
                id: formGroup
                required property int index
                required property string form
                required property bool refused
                required property string meta
                required property string refusal
                width: parent.width
                ListHairline {
                    visible: formGroup.index > 0
                    width: parent.width
                    inset: 0
                }
                NotKeptRow {
                    width: parent.width
                    page: root.page
                    form: formGroup.form
                    refused: formGroup.refused
                    meta: formGroup.meta
                    refusal: formGroup.refusal
                }
            }
        }
    }
}
