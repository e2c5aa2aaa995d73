import QtQuick
import Voxquill.Kit
import Voxquill.Pill

// A small explanation card: a header (symbol and title in the accent), a body, the inline
// microphone picker when asked for, and a row of buttons, framed by its style: "card" (300 wide,
// radius 16), "tooltip" (at most 248 wide, radius 12, compact buttons) or "bare" (no frame: its
// host supplies one). Its words are static text for screen readers; each button is a named button
// they press.
Item {
    id: card

    property string symbol
    property string title
    property string detail
    property var buttons: []
    // "microphonePicker": the inline microphone picker under the body.
    property string control
    // The picker's live rows, or its preview rows ({name, ticked} each).
    property MicDrawerModel picker: null
    property var previewMics: null
    property string style: "card"
    property color accent: BrandPalette.ink

    signal buttonPressed(int index)

    readonly property bool tooltip: style === "tooltip"
    readonly property bool bare: style === "bare"
    readonly property real padX: bare ? 0 : tooltip ? 12 : 16
    readonly property real padY: bare ? 0 : tooltip ? 9 : 14
    // The widest the content may be; the card style is always this wide.
    readonly property real contentMax: bare ? Math.max(width, 1) : (tooltip ? 248 : 300) - 2 * padX

    implicitWidth: style === "card" ? 300 : Math.min(stack.implicitWidth, contentMax) + 2 * padX
    implicitHeight: stack.implicitHeight + 2 * padY

    Rectangle {
        anchors.fill: parent
        visible: !card.bare
        radius: card.tooltip ? 12 : 16
        color: BrandPalette.valueIn("pillGlass", BrandPalette.dark)
        border.width: 1
        border.color: Kit.faded(BrandPalette.primary, 0.12)
    }

    Column {
        id: stack
        x: card.padX
        y: card.padY
        width: card.width - 2 * card.padX
        spacing: card.tooltip ? 4 : 8

        Row {
            objectName: "cardHeader"
            visible: card.symbol.length > 0 || card.title.length > 0
            spacing: 7
            Symbol {
                visible: card.symbol.length > 0
                name: card.symbol
                size: card.tooltip ? 12 : 13
                font.weight: Font.DemiBold
                color: card.accent
                anchors.baseline: titleText.baseline
            }
            KitText {
                id: titleText
                objectName: "cardTitle"
                visible: text.length > 0
                text: card.title
                size: card.tooltip ? 13 : 14
                weight: Font.DemiBold
                color: card.accent
                wrapMode: Text.Wrap
                width: Math.min(implicitWidth, card.contentMax - (card.symbol.length > 0 ? 7 + 16 : 0))
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        KitText {
            objectName: "cardDetail"
            visible: text.length > 0
            text: card.detail
            size: card.tooltip ? 12 : card.bare ? 14 : 13
            color: Kit.faded(BrandPalette.ink, 0.72)
            wrapMode: Text.Wrap
            width: Math.min(implicitWidth, card.contentMax)
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Item {
            visible: card.control === "microphonePicker" && (card.picker !== null || card.previewMics !== null)
            width: stack.width
            height: cardPicker.implicitHeight + 2
            MicPickerInline {
                id: cardPicker
                objectName: "cardMicPicker"
                y: 2
                width: parent.width
                readonly property bool asked: card.control === "microphonePicker"
                model: asked ? card.picker : null
                previewMics: asked ? card.previewMics : null
            }
        }
        Row {
            objectName: "cardButtons"
            visible: card.buttons.length > 0
            spacing: 8
            topPadding: 2
            Repeater {
                model: card.buttons
                delegate: DetailButton {
                    required property int index
                    required property string modelData
                    objectName: "cardButton" + index
                    title: modelData
                    prominent: index === 0
                    compact: card.tooltip
                    onClicked: card.buttonPressed(index)
                }
            }
        }
    }
}
