import Voxquill.Kit
import QtQuick

// One row of a list grouped by calendar day, as the delegate of a model with the day roles: the
// day's caption above its first row (18 points below the day before), and the day's box drawn a
// piece per row: only the first row shows the top corners and only the last the bottom ones. The
// row itself is the piece's content; a hairline follows every row but the day's last.
Column {
    id: piece

    required property string dayLabel
    required property bool firstOfDay
    required property bool lastOfDay
    required property bool firstDay
    // The caption of the list's first day, where it differs from the others' (null: the same).
    property Component firstCaption: null
    default property alias content: slot.data

    topPadding: firstOfDay && !firstDay ? 18 : 0

    Loader {
        active: piece.firstOfDay
        visible: active
        width: parent.width
        sourceComponent: piece.firstDay && piece.firstCaption ? piece.firstCaption : plainCaption
        Component {
            id: plainCaption
            ListCaption { text: piece.dayLabel }
        }
    }

    Item {
        width: parent.width
        height: slot.height + (piece.lastOfDay ? 0 : 1)
        clip: true
        Rectangle {
            x: 0
            y: piece.firstOfDay ? 0 : -20
            width: parent.width
            height: parent.height + (piece.firstOfDay ? 0 : 20) + (piece.lastOfDay ? 0 : 20)
            radius: 12
            color: Frame.surface
            border.color: Frame.rowLine
            border.width: 1
        }
        Item {
            id: slot
            width: parent.width
            height: childrenRect.height
        }
        ListHairline {
            objectName: "rowHairline"
            visible: !piece.lastOfDay
            y: slot.height
            width: parent.width
            inset: 0
        }
    }
}
