import QtQuick
import QtTest
import Voxquill.Kit

// The page scaffolding's rules: the column's centring and shrinking, the header's elision, the
// tabs' selection, counts and the caller's binding, and a disabled row hover.
Item {
    id: root
    width: 1000
    height: 600

    Component {
        id: pageComponent
        FramePage {
            columnWidth: 760
            Item { objectName: "content"; width: parent.width; height: 40 }
        }
    }
    Component {
        id: headerComponent
        PageHeader {
            width: 300
            title: "A very long page title that cannot fit beside its button at all"
            detail: "and a detail"
            FrameButton { text: "Guide" }
        }
    }
    Component {
        id: tabsComponent
        Item {
            property string chosen: "b"
            property alias tabs: row
            width: 600
            height: 60
            UnderlineTabs {
                id: row
                tabs: ["a", "b", "c"]
                current: parent.chosen
                title: function (t) { return "Tab " + t }
                count: function (t) { return t === "c" ? 7 : undefined }
                onPicked: function (t) { parent.chosen = t }
            }
        }
    }
    Component {
        id: hoverComponent
        Item {
            width: 200
            height: 40
            property alias hover: h
            RowHover { id: h; anchors.fill: parent; enabled: false }
        }
    }

    function find(item, name) {
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = find(item.children[i], name)
            if (found)
                return found
        }
        return null
    }
    function tabItems(row) {
        const rowItem = row.children[1]
        const out = []
        for (let i = 0; i < rowItem.children.length; ++i)
            if (rowItem.children[i].hasOwnProperty("modelData"))
                out.push(rowItem.children[i])
        return out
    }

    TestCase {
        name: "Scaffolding"
        when: windowShown

        function test_columnCentresAndShrinks() {
            const page = createTemporaryObject(pageComponent, root, {width: 1000, height: 400})
            const column = root.find(page, "pageColumn")
            compare(column.width, 760)
            compare(column.x, 120)
            page.width = 600
            compare(column.width, 600 - 56)
            compare(column.x, 28)
            page.width = 40
            compare(column.width, 0)
        }

        function test_headerElidesTheTitleBeforeTheButton() {
            const header = createTemporaryObject(headerComponent, root)
            const title = header.children[0]
            verify(title.truncated)
            verify(title.x + title.width <= header.width - header.children[2].width)
        }

        function test_tabsSelectCountAndKeepTheCallersBinding() {
            const holder = createTemporaryObject(tabsComponent, root)
            const tabs = tabItems(holder.tabs)
            compare(tabs.length, 3)
            verify(tabs[1].selected)
            compare(tabs[1].Accessible.name, "Tab b")
            compare(tabs[2].number, 7)
            compare(tabs[0].number, undefined)
            mouseClick(tabs[2])
            compare(holder.chosen, "c")
            verify(tabs[2].selected)
            // The binding survives the click: the caller's value still leads.
            holder.chosen = "a"
            compare(holder.tabs.current, "a")
            verify(tabs[0].selected)
            verify(!tabs[2].selected)
        }

        function test_aDisabledRowHoverNeverShows() {
            const holder = createTemporaryObject(hoverComponent, root)
            mouseMove(holder, 20, 20)
            tryCompare(holder.hover, "hovering", true)
            compare(holder.hover.children[1].opacity, 0)
            holder.hover.enabled = true
            compare(holder.hover.children[1].opacity, 1)
        }
    }
}
