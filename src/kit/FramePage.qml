import Voxquill.Kit
import QtQuick
import QtQuick.Controls

// The page column: at most `columnWidth` wide, centred, padded 28 at the sides, 40 above and 60
// below, in a vertical scroll view unless the page is drawn as a static picture (`flat`).
Item {
    id: page

    property real columnWidth: 760
    property bool flat: false
    default property alias content: column.data
    // Items laid over the page, which stay in place while the page scrolls.
    property alias floating: over.data

    Flickable {
        id: scroller
        anchors.fill: parent
        clip: true
        interactive: !page.flat
        contentWidth: width
        contentHeight: column.height + 40 + 60
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {
            visible: !page.flat
            policy: ScrollBar.AsNeeded
        }

        Column {
            id: column
            objectName: "pageColumn"
            width: Math.max(0, Math.min(page.columnWidth, page.width - 56))
            x: Math.round((page.width - width) / 2)
            y: 40
            spacing: 0
        }
    }

    Item {
        id: over
        anchors.fill: parent
    }
}
