import QtQuick
import QtQuick.Templates as T
import Voxquill.Kit
import Voxquill.Pill

// Where the bar rests, as three small screens (left, center, right) with the bar's mark at its
// place; the chosen one ringed. The regular size draws them full size with a caption under each,
// the compact one (the bar's own sheet) smaller and bare. It only reports a choice: the host
// stores it.
Row {
    id: picker

    required property string selection
    // "regular" or "compact".
    property string size: "compact"
    // The selection ring's and the bar mark's colour.
    property color accent: BrandPalette.primary
    readonly property bool regular: size === "regular"
    // The drawing's unit.
    readonly property real unit: regular ? 1.0 : 0.55
    signal chosen(string anchor)

    spacing: regular ? 8 : 6
    Accessible.role: Accessible.Grouping
    Accessible.name: qsTrId("barPosition.label")

    Repeater {
        model: [
            { anchor: "left", name: qsTrId("barPosition.bottomLeft"), caption: qsTrId("barPosition.left"), share: 0.25 },
            { anchor: "center", name: qsTrId("barPosition.bottomCenter"), caption: qsTrId("barPosition.center"), share: 0.5 },
            { anchor: "right", name: qsTrId("barPosition.bottomRight"), caption: qsTrId("barPosition.right"), share: 0.75 }
        ]
        delegate: T.AbstractButton {
            id: option
            required property var modelData
            readonly property bool isSelected: modelData.anchor === picker.selection
            objectName: "position-" + modelData.anchor
            width: 84 * picker.unit + 8
            height: 56 * picker.unit + 8 + (picker.regular ? 4 + caption.implicitHeight : 0)
            focusPolicy: Qt.NoFocus
            hoverEnabled: true
            text: modelData.name
            onClicked: if (!isSelected) picker.chosen(modelData.anchor)

            background: Item {
                // The ring, always laid out so that choosing moves nothing.
                Rectangle {
                    width: 84 * picker.unit + 8
                    height: 56 * picker.unit + 8
                    radius: 5 * picker.unit + 2
                    color: "transparent"
                    border.width: 2
                    border.color: picker.accent
                    opacity: option.isSelected ? 1 : 0
                }
                // The bezel and the screen with its menu strip, dock and the bar's mark.
                Rectangle {
                    x: 4
                    y: 4
                    width: 84 * picker.unit
                    height: 56 * picker.unit
                    radius: 5 * picker.unit
                    color: Kit.faded(BrandPalette.ink, 0.85)
                    Rectangle {
                        id: screen
                        x: 3 * picker.unit
                        y: 3 * picker.unit
                        width: parent.width - 6 * picker.unit
                        height: parent.height - 6 * picker.unit
                        radius: 2 * picker.unit
                        color: BrandPalette.page
                        clip: true
                        Rectangle {
                            width: parent.width
                            height: 4 * picker.unit
                            color: Kit.faded(BrandPalette.ink, 0.12)
                        }
                        Rectangle {
                            width: 31.5 * picker.unit
                            height: 7.5 * picker.unit
                            x: (parent.width - width) / 2
                            y: parent.height - height - 2 * picker.unit
                            radius: 3 * picker.unit
                            color: Kit.faded(BrandPalette.ink, 0.15)
                        }
                        Rectangle {
                            width: 18 * picker.unit
                            height: 4.5 * picker.unit
                            radius: height / 2
                            x: screen.width * option.modelData.share - width / 2
                            y: screen.height - 14.25 * picker.unit - height / 2
                            color: picker.accent
                        }
                    }
                }
                KitText {
                    id: caption
                    visible: picker.regular
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 56 * picker.unit + 8
                    text: option.modelData.caption
                    size: 11.5
                    weight: option.isSelected ? Font.DemiBold : Font.Normal
                    color: option.isSelected ? Frame.ink : Frame.text2
                    Accessible.ignored: true
                }
            }
            Accessible.role: Accessible.Button
            Accessible.name: text
            Accessible.selected: isSelected
            Accessible.onPressAction: option.clicked()
        }
    }
}
