import QtQuick
import QtQuick.Templates as T
import Voxquill.Kit
import Voxquill.Pill

// The celebration line on the surface: the check mark drawing itself in, then the sentence naming
// the words said in English, each word's first mention set semibold. The line pops in from a
// little smaller; the whole row is one button that opens the next card, named by its sentence.
T.AbstractButton {
    id: control

    required property CelebrationLine line
    // The surface's content now; false for a line leaving it, hidden from screen readers.
    property bool current: true
    readonly property CelebrationMotion motion: line.motion

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight
    focusPolicy: Qt.NoFocus
    hoverEnabled: true
    scale: motion.scale

    contentItem: Row {
        id: row
        spacing: 7

        Item {
            anchors.verticalCenter: parent.verticalCenter
            width: 14
            height: 14
            TickShape {
                objectName: "celebrationTick"
                anchors.centerIn: parent
                width: 11
                height: 8.5
                trim: control.motion.trim
                ink: BrandPalette.valueIn("celebrationInk", BrandPalette.dark)
            }
        }
        Row {
            objectName: "celebrationText"
            anchors.verticalCenter: parent.verticalCenter
            Accessible.role: Accessible.StaticText
            Accessible.name: control.line.sentence
            Accessible.ignored: !control.current
            Repeater {
                model: control.line.runs
                delegate: KitText {
                    required property string runText
                    required property bool emphasised
                    text: runText
                    size: 12.5
                    weight: emphasised ? Font.DemiBold : Font.Medium
                    color: BrandPalette.ink
                    Accessible.ignored: true
                }
            }
        }
    }

    LinkPointer {}

    onClicked: line.open()

    Accessible.role: Accessible.Button
    Accessible.name: line.sentence
    Accessible.onPressAction: control.clicked()
    Accessible.ignored: !control.current
}
