import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Voxquill.Kit
import Voxquill.Hotkeys
import Voxquill.Transforms

// A transform's try-it sheet. On the left its title, first shortcut, what it does, and the try:
// the fixed sample, the button that sends it, and what came back. On the right the transform's
// shortcuts, the banners of a refused one, and the three steps of using it on a selection. The
// close button asks its holder to close it; the texts from the service are shown as plain text.
Item {
    id: sheet

    required property TransformSheetModel model

    signal closeRequested()

    width: Math.min(780, parent ? parent.width - 32 : 780)
    height: Math.max(Math.min(470, parent ? parent.height - 32 : 470), Math.min(530, parent ? parent.height - 32 : 530))

    SoftShadow {
        anchors.fill: parent
        radius: 14
        blur: 40
        offsetY: 30
        strength: 0.25
    }
    Rectangle {
        id: card
        anchors.fill: parent
        radius: 14
        color: Frame.surface
        clip: true
        // Clicks on the sheet stay on it and never reach the scrim.
        MouseArea { anchors.fill: parent }

        Row {
            anchors.fill: parent

            // The left column: the transform and its try.
            Item {
                width: 260
                height: parent.height
                ColumnLayout {
                    anchors { fill: parent; leftMargin: 24; rightMargin: 24; topMargin: 28; bottomMargin: 28 }
                    spacing: 14

                    KitText {
                        objectName: "sheetTitle"
                        Layout.fillWidth: true
                        text: sheet.model.title
                        serif: true
                        size: 30
                        wrapMode: Text.WordWrap
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    Rectangle {
                        objectName: "sheetKeyChip"
                        implicitWidth: chip.implicitWidth + 20
                        implicitHeight: chip.implicitHeight + 10
                        radius: 8
                        color: Frame.statFill
                        Row {
                            id: chip
                            anchors.centerIn: parent
                            spacing: 6
                            KeyCap {
                                objectName: "sheetKeyCap"
                                anchors.verticalCenter: parent.verticalCenter
                                visible: sheet.model.firstKey.length > 0
                                text: sheet.model.firstKey
                            }
                            KitText {
                                objectName: "sheetKeyText"
                                anchors.verticalCenter: parent.verticalCenter
                                text: sheet.model.firstKey.length > 0 ? qsTrId("transforms.toUse")
                                                                      : qsTrId("transforms.noKeyYet")
                                color: sheet.model.firstKey.length > 0 ? Frame.ink : Frame.muted
                                Accessible.role: Accessible.StaticText
                                Accessible.name: text
                            }
                        }
                    }
                    KitText {
                        Layout.fillWidth: true
                        text: sheet.model.blurb
                        wrapMode: Text.WordWrap
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: 1
                        color: Frame.hairline
                    }
                    Flickable {
                        id: example
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        contentHeight: exampleColumn.height
                        clip: true
                        boundsBehavior: Flickable.StopAtBounds
                        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
                        Column {
                            id: exampleColumn
                            width: example.width
                            spacing: 6
                            KitText {
                                text: qsTrId("transforms.example")
                                weight: Font.DemiBold
                                Accessible.role: Accessible.StaticText
                                Accessible.name: text
                            }
                            KitText {
                                objectName: "sheetSample"
                                width: parent.width
                                text: sheet.model.sample
                                size: 12.5
                                color: Frame.muted
                                lineHeight: 1.2
                                wrapMode: Text.WordWrap
                                Accessible.role: Accessible.StaticText
                                Accessible.name: text
                            }
                            Loader {
                                objectName: "sheetOutcome"
                                width: parent.width
                                active: sheet.model.outcome.length > 0
                                sourceComponent: Column {
                                    topPadding: 8
                                    spacing: 6
                                    KitText {
                                        objectName: "sheetOutcomeTitle"
                                        visible: sheet.model.outcome !== "failed"
                                        text: sheet.model.outcome === "rewritten" ? qsTrId("transforms.rewritten")
                                                                                  : qsTrId("transforms.clean")
                                        size: sheet.model.outcome === "rewritten" ? 13 : 12.5
                                        weight: sheet.model.outcome === "rewritten" ? Font.DemiBold : Font.Normal
                                        color: Frame.accent
                                        Accessible.role: Accessible.StaticText
                                        Accessible.name: text
                                    }
                                    TextEdit {
                                        objectName: "sheetOutcomeText"
                                        visible: sheet.model.outcome !== "clean"
                                        width: exampleColumn.width
                                        readOnly: true
                                        selectByMouse: sheet.model.outcome === "rewritten"
                                        textFormat: TextEdit.PlainText
                                        wrapMode: TextEdit.Wrap
                                        text: sheet.model.outcomeText
                                        font: Kit.systemFont(12.5, Font.Normal)
                                        color: sheet.model.outcome === "failed" ? Frame.danger : Frame.ink
                                        selectionColor: Frame.accentTint
                                        selectedTextColor: Frame.ink
                                        Accessible.role: Accessible.StaticText
                                        Accessible.name: text
                                    }
                                }
                            }
                        }
                    }
                    FrameButton {
                        objectName: "sheetTry"
                        Layout.fillWidth: true
                        kind: "dark"
                        text: sheet.model.tryLabel
                        enabled: !sheet.model.running
                        // The button goes disabled while the try runs: the keyboard stays on the
                        // sheet, so Escape still closes it.
                        onClicked: {
                            sheet.forceActiveFocus()
                            sheet.model.run()
                        }
                    }
                }
                Rectangle {
                    anchors { top: parent.top; bottom: parent.bottom; right: parent.right }
                    width: 1
                    color: Frame.hairline
                }
            }

            // The right column: the shortcuts and how the transform is used.
            Rectangle {
                width: parent.width - 260
                height: parent.height
                color: Frame.sheetSide
                Flickable {
                    id: side
                    anchors.fill: parent
                    contentHeight: sideColumn.height + 48
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    Column {
                        id: sideColumn
                        x: 24
                        y: 24
                        width: side.width - 48
                        spacing: 14

                        Item { width: 1; height: 20 }
                        WhiteGroup {
                            FrameRow {
                                title: qsTrId("transforms.shortcut")
                                trailing: ShortcutSlots {
                                    objectName: "sheetSlots"
                                    slots: sheet.model.slots
                                }
                            }
                        }
                        ErrorBanner {
                            objectName: "sheetConflict"
                            visible: message.length > 0
                            message: sheet.model.slots.conflict
                        }
                        ErrorBanner {
                            objectName: "sheetRejection"
                            visible: message.length > 0
                            message: sheet.model.rejection
                        }
                        KitText {
                            text: qsTrId("transforms.howTo")
                            weight: Font.DemiBold
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                        WhiteGroup {
                            Repeater {
                                model: sheet.model.steps
                                delegate: Column {
                                    required property int index
                                    required property string modelData
                                    width: parent.width
                                    FrameRowDivider { visible: index > 0 }
                                    Step {
                                        objectName: "sheetStep" + (index + 1)
                                        number: index + 1
                                        text: modelData
                                    }
                                }
                            }
                        }
                        KitText {
                            width: parent.width
                            text: qsTrId("transforms.nothingStored")
                            size: 12
                            color: Frame.muted
                            wrapMode: Text.WordWrap
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                    }
                }
            }
        }
    }
    ModalCloseButton {
        objectName: "sheetClose"
        anchors { right: parent.right; top: parent.top; margins: 14 }
        onClicked: sheet.closeRequested()
    }

    // A white box stacking its content, padded 16 at the sides and 4 above and below.
    component WhiteGroup: Rectangle {
        default property alias content: box.data
        width: parent ? parent.width : 0
        height: box.implicitHeight + 8
        radius: 12
        color: Frame.surface
        Column {
            id: box
            x: 16
            y: 4
            width: parent.width - 32
        }
    }

    // One numbered step: the number in a tinted circle, then its text.
    component Step: Item {
        id: step
        property int number
        property string text
        width: parent ? parent.width : 0
        implicitHeight: Math.max(20, words.implicitHeight) + 24
        Rectangle {
            id: disc
            y: 12
            width: 20
            height: 20
            radius: 10
            color: Frame.accentTint
            KitText {
                anchors.centerIn: parent
                text: step.number
                size: 11
                weight: Font.DemiBold
                color: Frame.accentText
                Accessible.ignored: true
            }
        }
        KitText {
            id: words
            anchors { left: disc.right; leftMargin: 10; right: parent.right }
            y: 12 + 1
            text: step.text
            wrapMode: Text.WordWrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
