import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// A small selectable chip of the walkthrough: its symbol and title on a rounded card, white, or
// tinted with the accent's outline when selected (the coach's colours when `study`). A button
// that reads as checked when selected, pressed by its action.
KitButton {
    id: chip

    property string symbol: ""
    property bool selected: false
    property bool study: false

    leftPadding: 12
    rightPadding: 12
    topPadding: 8
    bottomPadding: 8

    contentItem: Row {
        spacing: 7
        Symbol {
            visible: chip.symbol.length > 0
            anchors.verticalCenter: parent.verticalCenter
            name: chip.symbol
            size: 12
            color: Frame.ink
        }
        KitText {
            anchors.verticalCenter: parent.verticalCenter
            text: chip.text
            size: 14
            color: Frame.ink
        }
    }
    background: Rectangle {
        radius: 8
        color: !chip.selected ? OB.white : chip.study ? OB.studyTint : OB.greenTint
        border.width: chip.selected ? 1.5 : 1
        border.color: !chip.selected ? OB.chipLine : chip.study ? OB.study : Frame.accent
        FocusRing { visible: chip.visualFocus; radius: 8 }
    }

    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: selected
}
