import QtQuick
import QtQuick.Templates as T
import Voxquill.Kit
import Voxquill.Pill

// The inline microphone picker: one row per microphone connected now, ticked only when it is the
// favourite in use, in a thin rounded frame. A row chooses its microphone, which becomes the first
// favourite. Given `previewMics` ({name, ticked} each) it shows those rows instead, and a click
// chooses nothing.
Item {
    id: picker

    // The live rows; none: the picker shows the preview rows, if any.
    property MicDrawerModel model: null
    property var previewMics: null

    readonly property bool preview: previewMics !== null && previewMics !== undefined

    implicitWidth: 260
    implicitHeight: rows.implicitHeight + 6

    Accessible.role: Accessible.List
    Accessible.name: qsTrId("pill.a11y.microphone")

    Rectangle {
        anchors.fill: parent
        radius: 9
        color: "transparent"
        border.width: 1
        border.color: Kit.faded(BrandPalette.ink, 0.1)
    }
    Column {
        id: rows
        x: 3
        y: 3
        width: picker.width - 6
        spacing: 1
        Repeater {
            model: picker.preview ? picker.previewMics : picker.model
            delegate: T.AbstractButton {
                id: row
                required property int index
                required property var model
                // Live rows carry roles; preview rows are plain objects.
                readonly property string name: picker.preview ? model.modelData.name : model.title
                readonly property bool ticked: picker.preview ? model.modelData.ticked : model.ticked
                objectName: "micPickerRow" + index
                width: rows.width
                height: 26
                focusPolicy: Qt.NoFocus
                hoverEnabled: true
                text: name
                onClicked: if (!picker.preview && picker.model) picker.model.choose(index)

                background: Rectangle {
                    radius: 7
                    color: row.ticked ? Kit.faded(BrandPalette.ink, 0.07) : "transparent"
                }
                contentItem: Item {
                    Row {
                        x: 8
                        width: parent.width - 16
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 8
                        Symbol {
                            objectName: "micPickerTick"
                            anchors.verticalCenter: parent.verticalCenter
                            width: 12
                            name: "checkmark"
                            size: 10
                            font.weight: Font.Bold
                            color: BrandPalette.ink
                            opacity: row.ticked ? 1 : 0
                        }
                        KitText {
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - 20
                            text: row.name
                            size: 12.5
                            color: row.ticked ? BrandPalette.ink : Kit.faded(BrandPalette.ink, 0.72)
                            elide: Text.ElideMiddle
                            maximumLineCount: 1
                        }
                    }
                }
                LinkPointer {}

                Accessible.role: Accessible.Button
                Accessible.name: name
                Accessible.checkable: true
                Accessible.checked: ticked
                Accessible.onPressAction: row.clicked()
            }
        }
    }
}
