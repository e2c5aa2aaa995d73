import Voxquill.Kit
import QtQuick

// The walkthrough's "skip": whoever places it moves the walkthrough on when it is clicked.
PlainLink {
    objectName: "skipLink"
    text: qsTrId("common.skip")
    size: 14
    color: Frame.muted
}
