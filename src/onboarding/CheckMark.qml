import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// The walkthrough's 18-point check box (or round mark): ink with a white tick when selected,
// white with a grey edge otherwise, a paler edge when it cannot be ticked.
Rectangle {
    id: mark

    property bool selected: false
    property bool round: false
    property bool enabledLook: true

    implicitWidth: 18
    implicitHeight: 18
    radius: round ? 9 : 4
    color: selected ? Frame.ink : OB.white
    border.width: 1.5
    border.color: selected ? Frame.ink : enabledLook ? OB.markLine : OB.markLineDisabled
    Symbol {
        anchors.centerIn: parent
        visible: mark.selected
        name: "checkmark"
        size: mark.round ? 9 : 10
        font.weight: Font.Bold
        color: OB.white
    }
}
