import Voxquill.Kit
import Voxquill.Style
import QtQuick

// The cleanup tab: the banner, one card per level, the level's blurb and what it does.
Column {
    id: panel

    required property StyleModel style

    spacing: 0

    Banner {
        width: parent.width
        wash: "redwood"
        BannerTitle {
            width: parent.width
            text: qsTrId("style.cleanup.title")
        }
        KitText {
            width: Math.min(parent.width, 470)
            text: panel.style.cleanupBody
            textFormat: Text.StyledText
            size: 13.5
            color: Frame.text3
            wrapMode: Text.WordWrap
        }
    }
    Item { width: 1; height: 18 }
    StyleCardRow {
        objectName: "cleanupCards"
        width: parent.width
        spacing: 14
        cards: panel.style.cleanupCards
        italic: true
        minHeight: 250
        onPicked: function (key) { panel.style.pickLevel(key) }
    }
    KitText {
        objectName: "cleanupBlurb"
        width: parent.width
        topPadding: 14
        text: panel.style.blurb
        size: 12.5
        color: Frame.muted
        wrapMode: Text.WordWrap
    }
    Item { width: 1; height: 18 }
    ListCaption {
        width: parent.width
        text: panel.style.doesCaption
    }
    FrameList {
        objectName: "cleanupDoes"
        width: parent.width
        Repeater {
            model: panel.style.does
            delegate: Column {
                required property int index
                required property string modelData
                width: parent ? parent.width : 0
                ListHairline {
                    visible: index > 0
                    width: parent.width
                }
                Item {
                    width: parent.width
                    height: doesText.implicitHeight + 18
                    Symbol {
                        x: 16
                        y: 9
                        width: 14
                        name: "checkmark"
                        size: 11
                        font.weight: Font.Bold
                        color: Frame.accent
                    }
                    KitText {
                        id: doesText
                        x: 16 + 14 + 10
                        y: 9
                        width: parent.width - x - 16
                        text: modelData
                        size: 13
                        wrapMode: Text.WordWrap
                    }
                }
            }
        }
    }
}
