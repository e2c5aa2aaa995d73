import QtQuick
import QtQuick.Templates as T
import Voxquill.Kit
import Voxquill.Pill

// The translate mode's round switch on the floating surface: the translate glyph, in the
// translate ink with a glow behind it and a dot under it while the mode is on, faded while no
// language but English is spoken (a press then opens the spoken languages instead). Screen
// readers read its tooltip's title as its name, the tooltip's words as its description and on or
// off as its checked state.
T.AbstractButton {
    id: control

    required property TranslateMode mode
    property bool onGlass: true
    readonly property bool on: mode.on

    implicitWidth: 34
    implicitHeight: 34
    focusPolicy: Qt.NoFocus
    hoverEnabled: true
    text: mode.accessibleName
    onClicked: mode.toggle()

    background: Rectangle {
        radius: width / 2
        color: control.onGlass ? BrandPalette.valueIn("pillButtonGlass", BrandPalette.dark) : "transparent"
        border.width: control.onGlass ? 1 : 0
        border.color: Kit.faded(BrandPalette.primary, 0.12)

        // The glow of a mode that is on.
        Rectangle {
            objectName: "translateGlow"
            anchors.fill: parent
            radius: width / 2
            opacity: control.on ? 1 : 0
            visible: opacity > 0
            color: "transparent"
            Repeater {
                // A radial fade drawn as rings: the software renderer has no shader gradients.
                model: 8
                Rectangle {
                    required property int index
                    readonly property real share: 1 - index / 8
                    anchors.centerIn: parent
                    width: parent.width * share
                    height: width
                    radius: width / 2
                    color: Kit.faded(BrandPalette.inEnglish, (BrandPalette.dark ? 0.42 : 0.28) / 8)
                }
            }
        }
    }
    contentItem: Item {
        Symbol {
            objectName: "translateGlyph"
            anchors.centerIn: parent
            name: "translate"
            size: 13
            font.weight: Font.DemiBold
            color: control.on ? BrandPalette.inEnglish : Kit.faded(BrandPalette.ink, 0.55)
            opacity: control.mode.available ? 1 : 0.4
        }
    }

    // The dot under the glyph of a mode that is on.
    Rectangle {
        objectName: "translateDot"
        x: (control.width - width) / 2
        y: 24.25
        width: 3.5
        height: 3.5
        radius: 1.75
        color: BrandPalette.inEnglish
        opacity: control.on ? 1 : 0
        visible: opacity > 0
    }

    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.description: mode.accessibleDescription
    Accessible.checkable: mode.available
    Accessible.checked: on
    Accessible.onPressAction: control.clicked()
}
