import QtQuick
import QtQuick.Templates as T
import Voxquill.Kit
import Voxquill.Pill

// The open bar's row: the mark (or the status seat, left empty here) and the six buttons, each at
// its seat's rect, the hovered one swollen, the one whose sheet is open lit, translate glowing
// while it is on. Everything it shows comes from the seats model; a click performs the seat's
// action there.
Item {
    id: row

    required property FloatBarSeats seats
    // Buttons whose right edge passes this x (in the row's coordinates) fade out over 10 points;
    // the status row reveals them one by one as the surface widens.
    property real revealEdge: Number.POSITIVE_INFINITY

    readonly property color ink: BrandPalette.valueIn("barInk", BrandPalette.dark)
    // The bar's glide: a cubic curve (0.45, 0) (0.25, 1) over 0.26 s.
    readonly property var glide: [0.45, 0, 0.25, 1, 1, 1]

    implicitWidth: seats ? seats.rowWidth : 0
    implicitHeight: 36

    // The seats' capsules are lighter on a dark bar.
    Binding {
        target: row.seats
        property: "dark"
        value: BrandPalette.dark
        when: row.seats !== null
    }

    Repeater {
        model: row.seats
        delegate: T.AbstractButton {
            id: seat
            required property int seat
            required property string caption
            required property rect rect
            required property string symbol
            required property real iconSize
            required property bool active
            required property real fill
            required property real capsuleScale
            required property bool translateOn
            required property real iconOpacity
            required property bool mark
            required property bool status

            objectName: "barSeat" + seat.seat
            x: seat.rect.x
            y: seat.rect.y
            width: seat.rect.width
            height: seat.rect.height
            visible: !seat.status && opacity > 0
            enabled: !seat.status
            opacity: Math.max(0, Math.min(1, (row.revealEdge - seat.rect.x - seat.rect.width) / 10 + 1))
            focusPolicy: Qt.NoFocus
            hoverEnabled: true
            text: seat.caption
            onClicked: row.seats.tap(seat.seat)

            background: Item {
                Rectangle {
                    objectName: "capsule"
                    anchors.fill: parent
                    radius: height / 2
                    color: Kit.faded(Frame.surface, seat.fill)
                    scale: seat.capsuleScale
                    Behavior on scale {
                        NumberAnimation { duration: 260 * Motion.pace; easing.type: Easing.BezierSpline; easing.bezierCurve: row.glide }
                    }
                    Behavior on color {
                        ColorAnimation { duration: 260 * Motion.pace; easing.type: Easing.BezierSpline; easing.bezierCurve: row.glide }
                    }
                }
                // Translation on: a soft glow behind the icon and a dot under it.
                Rectangle {
                    objectName: "translateGlow"
                    anchors.centerIn: parent
                    width: 28
                    height: 28
                    radius: 14
                    color: Kit.faded(BrandPalette.inEnglish, 0.18)
                    opacity: seat.translateOn ? 1 : 0
                    Behavior on opacity { NumberAnimation { duration: 150 * Motion.pace; easing.type: Easing.OutQuad } }
                }
                Rectangle {
                    objectName: "translateDot"
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 2
                    width: 4
                    height: 4
                    radius: 2
                    color: BrandPalette.inEnglish
                    opacity: seat.translateOn ? 1 : 0
                    Behavior on opacity { NumberAnimation { duration: 150 * Motion.pace; easing.type: Easing.OutQuad } }
                }
            }
            contentItem: Item {
                Symbol {
                    anchors.centerIn: parent
                    visible: !seat.mark
                    name: seat.symbol
                    size: seat.iconSize
                    color: seat.translateOn ? BrandPalette.inEnglish : row.ink
                    opacity: seat.iconOpacity
                    Behavior on color { ColorAnimation { duration: 150 * Motion.pace; easing.type: Easing.OutQuad } }
                }
                EngravedMark {
                    anchors.centerIn: parent
                    visible: seat.mark
                }
            }

            HoverHandler { cursorShape: Qt.PointingHandCursor }

            // A row that takes no clicks (the resting mark, a status row still morphing) offers
            // screen readers no buttons either.
            Accessible.ignored: !seat.enabled
            Accessible.role: Accessible.Button
            Accessible.name: seat.caption
            Accessible.onPressAction: seat.clicked()
        }
    }
}
