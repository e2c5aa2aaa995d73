import Voxquill.Kit
import Voxquill.Home
import QtQuick

// The first steps' progress in the window's bottom trailing corner; the pointer over it opens
// the list of steps, and a step not yet done leads to where it is done.
Column {
    id: chip

    required property HomeModel home
    property bool forceOpen: false
    readonly property GetStarted steps: home.getStarted
    readonly property bool hovering: hover.hovered

    visible: home.accountActive && steps.doneCount < steps.stepCount
    spacing: 8
    rightPadding: 16
    bottomPadding: 14

    HoverHandler { id: hover }

    Rectangle {
        id: popover
        objectName: "getStartedSteps"
        anchors.right: parent.right
        anchors.rightMargin: 16
        visible: chip.hovering || chip.forceOpen
        opacity: visible ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 120 * Motion.pace; easing.type: Easing.OutQuad } }
        width: 210
        height: stepColumn.implicitHeight + 20
        radius: 10
        color: Frame.surface

        Column {
            id: stepColumn
            x: 12
            y: 10
            width: parent.width - 24
            spacing: 7
            Repeater {
                model: [{ step: "dictate", key: "getStarted.dictate" },
                        { step: "openTip", key: "getStarted.openTip" },
                        { step: "handsFree", key: "getStarted.handsFree" }]
                delegate: KitButton {
                    id: stepButton
                    required property var modelData
                    readonly property bool done: chip.steps.doneCount >= 0 && chip.steps.isDoneNamed(modelData.step)
                    objectName: "step-" + modelData.step
                    width: stepColumn.width
                    enabled: !done
                    text: qsTrId(modelData.key)
                    implicitHeight: stepRow.implicitHeight
                    onClicked: chip.home.openStep(modelData.step)
                    contentItem: Row {
                        id: stepRow
                        spacing: 8
                        Item {
                            width: 14
                            height: 14
                            Rectangle {
                                anchors.fill: parent
                                radius: 7
                                visible: stepButton.done
                                color: Frame.accentTint
                                Symbol {
                                    anchors.centerIn: parent
                                    name: "checkmark"
                                    size: 7.5
                                    font.weight: Font.Bold
                                    color: Frame.accent
                                }
                            }
                            Rectangle {
                                anchors.fill: parent
                                anchors.margins: 0.75
                                radius: width / 2
                                visible: !stepButton.done
                                color: "transparent"
                                border.width: 1.5
                                border.color: Frame.stepRing
                            }
                        }
                        KitText {
                            text: stepButton.text
                            size: 12
                            color: stepButton.done ? Frame.muted : Frame.text2
                        }
                    }
                    LinkPointer {}
                    Accessible.role: Accessible.Button
                    Accessible.name: text
                    Accessible.checkable: true
                    Accessible.checked: done
                }
            }
        }
    }

    Rectangle {
        objectName: "getStartedChip"
        anchors.right: parent.right
        anchors.rightMargin: 16
        width: chipRow.implicitWidth + 24
        height: chipRow.implicitHeight + 14
        radius: height / 2
        color: Frame.stepChipFill

        Row {
            id: chipRow
            anchors.centerIn: parent
            spacing: 8
            KitText {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTrId("getStarted.title")
                size: 12
                weight: Font.Medium
                color: Frame.stepChipTitle
            }
            FrameMeter {
                anchors.verticalCenter: parent.verticalCenter
                width: 40
                height: 4
                fraction: chip.steps.doneCount / chip.steps.stepCount
            }
            KitText {
                objectName: "getStartedProgress"
                anchors.verticalCenter: parent.verticalCenter
                text: Texts.format("getStarted.progress %lld %lld", [chip.steps.doneCount, chip.steps.stepCount])
                size: 12
                color: Frame.ink
            }
        }
        Accessible.role: Accessible.StaticText
        Accessible.name: qsTrId("getStarted.title") + " "
            + Texts.format("getStarted.progress %lld %lld", [chip.steps.doneCount, chip.steps.stepCount])
    }
}
