import QtQuick
import Voxquill

// The translate-into-English switch: on, off, or at half strength when no other language than
// English is spoken (then it opens the spoken languages instead). Resting on it shows its card
// (TranslateHover's delays); the card stays while the pointer moves onto it.
TitlePill {
    id: chip

    required property TitleBarModel titleBar
    readonly property bool available: titleBar.translateAvailable
    readonly property bool on: titleBar.translateOn

    help: ""
    fill: on ? BrandPalette.inEnglishFill : Frame.glass2
    ink: on ? Frame.onDark : Frame.text2
    opacity: available ? 1 : 0.5
    Accessible.name: qsTrId("translate.a11y.name")
    Accessible.description: titleBar.translateHelp
    Accessible.checkable: true
    Accessible.checked: on
    onClicked: titleBar.toggleTranslate()

    Behavior on fill {
        ColorAnimation { duration: 150 * Motion.pace; easing.type: Easing.OutCubic }
    }

    TranslateHover {
        id: hover
        chipHover: chip.hovered
    }

    Symbol {
        anchors.verticalCenter: parent.verticalCenter
        name: "translate"
        size: 11.5
        font.weight: Font.DemiBold
        color: chip.on ? Frame.onDark : Frame.text3
    }
    KitText {
        text: chip.on ? qsTrId("translate.chip.on") : qsTrId("translate.chip.off")
        size: 12
        weight: chip.on ? Font.Medium : Font.Normal
        color: chip.ink
    }

    // The card, laid over the chip at its top trailing corner and 34 points down (a child of the
    // chip itself, not of its label row). Its words stand in for the translate tooltip's rich
    // card until that card comes with its own issue.
    Item {
        parent: chip
        objectName: "translateCard"
        x: chip.width - width
        y: 34
        width: Math.min(cardColumn.implicitWidth, 260) + 24
        height: cardColumn.implicitHeight + 20
        visible: opacity > 0
        opacity: hover.tooltipUp ? 1 : 0
        Behavior on opacity {
            NumberAnimation { duration: 150 * Motion.pace; easing.type: Easing.OutCubic }
        }

        HoverHandler {
            onHoveredChanged: hover.cardHover = hovered
        }
        SoftShadow {
            anchors.fill: parent
            radius: 10
            blur: 16
            offsetY: 6
            strength: 0.14
        }
        Rectangle {
            anchors.fill: parent
            radius: 10
            color: Frame.surface
            border.color: Frame.line
            border.width: 1
        }
        Column {
            id: cardColumn
            x: 12
            y: 10
            width: parent.width - 24
            spacing: 4
            Row {
                spacing: 6
                visible: !chip.available
                Symbol {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "translate"
                    size: 11.5
                    color: Frame.accent
                }
                KitText {
                    text: qsTrId("translate.tooltip.unavailable.title")
                    size: 12.5
                    weight: Font.DemiBold
                    color: Frame.ink
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
            KitText {
                objectName: "translateCardBody"
                width: Math.min(implicitWidth, 260)
                text: chip.titleBar.translateHelp
                size: 12
                color: Frame.text2
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
