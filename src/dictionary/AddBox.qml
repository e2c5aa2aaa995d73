import Voxquill.Kit
import Voxquill.Dictionary
import QtQuick

// The add box: the field with Add and Cancel, and under it what happened: the hint, the refusal,
// the added line with the category picker (the service's guess first), or the common-word card.
Column {
    id: box

    required property AddTermBox model
    property bool flat: false

    spacing: 10

    function focusField() { field.takeFocus() }

    Row {
        spacing: 8
        FrameTextField {
            id: field
            objectName: "addField"
            width: Math.max(200, box.width - save.width - cancel.width - 16)
            placeholder: qsTrId("dictionary.add.placeholder")
            flat: box.flat
            text: box.model.draft
            onTextChanged: box.model.draft = text
            onSubmitted: box.model.commit()
        }
        FrameButton {
            id: save
            objectName: "addSave"
            anchors.verticalCenter: parent.verticalCenter
            kind: "dark"
            text: qsTrId("dictionary.add.save")
            enabled: box.model.canSave
            onClicked: box.model.commit()
        }
        FrameButton {
            id: cancel
            objectName: "addCancel"
            anchors.verticalCenter: parent.verticalCenter
            kind: "soft"
            text: qsTrId("common.cancel")
            onClicked: box.model.cancel()
        }
    }

    KitText {
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        visible: box.model.outcome === "none"
        text: qsTrId("dictionary.add.hint")
        size: 12
        color: Frame.muted
    }
    KitText {
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        objectName: "addRefusal"
        visible: box.model.outcome === "refused"
        width: box.width
        text: box.model.message
        size: 12.5
        wrapMode: Text.WordWrap
        color: Frame.danger
    }

    component OkLine: Row {
        id: line
        property string text
        property real maxWidth
        spacing: 6
        KitText {
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            text: "\u2713"
            size: 12.5
            color: Frame.accent
        }
        KitText {
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            objectName: "addOk"
            width: Math.min(implicitWidth, line.maxWidth - 20)
            text: line.text
            size: 12.5
            wrapMode: Text.WordWrap
            color: Frame.text2
        }
    }

    Column {
        visible: box.model.outcome === "added"
        width: box.width
        spacing: 8
        OkLine {
            text: box.model.message
            maxWidth: box.width
        }
        FlowLayout {
            width: parent.width
            spacing: 6
            KitText {
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                topPadding: 3
                bottomPadding: 3
                text: qsTrId("dictionary.add.looksLike")
                size: 12
                color: Frame.muted
            }
            // The guess first, the word "or" after it, then the other categories.
            Repeater {
                model: box.model.picker
                delegate: Row {
                    id: offered
                    required property int index
                    required property string value
                    required property string title
                    required property color fill
                    required property color ink
                    required property bool selected
                    spacing: 6
                    KitButton {
                        id: pick
                        objectName: "pickChip"
                        implicitWidth: chip.implicitWidth
                        implicitHeight: chip.implicitHeight
                        Accessible.role: Accessible.Button
                        Accessible.name: offered.title
                        Accessible.checkable: true
                        Accessible.checked: offered.selected
                        onClicked: box.model.pick(offered.value)
                        background: FocusRing { visible: pick.visualFocus }
                        contentItem: CategoryChip {
                            id: chip
                            fill: offered.fill
                            ink: offered.ink
                            title: offered.title
                            selected: offered.selected
                        }
                    }
                    KitText {
                        visible: offered.index === 0
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                        topPadding: 3
                        bottomPadding: 3
                        text: qsTrId("dictionary.add.or")
                        size: 12
                        color: Frame.muted
                    }
                }
            }
        }
    }

    Rectangle {
        objectName: "commonWordCard"
        visible: box.model.outcome === "common"
        width: box.width
        implicitHeight: common.implicitHeight + 20
        radius: 8
        color: Frame.commonWordFill
        Column {
            id: common
            x: 12
            y: 10
            width: parent.width - 24
            spacing: 6
            OkLine {
                text: box.model.message
                maxWidth: common.width
            }
            KitButton {
                id: capitals
                objectName: "alwaysCapitals"
                visible: box.model.listenOnly
                leftPadding: 16
                implicitWidth: capitalsLabel.implicitWidth + 16
                implicitHeight: capitalsLabel.implicitHeight
                Accessible.role: Accessible.Button
                Accessible.name: capitalsLabel.text
                onClicked: box.model.alwaysCapitals()
                background: FocusRing { visible: capitals.visualFocus }
                contentItem: KitText {
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    id: capitalsLabel
                    text: qsTrId("dictionary.add.alwaysCapitals")
                    size: 12.5
                    weight: Font.Medium
                    font.underline: true
                    color: Frame.accentText
                }
            }
        }
    }
}
