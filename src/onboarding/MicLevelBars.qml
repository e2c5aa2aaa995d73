import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// The microphone check's level bars: one capsule per level of the meter, oldest on the left,
// 8 + 28 × level high. A screen reader reads it as a progress bar whose value is the newest level.
LevelItem {
    id: bars

    // Absent: the bars rest.
    property MicMeter meter: null
    property bool flat: false
    readonly property real rest: 0.12

    implicitWidth: 14 * 8 + 13 * 6
    implicitHeight: 40
    name: qsTrId("onboarding.mic.level")
    value: meter ? meter.level : rest
    Accessible.role: Accessible.ProgressBar
    Accessible.name: name

    Row {
        anchors.centerIn: parent
        spacing: 6
        Repeater {
            model: 14
            Rectangle {
                required property int index
                objectName: "micBar" + index
                anchors.verticalCenter: parent.verticalCenter
                width: 8
                height: 8 + 28 * (bars.meter ? bars.meter.levels[index] : bars.rest)
                radius: 4
                color: Frame.accent
                Behavior on height {
                    enabled: !bars.flat
                    NumberAnimation { duration: 80 * Motion.pace; easing.type: Easing.OutQuad }
                }
            }
        }
    }
}
