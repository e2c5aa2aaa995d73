import QtQuick
import Voxquill.Kit
import Voxquill.Pill

// The bar's hide sheet: how long the bar stays away.
SheetSurface {
    id: sheet

    required property HideSheetModel model

    width: 200
    implicitHeight: column.implicitHeight + 16

    Column {
        id: column
        x: 8
        y: 8
        width: parent.width - 16
        spacing: 2

        KitText {
            leftPadding: 10
            rightPadding: 10
            topPadding: 2
            bottomPadding: 4
            text: qsTrId("floatbar.hide.heading")
            size: 12
            weight: Font.DemiBold
            color: Kit.faded(BrandPalette.ink, 0.6)
        }
        Repeater {
            model: sheet.model
            delegate: SheetRow {
                id: row
                required property int index
                required property string title
                objectName: "hideRow" + index
                width: column.width
                text: title
                onClicked: sheet.model.choose(index)
                KitText {
                    text: row.title
                    size: 13
                    color: BrandPalette.ink
                }
            }
        }
    }
}
