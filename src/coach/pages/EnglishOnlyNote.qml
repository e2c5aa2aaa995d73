import QtQuick
import Voxquill.Kit
import Voxquill.Coach

// The note that the coach's report covers English only.
Row {
    spacing: 6
    Symbol {
        name: "globe"
        size: 10
        color: Frame.muted
        anchors.baseline: note.baseline
    }
    KitText {
        id: note
        width: Math.max(0, (parent.parent ? parent.parent.width : 400) - 16)
        text: qsTrId("report.englishOnly")
        size: 12
        color: Frame.muted
        wrapMode: Text.WordWrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
