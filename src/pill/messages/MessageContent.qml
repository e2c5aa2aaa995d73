import QtQuick
import QtQuick.Templates as T
import Voxquill.Kit
import Voxquill.Pill

// The message line in place of the recording capsule: the end cap or a gap, the severity glyph
// with the message (and under it the explanatory line of a two-line message), the action button,
// then the other end cap or the dismiss button. 34 points high, 52 with two lines. Its words are
// static text for screen readers; its buttons are named buttons they press. Once it is no longer
// the surface's content it keeps the message it showed, hidden from screen readers, while it
// fades out.
Row {
    id: line

    required property PillState pill
    required property MessageState message
    required property PillSurface surface
    // The identity of the message it shows (the surface's content key).
    required property string key
    // The surface's content now; false for a line leaving it.
    property bool current: true

    // The message shown.
    readonly property var shown: held.value
    HeldValue {
        id: held
        key: line.key
        live: ({
            key: line.surface.contentKey,
            text: line.message.messageText,
            detail: line.message.messageDetail,
            lines: line.surface.messageLines,
            symbol: line.surface.messageSymbol,
            warns: line.surface.messageWarns,
            leftCap: line.surface.messageLeftCap,
            rightCap: line.surface.messageRightCap,
            dismissible: line.surface.dismissible,
            actionText: line.surface.actionText
        })
    }

    readonly property bool twoLines: shown.detail.length > 0
    readonly property bool showsDismiss: !shown.leftCap && !shown.rightCap && shown.dismissible

    height: shown.lines < 2 ? 34 : 52
    spacing: 0

    // Leading: the discard cap, nothing beside the insert cap alone, or a 14-point gap.
    EndCapButton {
        objectName: "messageDiscard"
        visible: line.shown.leftCap
        anchors.verticalCenter: parent.verticalCenter
        kind: "discard"
        Accessible.ignored: !line.current
        text: qsTrId("pill.a11y.discard")
        onClicked: line.pill.cancel()
    }
    Item {
        width: line.shown.leftCap ? 11 : line.shown.rightCap ? 0 : 14
        height: 1
    }

    Symbol {
        id: glyph
        objectName: "messageGlyph"
        anchors.verticalCenter: parent.verticalCenter
        visible: !line.twoLines
        width: 15
        name: line.shown.symbol
        size: 13
        font.weight: Font.DemiBold
        color: line.shown.warns ? BrandPalette.valueIn("pillWarning", BrandPalette.dark)
                                         : Kit.faded(BrandPalette.ink, 0.45)
        horizontalAlignment: Text.AlignHCenter
    }
    Item {
        visible: !line.twoLines
        width: 8
        height: 1
    }
    KitText {
        objectName: "messageText"
        visible: !line.twoLines
        anchors.verticalCenter: parent.verticalCenter
        text: line.shown.text
        size: 13
        weight: Font.Medium
        color: Kit.faded(BrandPalette.ink, 0.88)
        width: Math.min(implicitWidth, 300)
        elide: Text.ElideRight
        maximumLineCount: 1
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Accessible.ignored: !line.current
    }

    // The two-line form: the glyph and the message, and under them the explanatory line.
    Column {
        objectName: "messageBlock"
        visible: line.twoLines
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        width: Math.min(Math.max(firstText.implicitWidth, secondText.implicitWidth), 300) + 23
        Row {
            spacing: 8
            Symbol {
                anchors.verticalCenter: parent.verticalCenter
                width: 15
                name: line.shown.symbol
                size: 13
                font.weight: Font.DemiBold
                color: glyph.color
                horizontalAlignment: Text.AlignHCenter
            }
            KitText {
                id: firstText
                objectName: "messageTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: line.shown.text
                size: 13
                weight: Font.Medium
                color: Kit.faded(BrandPalette.ink, 0.88)
                width: Math.min(implicitWidth, 300)
                elide: Text.ElideRight
                maximumLineCount: 1
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                Accessible.ignored: !line.current
            }
        }
        KitText {
            id: secondText
            objectName: "messageDetail"
            text: line.shown.detail
            size: 12
            color: Kit.faded(BrandPalette.ink, 0.72)
            width: Math.min(implicitWidth, 300 + 23)
            elide: Text.ElideRight
            maximumLineCount: 1
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: !line.current
        }
    }

    // The action: a capsule in the translate fill, after a 12-point gap.
    Item {
        visible: action.visible
        width: 12
        height: 1
    }
    T.AbstractButton {
        id: action
        objectName: "messageAction"
        anchors.verticalCenter: parent.verticalCenter
        visible: line.shown.actionText.length > 0
        implicitWidth: actionLabel.implicitWidth + 24
        implicitHeight: 24
        focusPolicy: Qt.NoFocus
        hoverEnabled: true
        text: line.shown.actionText
        background: Rectangle {
            radius: height / 2
            color: BrandPalette.inEnglishFill
            opacity: action.pressed ? 0.85 : 1
        }
        contentItem: KitText {
            id: actionLabel
            text: action.text
            size: 12
            weight: Font.DemiBold
            color: Frame.onDark
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        onClicked: line.message.messageAction()
        Accessible.role: Accessible.Button
        Accessible.name: text
        Accessible.ignored: !line.current
        Accessible.onPressAction: action.clicked()
    }

    // Trailing: the insert cap, nothing beside the discard cap alone, or the dismiss button and
    // the closing gap.
    Item {
        width: line.shown.rightCap ? 11 : line.showsDismiss ? 8 : 0
        height: 1
    }
    EndCapButton {
        objectName: "messageInsert"
        visible: line.shown.rightCap
        anchors.verticalCenter: parent.verticalCenter
        kind: "insert"
        Accessible.ignored: !line.current
        text: qsTrId("pill.a11y.insert")
        onClicked: line.pill.confirm()
    }
    T.AbstractButton {
        id: dismiss
        objectName: "messageDismiss"
        anchors.verticalCenter: parent.verticalCenter
        visible: line.showsDismiss
        implicitWidth: 22
        implicitHeight: 22
        focusPolicy: Qt.NoFocus
        hoverEnabled: true
        text: qsTrId("pill.tip.dismiss.help")
        background: Rectangle {
            radius: width / 2
            color: Kit.faded(BrandPalette.ink, dismiss.hovered ? 0.12 : 0.07)
        }
        contentItem: Symbol {
            name: "xmark"
            size: 9.5
            font.weight: Font.Bold
            color: Kit.faded(BrandPalette.ink, 0.72)
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        onClicked: line.message.dismissMessage()
        Accessible.role: Accessible.Button
        Accessible.name: text
        Accessible.ignored: !line.current
        Accessible.onPressAction: dismiss.clicked()
    }
    Item {
        visible: !line.shown.leftCap && !line.shown.rightCap
        width: line.showsDismiss && line.shown.lines < 2 ? 6 : 14
        height: 1
    }
}
