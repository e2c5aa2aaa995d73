import QtQuick
import QtQuick.Templates as T
import Voxquill.Kit
import Voxquill.Pill

// A detail card's button: a capsule (the prominent one filled with the translate fill, the others
// tinted) or, compact in a tooltip, a bare link in the translate ink with an arrow.
T.AbstractButton {
    id: control

    property string title
    property bool prominent: false
    property bool compact: false

    readonly property bool filled: prominent && !compact
    readonly property color ink: filled ? Frame.onDark : BrandPalette.inEnglish

    implicitWidth: content.implicitWidth + (compact ? 0 : 24)
    implicitHeight: compact ? 20 : 26
    focusPolicy: Qt.NoFocus
    hoverEnabled: true
    text: title

    background: Rectangle {
        visible: !control.compact
        radius: height / 2
        color: control.prominent ? Kit.faded(BrandPalette.inEnglishFill, control.hovered ? 1 : 0.92)
                                 : Kit.faded(BrandPalette.ink, control.hovered ? 0.12 : 0.07)
    }
    contentItem: Item {
        Row {
            id: content
            anchors.centerIn: parent
            spacing: 4
            KitText {
                anchors.verticalCenter: parent.verticalCenter
                text: control.title
                size: control.compact ? 12 : 12.5
                weight: Font.DemiBold
                color: control.ink
            }
            Symbol {
                anchors.verticalCenter: parent.verticalCenter
                visible: !control.filled
                name: "arrow.right"
                size: 9
                font.weight: Font.Bold
                color: control.ink
            }
        }
    }

    LinkPointer {}

    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.onPressAction: control.clicked()
}
