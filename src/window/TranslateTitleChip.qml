import QtQuick
import Voxquill.Kit
import Voxquill.Pill
import Voxquill.Window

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
    // At half strength while unavailable: the pill itself, not the card laid over it.
    contentItem.opacity: available ? 1 : 0.5
    background.opacity: available ? 1 : 0.5
    Accessible.name: titleBar.translateHelp
    Accessible.description: titleBar.translateState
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
    // chip itself, not of its label row): the source language and whether translating is on, or
    // why it is unavailable with a button to the spoken languages.
    RichDetailCard {
        id: card
        parent: chip
        objectName: "translateCard"
        x: chip.width - width
        y: 34
        width: implicitWidth
        height: implicitHeight
        style: "tooltip"
        symbol: chip.titleBar.translateCardSymbol
        title: chip.titleBar.translateCardTitle
        detail: chip.titleBar.translateCardDetail
        buttons: chip.titleBar.translateCardButtons
        accent: chip.titleBar.translateCardAccent === "translate" ? BrandPalette.inEnglish : BrandPalette.ink
        onButtonPressed: index => chip.titleBar.pressTranslateCard(index)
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
            z: -1
            radius: 12
            blur: 14
            offsetY: 4
            strength: 0.1
        }
    }
}
