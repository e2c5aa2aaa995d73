import QtQuick
import QtQuick.Templates as T
import Voxquill.Kit
import Voxquill.Pill

// The clickable row of every sheet and drawer of the bar: its content inset 10 across and 6 down,
// the whole rounded row (padding included) taking the click, a soft highlight while the pointer is
// over it. It never takes the keyboard (the editor keeps the caret); a screen reader presses it by
// its name.
T.AbstractButton {
    id: control

    // The row's content.
    default property alias content: holder.data
    property bool selected: false

    implicitWidth: holder.childrenRect.width + 20
    implicitHeight: holder.childrenRect.height + 12
    focusPolicy: Qt.NoFocus
    hoverEnabled: true
    leftPadding: 10
    rightPadding: 10
    topPadding: 6
    bottomPadding: 6

    background: Rectangle {
        radius: 9
        color: Kit.faded(BrandPalette.primary, control.hovered ? 0.08 : 0)
    }
    contentItem: Item {
        id: holder
        implicitWidth: childrenRect.width
        implicitHeight: childrenRect.height
    }

    Accessible.name: text
    Accessible.selected: selected
    Accessible.onPressAction: control.clicked()
}
