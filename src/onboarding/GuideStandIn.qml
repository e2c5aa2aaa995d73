import Voxquill
import QtQuick

// Stands in for the guide sentence until it is built: the sentence with the key's label where it
// holds "{key}" and the translate chip's words where it holds "{translate}", as plain text.
KitText {
    property string sentence
    property string key

    objectName: "guideSentence"
    text: sentence.replace(/\{key\}/g, key).replace(/\{translate\}/g, qsTrId("translate.chip.on"))
    size: 14
    wrapMode: Text.Wrap
    horizontalAlignment: Text.AlignHCenter
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
