import QtQuick
import QtQuick.Templates as T
import Voxquill.Kit
import Voxquill.Pill

// The quick settings' language drawer: chips of the common languages and of every other one
// chosen, numbered in the order chosen. A chip adds or removes its language; once three are
// chosen the others are dimmed, take no click, and a note says why.
Column {
    id: drawer

    required property LanguageDrawerModel model

    leftPadding: 10
    rightPadding: 10
    topPadding: 2
    bottomPadding: 8
    spacing: 6

    FlowLayout {
        width: drawer.width - 20
        spacing: 6
        Repeater {
            model: drawer.model
            delegate: T.AbstractButton {
                id: chip
                required property int index
                required property string name
                required property string number
                required property bool chosen
                required property bool dimmed
                objectName: "languageChip" + index
                implicitWidth: content.implicitWidth + 20
                implicitHeight: content.implicitHeight + 8
                focusPolicy: Qt.NoFocus
                hoverEnabled: !dimmed
                enabled: !dimmed
                opacity: dimmed ? 0.45 : 1
                text: name
                onClicked: drawer.model.toggle(index)
                background: Rectangle {
                    radius: height / 2
                    color: chip.chosen ? BrandPalette.page : Kit.faded(BrandPalette.ink, 0.06)
                    border.width: 1
                    border.color: chip.chosen ? Kit.faded(BrandPalette.primary, 0.35) : "transparent"
                }
                contentItem: Item {
                    implicitWidth: content.implicitWidth
                    implicitHeight: content.implicitHeight
                    Row {
                        id: content
                        x: 10
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 4
                        KitText {
                            visible: chip.chosen
                            anchors.verticalCenter: parent.verticalCenter
                            text: chip.number
                            size: 10
                            weight: Font.DemiBold
                            color: Kit.faded(BrandPalette.ink, 0.6)
                        }
                        KitText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: chip.name
                            size: 12.5
                            weight: chip.chosen ? Font.DemiBold : Font.Normal
                            color: BrandPalette.ink
                        }
                    }
                }
                Accessible.role: Accessible.Button
                Accessible.name: text
                Accessible.selected: chosen
                Accessible.onPressAction: chip.clicked()
            }
        }
    }
    KitText {
        objectName: "languageLimit"
        visible: drawer.model.full
        text: drawer.model.limitNote
        size: 11.5
        color: Kit.faded(BrandPalette.ink, 0.6)
    }
}
