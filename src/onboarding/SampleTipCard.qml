import Voxquill
import QtQuick

// The full coach card as a static preview of the sample tip: what was said struck through, the
// better words under it. Never a tip of the person's own takes.
Rectangle {
    implicitWidth: 240
    implicitHeight: column.implicitHeight + 24
    radius: 12
    color: OB.white
    border.color: OB.hairline
    border.width: 1
    Column {
        id: column
        x: 12
        y: 12
        width: parent.width - 24
        spacing: 6
        CapsLabel {
            width: parent.width
            caption: qsTrId("onboarding.format.said")
        }
        KitText {
            width: parent.width
            text: qsTrId("onboarding.sample.tipBefore")
            font: {
                const f = Kit.systemFont(13)
                f.strikeout = true
                return f
            }
            color: Frame.text3
            elide: Text.ElideRight
        }
        KitText {
            width: parent.width
            text: qsTrId("onboarding.sample.tipAfter")
            size: 15
            weight: Font.DemiBold
            color: OB.study
            elide: Text.ElideRight
        }
    }
}
