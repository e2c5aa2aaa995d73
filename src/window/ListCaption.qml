import QtQuick
import Voxquill

// The small caption above a list, in capitals, with trailing controls.
Item {
    id: caption

    property string text
    default property alias trailing: trailingRow.data

    implicitHeight: Math.max(label.implicitHeight, trailingRow.implicitHeight) + 4 + 10

    Text {
        id: label
        y: 4
        // Capitals by the language-independent rules, whatever the interface language.
        text: caption.text.toUpperCase()
        textFormat: Text.PlainText
        font.family: Frame.nav.family
        font.pointSize: 11.5 * 0.75
        font.weight: Font.DemiBold
        font.letterSpacing: 0.7
        color: Frame.muted
    }
    Row {
        id: trailingRow
        anchors { right: parent.right; verticalCenter: label.verticalCenter }
        spacing: 8
    }
}
