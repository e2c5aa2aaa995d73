import QtQuick
import Voxquill.Kit
import Voxquill.Transforms

// A transform's shortcuts on its card: the first one's key cap, then "+N" for the further ones;
// with none, the dashed "no key" chip.
Item {
    id: keys

    property string firstKey
    property int moreKeys: 0
    property real bottomSpace: 0

    implicitWidth: firstKey.length > 0 ? bound.implicitWidth : none.implicitWidth
    implicitHeight: (firstKey.length > 0 ? bound.implicitHeight : none.implicitHeight) + bottomSpace

    Row {
        id: bound
        objectName: "transformKeyCaps"
        visible: keys.firstKey.length > 0
        spacing: 4
        KeyCap {
            anchors.verticalCenter: parent.verticalCenter
            text: keys.firstKey
        }
        KitText {
            objectName: "transformMoreKeys"
            anchors.verticalCenter: parent.verticalCenter
            visible: keys.moreKeys > 0
            text: "+" + keys.moreKeys
            size: 11
            color: Frame.muted
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    KitText {
        id: none
        objectName: "transformNoKey"
        visible: keys.firstKey.length === 0
        leftPadding: 7
        rightPadding: 7
        topPadding: 2
        bottomPadding: 2
        text: qsTrId("transforms.noKey")
        size: 11
        color: Frame.faint
        Accessible.role: Accessible.StaticText
        Accessible.name: text

        Canvas {
            anchors.fill: parent
            onWidthChanged: requestPaint()
            onHeightChanged: requestPaint()
            onPaint: {
                const ctx = getContext("2d")
                ctx.reset()
                ctx.strokeStyle = Frame.line
                ctx.lineWidth = 1
                ctx.setLineDash([3, 2])
                ctx.beginPath()
                ctx.roundedRect(0.5, 0.5, width - 1, height - 1, 4, 4)
                ctx.stroke()
            }
        }
    }
}
