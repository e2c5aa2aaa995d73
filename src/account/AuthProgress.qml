import Voxquill.Kit
import Voxquill.Account
import QtQuick

// How far the recovery has come: three bars, the first `done` of them filled.
Item {
    id: progress

    property int done: 0

    implicitWidth: bars.implicitWidth
    implicitHeight: bars.implicitHeight + 20
    Row {
        id: bars
        spacing: 6
        Repeater {
            model: 3
            Rectangle {
                required property int index
                objectName: "progressBar" + index
                width: 38
                height: 3
                radius: 1.5
                color: index < progress.done ? Frame.ink : OB.hairline
            }
        }
    }
    Accessible.role: Accessible.ProgressBar
    Accessible.name: Texts.format("account.recover.progress %lld", [progress.done])
}
