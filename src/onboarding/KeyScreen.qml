import Voxquill.Kit
import Voxquill.Hotkeys
import Voxquill.Onboarding
import QtQuick

// The key step: the dictate key as a large cap that lights while the person holds it (the session
// only reports the key here, no take starts), and whether that key suits them. "No" or the pencil
// link opens the compact editor of the dictation, hands-free and paste-again shortcuts, with the
// line of a refused shortcut and the capture's own message under it. Leaving the screen lets go
// of the key.
CardScreen {
    id: screen

    required property OnboardingAnswers answers
    required property KeyShortcutEditor editor
    property bool changing: false

    continueButton: yes
    Component.onCompleted: editor.reset()
    Component.onDestruction: flow.keyHeld = false

    // The dictate key stands as a cap where the translation puts it.
    SentenceWithKey {
        objectName: "keyTitle"
        width: Math.min(screen.lineWidth, 560)
        anchors.horizontalCenter: parent.horizontalCenter
        sentence: Texts.format("onboarding.key.title %@", ["\u0001"])
        key: screen.answers.dictateKey
        font: Kit.systemFont(28, Font.Bold)
        color: Frame.ink
        keySize: 15
        Accessible.role: Accessible.Heading
    }
    KitText {
        width: Math.min(screen.lineWidth, 560)
        anchors.horizontalCenter: parent.horizontalCenter
        horizontalAlignment: Text.AlignHCenter
        topPadding: 10
        bottomPadding: 26
        text: screen.answers.keySubtitle
        font: OB.sub
        color: Frame.text3
        wrapMode: Text.Wrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    OBCard {
        objectName: "keyCard"
        anchors.horizontalCenter: parent.horizontalCenter
        width: screen.changing ? 520 : 440
        KitText {
            width: parent.width
            text: qsTrId("onboarding.key.question")
            size: 15
            weight: Font.DemiBold
            wrapMode: Text.Wrap
            bottomPadding: 14
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Rectangle {
            width: parent.width
            height: Math.max(80, cap.implicitHeight + 28)
            radius: 10
            color: OB.well
            BigKeyCap {
                id: cap
                objectName: "bigKeyCap"
                anchors.centerIn: parent
                label: screen.answers.dictateKey
                lit: screen.flow.keyHeld
                flat: screen.flat
            }
        }
        Item { width: 1; height: 14 }
        Column {
            objectName: "shortcutEditor"
            visible: screen.changing
            width: parent.width
            bottomPadding: 12
            Repeater {
                model: screen.changing ? screen.editor : null
                delegate: Column {
                    id: binding
                    required property int index
                    required property string title
                    required property string note
                    required property ShortcutSlotsModel slots
                    required property string addElement

                    width: parent.width
                    spacing: 6
                    Item {
                        visible: binding.index > 0
                        width: parent.width
                        height: 17
                        FrameRowDivider { y: 8 }
                    }
                    Row {
                        width: parent.width
                        spacing: 8
                        KitText {
                            id: gestureTitle
                            text: binding.title
                            size: 13.5
                            weight: Font.DemiBold
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                        KitText {
                            anchors.baseline: gestureTitle.baseline
                            width: parent.width - gestureTitle.width - parent.spacing
                            text: binding.note
                            size: 12
                            color: Frame.muted
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                    }
                    CompactShortcutSlots {
                        objectName: "compactSlots"
                        width: parent.width
                        slots: binding.slots
                        addElement: binding.addElement
                    }
                }
            }
        }
        ErrorBanner {
            objectName: "conflictBanner"
            visible: screen.changing && screen.editor.conflict.length > 0
            message: screen.editor.conflict
        }
        Item { width: 1; height: 8; visible: screen.changing && screen.editor.conflict.length > 0 }
        ErrorBanner {
            objectName: "rejectionBanner"
            visible: screen.changing && screen.editor.rejection.length > 0
            message: screen.editor.rejection
        }
        Item { width: 1; height: 8; visible: screen.changing && screen.editor.rejection.length > 0 }
        Item {
            width: parent.width
            height: yes.height
            KitButton {
                id: change
                objectName: "changeLink"
                anchors.verticalCenter: parent.verticalCenter
                text: screen.changing ? qsTrId("onboarding.key.doneChanging") : qsTrId("onboarding.key.change")
                onClicked: screen.changing = !screen.changing
                contentItem: Row {
                    spacing: 5
                    Symbol {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "pencil"
                        size: 12
                        color: Frame.ink
                    }
                    KitText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: change.text
                        size: 14
                        Accessible.ignored: true
                    }
                }
                background: Item {
                    FocusRing { visible: change.visualFocus; radius: 4 }
                }
                LinkPointer {}
                Accessible.role: Accessible.Button
                Accessible.name: text
            }
            Row {
                anchors.right: parent.right
                spacing: 10
                OBButton {
                    objectName: "noButton"
                    kind: "soft"
                    buttonHeight: 34
                    text: qsTrId("onboarding.no")
                    onClicked: screen.changing = true
                }
                OBButton {
                    id: yes
                    objectName: "continueButton"
                    kind: "dark"
                    buttonHeight: 34
                    text: qsTrId("onboarding.yes")
                    onClicked: screen.flow.advance()
                }
            }
        }
    }
}
