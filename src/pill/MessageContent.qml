import QtQuick
import QtQuick.Templates as T
import Voxquill

// The message line in place of the recording capsule: the end cap or a gap, the severity glyph
// with the message (and under it the explanatory line of a two-line message), the action button,
// then the other end cap or the dismiss button. 34 points high, 52 with two lines. Its words are
// static text for screen readers; its buttons are named buttons they press.
Row {
    id: line

    required property PillState pill
    required property PillSurface surface

    readonly property bool twoLines: line.pill.messageDetail.length > 0
    readonly property bool showsDismiss: !surface.messageLeftCap && !surface.messageRightCap && surface.dismissible

    height: surface.messageLines < 2 ? 34 : 52
    spacing: 0

    // Leading: the discard cap, nothing beside the insert cap alone, or a 14-point gap.
    EndCapButton {
        objectName: "messageDiscard"
        visible: line.surface.messageLeftCap
        anchors.verticalCenter: parent.verticalCenter
        kind: "discard"
        text: qsTrId("pill.a11y.discard")
        onClicked: line.pill.cancel()
    }
    Item {
        width: line.surface.messageLeftCap ? 11 : line.surface.messageRightCap ? 0 : 14
        height: 1
    }

    Symbol {
        id: glyph
        objectName: "messageGlyph"
        anchors.verticalCenter: parent.verticalCenter
        visible: !line.twoLines
        width: 15
        name: line.surface.messageSymbol
        size: 13
        font.weight: Font.DemiBold
        color: line.surface.messageWarns ? BrandPalette.valueIn("pillWarning", BrandPalette.dark)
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
        text: line.pill.messageText
        size: 13
        weight: Font.Medium
        color: Kit.faded(BrandPalette.ink, 0.88)
        width: Math.min(implicitWidth, 300)
        elide: Text.ElideRight
        maximumLineCount: 1
        Accessible.role: Accessible.StaticText
        Accessible.name: text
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
                name: line.surface.messageSymbol
                size: 13
                font.weight: Font.DemiBold
                color: glyph.color
                horizontalAlignment: Text.AlignHCenter
            }
            KitText {
                id: firstText
                objectName: "messageTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: line.pill.messageText
                size: 13
                weight: Font.Medium
                color: Kit.faded(BrandPalette.ink, 0.88)
                width: Math.min(implicitWidth, 300)
                elide: Text.ElideRight
                maximumLineCount: 1
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        KitText {
            id: secondText
            objectName: "messageDetail"
            text: line.pill.messageDetail
            size: 12
            color: Kit.faded(BrandPalette.ink, 0.72)
            width: Math.min(implicitWidth, 300 + 23)
            elide: Text.ElideRight
            maximumLineCount: 1
            Accessible.role: Accessible.StaticText
            Accessible.name: text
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
        visible: line.surface.actionText.length > 0
        implicitWidth: actionLabel.implicitWidth + 24
        implicitHeight: 24
        focusPolicy: Qt.NoFocus
        hoverEnabled: true
        text: line.surface.actionText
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
        onClicked: line.pill.messageAction()
        Accessible.role: Accessible.Button
        Accessible.name: text
        Accessible.onPressAction: action.clicked()
    }

    // Trailing: the insert cap, nothing beside the discard cap alone, or the dismiss button and
    // the closing gap.
    Item {
        width: line.surface.messageRightCap ? 11 : line.showsDismiss ? 8 : 0
        height: 1
    }
    EndCapButton {
        objectName: "messageInsert"
        visible: line.surface.messageRightCap
        anchors.verticalCenter: parent.verticalCenter
        kind: "insert"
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
        onClicked: line.pill.dismissMessage()
        Accessible.role: Accessible.Button
        Accessible.name: text
        Accessible.onPressAction: dismiss.clicked()
    }
    Item {
        visible: !line.surface.messageLeftCap && !line.surface.messageRightCap
        width: line.showsDismiss && line.surface.messageLines < 2 ? 6 : 14
        height: 1
    }
}
