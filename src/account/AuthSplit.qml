import Voxquill.Kit
import Voxquill.Account
import QtQuick

// The frame of every username-account screen: on the left the back row, the screen's content
// and the action button with what goes below it; on the right the art on sand.
Item {
    id: split

    // What the art column shows (a symbol drawn large).
    property string art: ""
    property bool hasBack: true
    property string action: ""
    property bool canAct: true
    property bool busy: false
    property bool flat: false
    default property alias content: body.data
    property alias below: belowSlot.data

    signal back
    signal act

    Rectangle {
        id: left
        width: Math.round(split.width * 0.45)
        height: split.height
        color: OB.white

        OBScroll {
            anchors { left: parent.left; right: parent.right; top: parent.top; bottom: actionArea.top }
            flat: split.flat
            alignment: Qt.AlignTop

            Item {
                implicitHeight: stack.implicitHeight + 44 + 16
                Column {
                    id: stack
                    x: 56
                    y: 44
                    width: parent.width - 112
                    spacing: 0
                    KitButton {
                        id: backRow
                        objectName: "authBack"
                        visible: split.hasBack
                        text: qsTrId("common.back")
                        implicitWidth: backLabel.implicitWidth
                        implicitHeight: backLabel.implicitHeight
                        contentItem: Row {
                            id: backLabel
                            spacing: 5
                            Symbol { name: "arrow.left"; size: 11; color: Frame.ink; anchors.verticalCenter: parent.verticalCenter }
                            KitText { text: backRow.text; size: 14; color: Frame.ink }
                        }
                        background: Item { FocusRing { visible: backRow.visualFocus; radius: 4 } }
                        LinkPointer {}
                        Accessible.role: Accessible.Button
                        Accessible.name: text
                        onClicked: split.back()
                    }
                    Item { width: 1; height: 26; visible: split.hasBack }
                    Column {
                        id: body
                        width: parent.width
                        spacing: 0
                    }
                }
            }
        }

        Column {
            id: actionArea
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            anchors { leftMargin: 56; rightMargin: 56; bottomMargin: 36 }
            spacing: 12
            OBButton {
                objectName: "authAction"
                width: parent.width
                kind: "dark"
                wide: true
                text: split.action
                enabled: split.canAct
                leading: split.busy ? busyMark : null
                onClicked: split.act()
                Component {
                    id: busyMark
                    Spinner { diameter: 12; color: OB.white }
                }
            }
            Item {
                id: belowSlot
                width: parent.width
                implicitHeight: childrenRect.height
                height: implicitHeight
            }
        }
    }

    Rectangle {
        objectName: "authArt"
        anchors { left: left.right; right: parent.right; top: parent.top; bottom: parent.bottom }
        color: OB.sand
        Symbol {
            anchors.centerIn: parent
            name: split.art
            size: 96
            color: OB.study
            Accessible.ignored: true
        }
    }

    // The return key presses the action, as the screen's default button.
    Keys.onReturnPressed: if (split.canAct) split.act()
    Keys.onEnterPressed: if (split.canAct) split.act()
}
