import QtQuick
import Voxquill.Kit
import Voxquill.Pill
import Voxquill.Transforms

// The bar's transforms sheet: the four transforms of the selection with their taglines and first
// shortcut; a row runs that transform on the selection in the application in front, as its
// shortcut does.
SheetSurface {
    id: sheet

    required property TransformCards cards
    required property BarState bar

    // Each transform's symbol.
    readonly property var symbols: ({
        "proofread": "text.magnifyingglass",
        "polish": "sparkles",
        "prompt": "text.bubble",
        "nativize": "globe"
    })

    width: 372
    implicitHeight: column.implicitHeight + 24

    Column {
        id: column
        x: 14
        y: 12
        width: parent.width - 28
        spacing: 9

        KitText {
            text: qsTrId("floatbar.transforms.heading")
            size: 12
            weight: Font.DemiBold
            font.capitalization: Font.AllUppercase
            font.letterSpacing: 0.4
            color: Kit.faded(BrandPalette.ink, 0.6)
        }
        KitText {
            width: parent.width
            text: qsTrId("floatbar.transforms.hint")
            size: 12.5
            wrapMode: Text.Wrap
            color: Kit.faded(BrandPalette.ink, 0.6)
        }
        Column {
            x: -10
            width: parent.width + 20
            spacing: 0
            Repeater {
                model: sheet.cards
                delegate: SheetRow {
                    id: row
                    required property int index
                    required property string name
                    required property string title
                    required property string tagline
                    required property string firstKey
                    objectName: "transformRow" + index
                    width: parent.width
                    text: title
                    Accessible.description: tagline
                    onClicked: sheet.bar.barTransform(name)
                    Row {
                        width: row.width - 20
                        spacing: 10
                        Symbol {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 18
                            name: sheet.symbols[row.name]
                            size: 13
                            font.weight: Font.Medium
                            color: BrandPalette.valueIn("barInk", BrandPalette.dark)
                        }
                        Column {
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - 18 - 20 - keyText.width - chevron.width - 8
                            spacing: 1
                            KitText {
                                text: row.title
                                size: 13
                                weight: Font.Medium
                                color: BrandPalette.ink
                            }
                            KitText {
                                objectName: "tagline"
                                width: parent.width
                                text: row.tagline
                                size: 12
                                wrapMode: Text.Wrap
                                color: Kit.faded(BrandPalette.ink, 0.6)
                            }
                        }
                        KitText {
                            id: keyText
                            objectName: "transformKey"
                            anchors.verticalCenter: parent.verticalCenter
                            visible: row.firstKey.length > 0
                            width: visible ? implicitWidth + 8 : 0
                            horizontalAlignment: Text.AlignRight
                            text: row.firstKey
                            size: 12
                            color: Kit.faded(BrandPalette.ink, 0.6)
                            maximumLineCount: 1
                        }
                        Symbol {
                            id: chevron
                            anchors.verticalCenter: parent.verticalCenter
                            name: "chevron.right"
                            size: 11
                            font.weight: Font.DemiBold
                            color: Kit.faded(BrandPalette.ink, 0.35)
                        }
                    }
                }
            }
        }
    }
}
