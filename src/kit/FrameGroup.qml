import Voxquill.Kit
import QtQuick

// The rounded group box: its children stacked without spacing, inside `padding` (top, leading,
// bottom, trailing), as wide as it is given.
Rectangle {
    id: group

    default property alias content: column.data
    property real topPadding: 0
    property real leadingPadding: 0
    property real bottomPadding: 0
    property real trailingPadding: 0

    implicitWidth: column.implicitWidth + leadingPadding + trailingPadding
    implicitHeight: column.implicitHeight + topPadding + bottomPadding
    radius: 12
    color: Frame.groupFill
    Accessible.role: Accessible.Grouping

    Column {
        id: column
        x: group.leadingPadding
        y: group.topPadding
        width: group.width - group.leadingPadding - group.trailingPadding
        spacing: 0
    }
}
