import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// The "while dictating" step: a drawn desktop with a sample window and a live pill of the
// demonstration's own, stage chips naming what the pill shows and a line explaining it. The
// stages move on by themselves until the person clicks a chip or holds the dictate key.
CardScreen {
    id: screen

    required property OnboardingBar demos
    readonly property DictatingDemo demo: demos.dictating
    readonly property var titles: ({
        talking: qsTrId("onboarding.dictating.talking"),
        transcribing: qsTrId("onboarding.dictating.transcribing"),
        landed: qsTrId("onboarding.dictating.landed"),
        tip: qsTrId("onboarding.dictating.tip")
    })

    continueButton: next
    Component.onCompleted: demos.showDictating(flat)
    Component.onDestruction: demos.hideDictating()

    CardHeading {
        anchors.horizontalCenter: parent.horizontalCenter
        key: "onboarding.dictating.title"
        subtitle: qsTrId("onboarding.dictating.subtitle")
    }
    DrawnDesktop {
        objectName: "dictatingDesktop"
        anchors.horizontalCenter: parent.horizontalCenter
        width: 600
        height: 280
        fieldText: screen.demo ? screen.demo.fieldText : ""
        Loader {
            active: screen.demo !== null
            width: 600
            height: 190
            anchors.bottom: parent.bottom
            sourceComponent: DemoPill {
                pill: screen.demo.pill
                translate: screen.demo.translate
                flat: screen.flat
                // The pill here only shows: it takes no pointer.
                MouseArea {
                    anchors.fill: parent
                    hoverEnabled: true
                    acceptedButtons: Qt.AllButtons
                }
            }
        }
    }
    Item {
        width: 1
        height: 14
    }
    Row {
        objectName: "stageChips"
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 8
        Repeater {
            model: screen.demo ? screen.demo.stages : []
            KitButton {
                id: chip
                required property string modelData
                required property int index
                readonly property bool selected: screen.demo !== null && screen.demo.stage === modelData
                objectName: "chip-" + modelData
                text: screen.titles[modelData]
                leftPadding: 10
                rightPadding: 10
                topPadding: 6
                bottomPadding: 6
                onClicked: screen.demo.pick(modelData)
                contentItem: Row {
                    spacing: 6
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 18
                        height: 18
                        radius: 9
                        color: chip.selected ? Frame.ink : OB.well
                        KitText {
                            anchors.centerIn: parent
                            text: chip.index + 1
                            size: 11.5
                            weight: Font.Bold
                            color: chip.selected ? OB.white : Frame.muted
                        }
                    }
                    KitText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: chip.text
                        size: 13
                        weight: Font.DemiBold
                        color: chip.selected ? Frame.ink : Frame.muted
                    }
                }
                background: Rectangle {
                    radius: height / 2
                    color: chip.selected ? OB.white : "transparent"
                    border.width: 1
                    border.color: chip.selected ? OB.chipLine : "transparent"
                    FocusRing { visible: chip.visualFocus; radius: height / 2 }
                }
                LinkPointer {}
                Accessible.role: Accessible.RadioButton
                Accessible.name: text
                Accessible.checkable: true
                Accessible.checked: selected
            }
        }
    }
    Item {
        width: 1
        height: 8
    }
    KitText {
        objectName: "stageDetail"
        anchors.horizontalCenter: parent.horizontalCenter
        width: 520
        height: 44
        text: screen.demo ? screen.demo.detail : ""
        size: 14
        color: Frame.text3
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignTop
        wrapMode: Text.Wrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Item {
        width: 1
        height: 6
    }
    ContinueButton {
        id: next
        anchors.horizontalCenter: parent.horizontalCenter
        onClicked: screen.flow.advance()
    }
}
