import QtQuick
import Voxquill

// The translate-into-English switch: on, off, or at half strength when no other language than
// English is spoken (then it opens the spoken languages instead).
TitlePill {
    id: chip

    required property TitleBarModel titleBar
    readonly property bool available: titleBar.translateAvailable
    readonly property bool on: titleBar.translateOn

    help: titleBar.translateHelp
    fill: on ? BrandPalette.inEnglishFill : Frame.glass2
    ink: on ? Frame.onDark : Frame.text2
    opacity: available ? 1 : 0.5
    Accessible.name: titleBar.translateHelp
    Accessible.checkable: true
    Accessible.checked: on
    onClicked: titleBar.toggleTranslate()

    Behavior on fill {
        ColorAnimation { duration: 150; easing.type: Easing.OutCubic }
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
}
