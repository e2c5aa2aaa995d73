import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// The walkthrough's split layout: on the left, on white, the back link while the run can go back,
// the screen's `content` and below it the primary button with an optional secondary link; on the
// right the `art` on sand. The help menu sits in the text column's bottom leading corner.
Item {
    id: split

    required property Onboarding flow
    default property alias content: body.data
    property alias art: artColumn.data
    property bool flat: false
    property string continueTitle: qsTrId("common.continue")
    property bool canContinue: true
    // No secondary link while empty.
    property string secondaryTitle: ""
    // The screen's Continue, which Return presses while it is enabled.
    readonly property Item continueButton: primary
    // The help menu in the text column's bottom corner; none without it.
    property HelpPillModel helpMenu: null

    // The primary button and the secondary link were pressed.
    signal continued
    signal secondary

    Rectangle {
        id: left
        width: Math.round(split.width * 0.45)
        height: split.height
        color: OB.white

        OBScroll {
            anchors { left: parent.left; right: parent.right; top: parent.top; bottom: buttons.top }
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
                    BackLink {
                        visible: split.flow.canGoBack
                        onClicked: split.flow.goBack()
                    }
                    Item { width: 1; height: 26; visible: split.flow.canGoBack }
                    Column {
                        id: body
                        width: parent.width
                        spacing: 0
                    }
                }
            }
        }

        Column {
            id: buttons
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            anchors { leftMargin: 56; rightMargin: 56; bottomMargin: 44 }
            spacing: 8
            SkipLink {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: split.flow.skippable && !split.canContinue
                onClicked: split.flow.advance()
            }
            OBButton {
                id: primary
                objectName: "continueButton"
                width: parent.width
                kind: "dark"
                wide: true
                text: split.continueTitle
                enabled: split.canContinue
                onClicked: split.continued()
            }
            PlainLink {
                objectName: "secondaryLink"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: split.secondaryTitle.length > 0
                topPadding: 6
                text: split.secondaryTitle
                size: 14
                weight: Font.DemiBold
                onClicked: split.secondary()
            }
        }
    }

    Loader {
        objectName: "helpPill"
        active: split.helpMenu !== null
        anchors { left: left.left; bottom: left.bottom; margins: 12 }
        sourceComponent: HelpPill { menu: split.helpMenu }
    }

    Rectangle {
        anchors { left: left.right; right: parent.right; top: parent.top; bottom: parent.bottom }
        color: OB.sand
        clip: true
        Item {
            id: artColumn
            anchors.fill: parent
        }
    }
}
