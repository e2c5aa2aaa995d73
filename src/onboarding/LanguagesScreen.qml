import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// The languages step: up to two languages the person speaks besides English, picked from the
// suggestions or a search; each tick is stored at once, Continue stores the answer. On the right
// the picked languages' own names are written beside "English".
SplitScreen {
    id: screen

    required property OnboardingAnswers answers
    readonly property LanguageRows rows: answers.languageRows

    onContinued: answers.answerLanguages()
    // Each visit starts without a search.
    Component.onCompleted: rows.query = ""

    function pick(code) {
        answers.toggleLanguage(code)
        rows.query = ""
        search.text = ""
    }

    SplitHeading {
        width: parent.width
        key: "onboarding.languages.others.title"
        subtitle: qsTrId("onboarding.languages.others.subtitle")
        bottomPadding: 22 - 6
    }
    FrameTextField {
        id: search
        objectName: "languageSearch"
        width: parent.width
        placeholder: qsTrId("onboarding.languages.search")
        flat: screen.flat
        onTextChanged: screen.rows.query = text
    }
    Item { width: 1; height: 10 }
    KitText {
        objectName: "languageLimit"
        visible: screen.rows.full
        width: parent.width
        text: Texts.format("onboarding.languages.others.limit %@", ["2"])
        size: 12.5
        color: Frame.muted
        bottomPadding: 8
        wrapMode: Text.Wrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Rectangle {
        objectName: "languageList"
        width: parent.width
        height: screen.rows.listHeight
        radius: 11
        color: OB.white
        border.color: OB.chipLine
        border.width: 1
        clip: true
        Behavior on height {
            enabled: !screen.flat
            NumberAnimation { duration: 200 * Motion.pace; easing.type: Easing.OutQuad }
        }
        ListView {
            id: list
            anchors.fill: parent
            anchors.margins: 1
            interactive: !screen.flat
            boundsBehavior: Flickable.StopAtBounds
            model: screen.rows
            Accessible.role: Accessible.List
            Accessible.name: qsTrId("onboarding.languages.others.title")
            delegate: KitButton {
                id: row
                required property int index
                required property string code
                required property string name
                required property string autonym
                required property bool picked
                required property bool rowEnabled

                objectName: "languageRow-" + code
                width: list.width
                height: 38
                visible: !screen.flat || index < screen.rows.flatRows
                enabled: rowEnabled
                text: name
                onClicked: screen.pick(code)
                contentItem: Item {
                    Row {
                        x: 14
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 12
                        CheckMark {
                            x: 1
                            selected: row.picked
                            enabledLook: row.rowEnabled
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        KitText {
                            text: row.name
                            size: 15
                            weight: Font.DemiBold
                            color: row.rowEnabled ? Frame.ink : Frame.faint
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        KitText {
                            visible: row.autonym.length > 0
                            text: row.autonym
                            size: 13
                            color: row.rowEnabled ? Frame.text3 : Frame.faint
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                    Rectangle {
                        x: 46
                        width: parent.width - 46
                        height: 1
                        anchors.bottom: parent.bottom
                        color: OB.hairline
                    }
                }
                background: Item { FocusRing { visible: row.visualFocus; radius: 4 } }
                Accessible.role: Accessible.CheckBox
                Accessible.name: autonym.length > 0 ? name + ", " + autonym : name
                Accessible.checkable: true
                Accessible.checked: picked
            }
        }
    }

    art: Item {
        anchors.fill: parent
        Item {
            objectName: "languagesArt"
            anchors.centerIn: parent
            width: Math.min(parent.width - 80, 470, (parent.height) * 1.25, 376 * 1.25)
            height: width / 1.25
            Rectangle {
                anchors.fill: parent
                radius: 14
                color: OB.white
                border.color: OB.hairline
                border.width: 1
            }
            Column {
                x: 30
                y: 96
                spacing: 2
                rotation: -6
                transformOrigin: Item.TopLeft
                Repeater {
                    model: screen.answers.pickedAutonyms
                    KitText {
                        required property int index
                        required property string modelData
                        objectName: "artAutonym"
                        text: modelData
                        size: index === 0 ? 24 : 15
                        weight: index === 0 ? Font.Medium : Font.Normal
                        color: index === 0 ? Frame.text2 : Frame.text3
                    }
                }
            }
            KitText {
                objectName: "artEnglish"
                anchors.right: parent.right
                anchors.rightMargin: 10
                y: 82
                visible: screen.answers.languagePicks.length > 0
                rotation: 5
                text: "English"
                font: {
                    const f = Kit.serifFont(26)
                    f.italic = true
                    return f
                }
                color: OB.slate
            }
        }
    }
}
