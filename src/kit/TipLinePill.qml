import Voxquill.Kit
import QtQuick

// A coach tip in a capsule: the words as they were said (struck through), an arrow, and the
// better words; on one line, or on two when `stacked`. Each text stays on one line.
Item {
    id: pill

    property string before
    property string after
    property bool stacked: false

    implicitWidth: (stacked ? stack.implicitWidth : line.implicitWidth) + 32
    implicitHeight: (stacked ? stack.implicitHeight : line.implicitHeight) + 18

    SoftShadow {
        anchors.fill: capsule
        radius: capsule.radius
        blur: 10
        offsetY: 3
        strength: 0.08
    }
    Rectangle {
        id: capsule
        anchors.fill: parent
        radius: Math.min(height / 2, 24)
        color: OB.white
    }

    // Each part of the tip; the texts are set where they are placed (an inline component does not
    // see this file's ids).
    component Mark: KitText { text: "\u2726"; size: 13; color: OB.study; Accessible.ignored: true }
    component Before: KitText {
        size: 13
        font.strikeout: true
        color: Frame.faint
        maximumLineCount: 1
        elide: Text.ElideRight
    }
    component Arrow: Symbol { name: "arrow.right"; size: 10; font.weight: Font.DemiBold; color: Frame.muted }
    component After: KitText {
        size: 14
        weight: Font.DemiBold
        color: OB.study
        maximumLineCount: 1
        elide: Text.ElideRight
    }

    Row {
        id: line
        visible: !pill.stacked
        anchors.centerIn: parent
        spacing: 8
        Mark { anchors.verticalCenter: parent.verticalCenter }
        Before { objectName: "tipBefore"; text: pill.before; anchors.verticalCenter: parent.verticalCenter }
        Arrow { anchors.verticalCenter: parent.verticalCenter }
        After { objectName: "tipAfter"; text: pill.after; anchors.verticalCenter: parent.verticalCenter }
    }
    Column {
        id: stack
        visible: pill.stacked
        anchors.centerIn: parent
        spacing: 2
        Row {
            spacing: 6
            Mark { anchors.verticalCenter: parent.verticalCenter }
            Before { text: pill.before; anchors.verticalCenter: parent.verticalCenter }
            Arrow { anchors.verticalCenter: parent.verticalCenter }
        }
        After { text: pill.after }
    }
    Accessible.role: Accessible.StaticText
    Accessible.name: pill.before + " \u2192 " + pill.after
}
