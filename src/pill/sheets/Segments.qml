import QtQuick
import QtQuick.Templates as T
import Voxquill.Kit
import Voxquill.Pill

// A segmented picker of the quick settings: equal segments on a soft capsule, the chosen one
// raised. A click chooses its segment (again, too, when it is chosen already); screen readers see
// buttons, the chosen one selected.
Rectangle {
    id: segments

    required property var titles
    required property int selected
    signal chosen(int index)

    implicitHeight: 28
    radius: height / 2
    color: Kit.faded(BrandPalette.ink, 0.07)

    Accessible.role: Accessible.Grouping

    Row {
        x: 2
        y: 2
        spacing: 2
        Repeater {
            model: segments.titles
            delegate: T.AbstractButton {
                id: segment
                required property int index
                required property string modelData
                objectName: "segment" + index
                readonly property bool isChosen: index === segments.selected
                width: (segments.width - 4 - 2 * (segments.titles.length - 1)) / segments.titles.length
                height: 24
                focusPolicy: Qt.NoFocus
                hoverEnabled: true
                text: modelData
                onClicked: segments.chosen(index)
                background: Rectangle {
                    radius: height / 2
                    color: segment.isChosen ? BrandPalette.page : "transparent"
                    border.width: segment.isChosen ? 1 : 0
                    border.color: Kit.faded(BrandPalette.ink, 0.12)
                    Behavior on color { ColorAnimation { duration: 150 * Motion.pace; easing.type: Easing.OutCubic } }
                }
                contentItem: KitText {
                    text: segment.modelData
                    size: 11.5
                    weight: segment.isChosen ? Font.DemiBold : Font.Medium
                    color: segment.isChosen ? BrandPalette.ink
                                            : Kit.faded(BrandPalette.valueIn("barInk", BrandPalette.dark), 0.85)
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    fontSizeMode: Text.HorizontalFit
                    minimumPointSize: 9
                    elide: Text.ElideRight
                    Accessible.ignored: true
                }
                Accessible.role: Accessible.Button
                Accessible.name: text
                Accessible.selected: isChosen
                Accessible.onPressAction: segment.clicked()
            }
        }
    }
}
