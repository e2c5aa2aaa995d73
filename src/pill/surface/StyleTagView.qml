import QtQuick
import Voxquill.Kit
import Voxquill.Pill

// The writing-style tag: the category's dot and the tag's words on a capsule washed in the
// category's colour. Its words are static text for screen readers.
Item {
    id: tag

    property string text
    // "personal", "work", "email" or "other".
    property string category: "other"

    readonly property color tone: BrandPalette.valueIn(category === "personal" ? "styleTagPersonal"
                                                       : category === "work" ? "styleTagWork"
                                                       : category === "email" ? "styleTagEmail" : "styleTagOther",
                                                       BrandPalette.dark)

    implicitWidth: row.implicitWidth + 20
    implicitHeight: 24

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Kit.faded(tag.tone, 0.16)
    }
    Row {
        id: row
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        Rectangle {
            objectName: "styleTagDot"
            anchors.verticalCenter: parent.verticalCenter
            width: 7
            height: 7
            radius: 3.5
            color: tag.tone
        }
        KitText {
            anchors.verticalCenter: parent.verticalCenter
            text: tag.text
            size: 11.5
            weight: Font.Medium
            color: BrandPalette.ink
            maximumLineCount: 1
        }
    }

    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
