import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// A choice the person can tick: the mark, the title and its detail on a rounded card, green when
// selected (the coach's colours for a coach card, or the given tint). A check box for screen
// readers, pressed by its action.
KitButton {
    id: card

    property bool selected: false
    property bool round: false
    property bool study: false
    // The selected colours instead of green (transparent: none).
    property color tintFill: "transparent"
    property color tintStroke: "transparent"
    property string detail: ""

    readonly property bool tinted: tintFill.a > 0

    implicitHeight: row.implicitHeight + 26
    checkable: false

    contentItem: Item {
        Row {
            id: row
            x: 14
            y: 13
            width: parent.width - 28
            spacing: 14
            CheckMark {
                y: 1
                selected: card.selected
                round: card.round
            }
            Column {
                width: parent.width - 32
                spacing: 3
                KitText {
                    width: parent.width
                    text: card.text
                    size: 15
                    weight: Font.DemiBold
                    color: Frame.text2
                    wrapMode: Text.Wrap
                }
                KitText {
                    width: parent.width
                    visible: text.length > 0
                    text: card.detail
                    size: 13.5
                    color: Frame.text3
                    wrapMode: Text.Wrap
                }
            }
        }
    }
    background: Rectangle {
        radius: 11
        color: !card.selected ? OB.white : card.tinted ? card.tintFill : card.study ? OB.studyTint : OB.greenTint
        border.width: card.selected ? 1.5 : 1
        border.color: !card.selected ? OB.chipLine : card.tinted ? card.tintStroke : card.study ? OB.study : Frame.accent
        FocusRing { visible: card.visualFocus; radius: 11 }
    }

    Accessible.role: Accessible.CheckBox
    Accessible.name: text
    Accessible.description: detail
    Accessible.checkable: true
    Accessible.checked: selected
}
