import QtQuick
import Voxquill.Kit
import Voxquill.Pill

// The bar's recent sheet: the last dictations, newest first, with their age and application; a
// row pastes its dictation again at the cursor. Built from the model's rows of the moment it
// opened.
SheetSurface {
    id: sheet

    required property RecentSheetModel model

    width: 400
    implicitHeight: column.implicitHeight + 16

    Column {
        id: column
        x: 8
        y: 8
        width: parent.width - 16
        spacing: 0

        KitText {
            objectName: "recentEmpty"
            visible: sheet.model.empty
            leftPadding: 10
            rightPadding: 10
            topPadding: 8
            bottomPadding: 8
            text: qsTrId("floatbar.recent.empty")
            size: 13
            color: Kit.faded(BrandPalette.ink, 0.6)
        }
        Repeater {
            model: sheet.model
            delegate: SheetRow {
                id: row
                required property int index
                required property string dictation
                required property string meta
                required property bool translated
                objectName: "recentRow" + index
                width: column.width
                text: dictation
                Accessible.description: meta
                onClicked: sheet.model.paste(index)
                Column {
                    width: row.width - 20
                    spacing: 2
                    KitText {
                        width: parent.width
                        text: row.dictation
                        size: 13.5
                        color: BrandPalette.ink
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    Row {
                        spacing: 6
                        KitText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: row.meta
                            size: 12
                            color: Kit.faded(BrandPalette.ink, 0.6)
                            maximumLineCount: 1
                        }
                        TranslateBadge {
                            objectName: "translatedBadge"
                            visible: row.translated
                            anchors.verticalCenter: parent.verticalCenter
                            text: sheet.model.badge
                            size: 10.5
                        }
                    }
                }
            }
        }
        Item {
            visible: !sheet.model.empty
            width: parent.width
            height: 5
            Rectangle {
                y: 4
                width: parent.width
                height: 1
                color: Kit.faded(BrandPalette.ink, 0.1)
            }
        }
        KitText {
            visible: !sheet.model.empty
            leftPadding: 10
            rightPadding: 10
            topPadding: 8
            bottomPadding: 4
            text: qsTrId("floatbar.recent.hint")
            size: 12
            color: Kit.faded(BrandPalette.ink, 0.6)
            maximumLineCount: 1
        }
    }
}
