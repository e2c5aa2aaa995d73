import Voxquill.Kit
import QtQuick

// A walkthrough title: the text of `key` (one of our own texts, never outside text) bold at
// `size`, or in the serif; the words it marks with single asterisks or underscores in the
// serif's italic, in `emphasis` when that is set. Screen readers read the words without markup.
Text {
    id: title

    required property string key
    property real size: 22
    property color inkColor: Frame.ink
    property bool serif: false
    property color emphasis: "transparent"
    // Values for the key's "%@" places, put in as plain text.
    property var args: []

    readonly property string words: args.length > 0 ? Texts.format(key, args) : qsTrId(key)

    textFormat: Text.RichText
    text: OB.titleText(words, size, inkColor, serif, emphasis)
    wrapMode: Text.Wrap
    Accessible.role: Accessible.StaticText
    Accessible.name: words.replace(/[*_]/g, "")
}
