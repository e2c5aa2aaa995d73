import QtQuick
import QtQuick.Templates as T
import Voxquill.Kit
import Voxquill.Pill

// A round end of the recording capsule in a hands-free take: discard (a cross on a faint ink
// circle) or insert (a tick on a circle of the brand colour), deeper while hovered.
T.AbstractButton {
    id: control

    property string kind: "discard"
    readonly property bool insert: kind === "insert"

    implicitWidth: 34
    implicitHeight: 34
    focusPolicy: Qt.NoFocus
    hoverEnabled: true

    background: Rectangle {
        radius: width / 2
        color: control.insert
               ? Kit.faded(BrandPalette.primary, control.hovered ? 0.3 : BrandPalette.dark ? 0.24 : 0.16)
               : Kit.faded(BrandPalette.ink, control.hovered ? 0.17 : 0.1)
        Behavior on color {
            ColorAnimation { duration: 120 * Motion.pace; easing.type: Easing.OutCubic }
        }
    }
    contentItem: Symbol {
        name: control.insert ? "checkmark" : "xmark"
        size: 12.5
        font.weight: Font.Bold
        color: control.insert ? BrandPalette.primary : Kit.faded(BrandPalette.ink, 0.78)
    }

    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: control.clicked()
}
