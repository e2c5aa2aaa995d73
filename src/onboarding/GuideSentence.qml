import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// One line of instruction in which "{translate}" becomes a live translate chip and "{key}" a
// key cap; the rest is plain text in `color`. Pieces are drawn by position, so a placeholder may
// come more than once.
Row {
    id: guide

    // Already looked up; holds the placeholders.
    property string sentence
    // The key cap's text (the dictate key's label).
    property string key
    property color color: Frame.text2
    // The translate chip's setting.
    required property OnboardingAnswers answers

    objectName: "guideSentence"
    spacing: 0

    Repeater {
        model: GuideParts.split(guide.sentence)

        delegate: Item {
            id: part
            required property string modelData
            required property int index
            readonly property bool isTranslate: modelData === "{translate}"
            readonly property bool isKey: modelData === "{key}"

            implicitWidth: (isTranslate ? chip.implicitWidth : isKey ? cap.implicitWidth : words.implicitWidth)
                           + (isTranslate || isKey ? 4 : 0)
            implicitHeight: Math.max(isTranslate ? chip.implicitHeight : isKey ? cap.implicitHeight : 0,
                                     words.implicitHeight)
            width: implicitWidth
            height: implicitHeight
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined

            OBTranslateChip {
                id: chip
                x: 2
                anchors.verticalCenter: parent.verticalCenter
                visible: part.isTranslate
                answers: guide.answers
            }
            InlineKey {
                id: cap
                objectName: "guideKey"
                x: 2
                anchors.verticalCenter: parent.verticalCenter
                visible: part.isKey
                text: guide.key
                size: 14
            }
            KitText {
                id: words
                objectName: "guideText"
                anchors.verticalCenter: parent.verticalCenter
                visible: !part.isTranslate && !part.isKey
                text: visible ? part.modelData : ""
                size: 14
                color: guide.color
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
