import QtQuick
import Voxquill

// The page of a route whose own page is not built yet (the coach, a habit), drawn with the page
// scaffolding: its column, header, banner and list box.
FramePage {
    id: page

    property string route
    property string title

    width: parent ? parent.width : 0
    columnWidth: 760

    PageHeader {
        width: parent.width
        title: page.title
    }
    Banner {
        width: parent.width
        wash: ({ home: "golden", coach: "coast", dictionary: "fogbank", style: "redwood", transforms: "coast",
                 habit: "fogbank" })[page.route] || "golden"
        BannerTitle {
            width: parent.width
            size: 26
            text: qsTrId("window.page.comingSoon")
        }
    }
    Item { width: 1; height: 24 }
    ListCaption {
        width: parent.width
        text: page.title
    }
    FrameList {
        width: parent.width
        Item { width: parent.width; height: 48 }
        ListHairline { width: parent.width; inset: 16 }
        Item { width: parent.width; height: 48 }
    }
}
