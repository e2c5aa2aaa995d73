import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// The drawn application of a first door, with the door's sample text already typed at a still
// caret: a messages thread, a new mail, an AI chat, a dark code editor, notes or a document. A
// pure drawing of `door`.
DrawnWindow {
    id: app

    property string door: "email"

    title: door === "message" ? Scenes.friendName
         : door === "email" ? qsTrId("onboarding.app.newMessage")
         : door === "ai" ? qsTrId("onboarding.door.scene.newChat")
         : door === "cursor" ? "upload.ts"
         : door === "note" ? qsTrId("onboarding.door.scene.notes")
         : qsTrId("onboarding.app.launchPlan")
    titleBar: door === "ai" ? OB.white : door === "cursor" ? OB.editorBar : OB.titlebar
    titleColor: door === "cursor" ? OB.editorText : Frame.ink
    centeredTitle: door !== "note"

    Loader {
        width: app.width
        height: app.height - 30
        sourceComponent: app.door === "message" ? message : app.door === "email" ? mail
                       : app.door === "ai" ? chat : app.door === "cursor" ? editor
                       : app.door === "note" ? notes : page
    }

    // A placeholder line of text.
    component Bar: Rectangle {
        height: 7
        radius: 3
        color: OB.well
    }
    // A labelled line of a mail header over a hairline.
    component Field: Item {
        id: field
        property string label
        property string value
        width: parent ? parent.width : 0
        height: fieldRow.implicitHeight + 12
        Row {
            id: fieldRow
            y: 6
            spacing: 6
            KitText {
                text: field.label
                size: 12
                color: Frame.faint
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            KitText {
                text: field.value
                size: 12
                color: Frame.ink
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: OB.hairline
        }
    }

    Component {
        id: message
        Item {
            Column {
                x: 12
                y: 12
                width: parent.width - 24
                spacing: 8
                Rectangle {
                    width: friendText.implicitWidth + 22
                    height: friendText.implicitHeight + 14
                    radius: 14
                    color: OB.bubbleGrey
                    KitText {
                        id: friendText
                        anchors.centerIn: parent
                        text: qsTrId("onboarding.door.scene.friendAsks")
                        size: 13
                        color: Frame.ink
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
                Rectangle {
                    anchors.right: parent.right
                    width: Math.min(parent.width - 40, mine.implicitWidth + 22)
                    height: mine.height + 14
                    radius: 14
                    color: OB.messageBlue
                    DoorTypedText {
                        door: app.door
                        id: mine
                        x: 11
                        y: 7
                        width: parent.width - 22
                        color: OB.white
                    }
                }
            }
            Rectangle {
                x: 12
                width: parent.width - 24
                height: inputText.implicitHeight + 12
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 12
                radius: height / 2
                color: "transparent"
                border.width: 1
                border.color: OB.chipLine
                KitText {
                    id: inputText
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTrId("onboarding.door.scene.messageField")
                    size: 13
                    color: Frame.faint
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }
    }

    Component {
        id: mail
        Item {
            Column {
                x: 14
                y: 4
                width: parent.width - 28
                Field {
                    label: qsTrId("onboarding.app.to")
                    value: Scenes.colleagueFullName
                }
                Field {
                    label: qsTrId("onboarding.app.subject")
                    value: qsTrId("onboarding.app.launchPlan")
                }
                Item { width: 1; height: 12 }
                DoorTypedText {
                    door: app.door
                    width: parent.width
                }
            }
        }
    }

    Component {
        id: chat
        Item {
            Column {
                x: 18
                width: parent.width - 36
                anchors.verticalCenter: parent.verticalCenter
                spacing: 14
                KitText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTrId("onboarding.door.scene.chatGreeting")
                    size: 17
                    weight: Font.DemiBold
                    color: Frame.ink
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Item {
                    width: parent.width
                    height: composer.height
                    SoftShadow {
                        anchors.fill: composer
                        radius: 16
                        blur: 6
                        offsetY: 2
                        strength: 0.05
                    }
                    Rectangle {
                        id: composer
                        width: parent.width
                        height: Math.max(prompt.height, 24) + 24
                        radius: 16
                        color: OB.white
                        border.width: 1
                        border.color: OB.chipLine
                        DoorTypedText {
                            door: app.door
                            id: prompt
                            x: 12
                            anchors.bottom: parent.bottom
                            anchors.bottomMargin: 12
                            width: parent.width - 24 - 24 - 8
                        }
                        Rectangle {
                            anchors.right: parent.right
                            anchors.bottom: parent.bottom
                            anchors.margins: 12
                            width: 24
                            height: 24
                            radius: 12
                            color: Frame.ink
                            Symbol {
                                anchors.centerIn: parent
                                name: "arrow.up"
                                size: 11
                                font.bold: true
                                color: OB.white
                            }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: editor
        Rectangle {
            color: OB.editorGround
            Column {
                x: 10
                y: 10
                width: 148
                spacing: 5
                Repeater {
                    model: [
                        { text: "export async", color: OB.codeKeyword },
                        { text: "function upload(", color: OB.codeFunction },
                        { text: "  file: Blob", color: OB.codeParameter },
                        { text: ") {", color: OB.editorText },
                        { text: "  return put(file)", color: OB.editorText },
                        { text: "}", color: OB.editorText }
                    ]
                    Row {
                        required property var modelData
                        required property int index
                        spacing: 8
                        KitText {
                            width: 12
                            horizontalAlignment: Text.AlignRight
                            text: String(parent.index + 1)
                            font: Kit.monospacedFont(10)
                            color: OB.editorLineNumber
                            Accessible.ignored: true
                        }
                        KitText {
                            text: parent.modelData.text
                            font: Kit.monospacedFont(10)
                            color: parent.modelData.color
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                    }
                }
            }
            Rectangle {
                x: 168
                width: 1
                height: parent.height
                color: OB.editorDivider
            }
            Rectangle {
                x: 169 + 10
                width: parent.width - 169 - 20
                height: answer.height + 18
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 10
                radius: 8
                color: OB.editorBox
                border.width: 1
                border.color: OB.editorBoxLine
                DoorTypedText {
                    door: app.door
                    id: answer
                    x: 9
                    y: 9
                    width: parent.width - 18
                    size: 11.5
                    color: OB.editorBoxText
                }
            }
        }
    }

    Component {
        id: notes
        Row {
            Rectangle {
                width: 104
                height: parent.height
                color: OB.notesSidebar
                Column {
                    x: 10
                    y: 10
                    width: parent.width - 20
                    spacing: 8
                    Rectangle {
                        width: parent.width
                        height: 30
                        radius: 5
                        color: Kit.faded(OB.notesSelected, 0.55)
                    }
                    Repeater {
                        model: [70, 54, 64]
                        Bar {
                            required property int modelData
                            width: modelData
                        }
                    }
                }
            }
            Column {
                width: parent.width - 104
                padding: 14
                spacing: 8
                KitText {
                    text: qsTrId("onboarding.door.scene.saturday")
                    size: 15
                    weight: Font.Bold
                    color: Frame.ink
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                DoorTypedText {
                    door: app.door
                    width: parent.width - 28
                }
            }
        }
    }

    Component {
        id: page
        Rectangle {
            color: OB.desk
            clip: true
            Rectangle {
                id: sheet
                y: 12
                width: 290
                height: parent.height - 12 + 4
                anchors.horizontalCenter: parent.horizontalCenter
                color: OB.white
                border.width: 1
                border.color: OB.hairline
                Column {
                    x: 22
                    y: 16
                    width: parent.width - 44
                    spacing: 8
                    KitText {
                        text: qsTrId("onboarding.app.launchPlan")
                        size: 16
                        weight: Font.Bold
                        color: Frame.ink
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    Bar { width: 220 }
                    Bar { width: 190 }
                    Item { width: 1; height: 4 }
                    DoorTypedText {
                        door: app.door
                        width: parent.width
                        size: 12.5
                    }
                }
            }
        }
    }
}
