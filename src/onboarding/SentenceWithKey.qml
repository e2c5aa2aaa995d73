import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// A sentence laid out word by word in centred rows, with the key cap `key` where the sentence
// holds the slot character U+0001. The sentence is one of our own texts; the key is a label.
// Screen readers read the whole sentence with the key's label in its place.
Item {
    id: line

    property string sentence
    property string key
    property font font: Kit.systemFont(14)
    property color color: Frame.text3
    property real keySize: 14

    readonly property var words: KeySentence.wordList(line.sentence)
    readonly property real wordSpacing: metrics.advanceWidth(" ")
    // The words' places, once every word has its size.
    readonly property var places: {
        const sizes = []
        for (let i = 0; i < laidOut.count; ++i) {
            const word = laidOut.itemAt(i)
            if (word === null)
                return []
            sizes.push(Qt.size(word.implicitWidth, word.implicitHeight))
        }
        return KeySentence.placeWords(sizes, wordSpacing, 2, width)
    }

    implicitHeight: {
        let bottom = 0
        for (let i = 0; i < places.length; ++i) {
            const word = laidOut.itemAt(i)
            if (word !== null)
                bottom = Math.max(bottom, places[i].y + word.implicitHeight)
        }
        return bottom
    }

    FontMetrics {
        id: metrics
        font: line.font
    }

    Repeater {
        id: laidOut
        model: line.words
        delegate: Row {
            required property var modelData
            required property int index
            x: index < line.places.length ? line.places[index].x : 0
            y: index < line.places.length ? line.places[index].y : 0
            KitText {
                visible: text.length > 0
                anchors.verticalCenter: parent.verticalCenter
                text: modelData.before
                font: line.font
                color: line.color
                Accessible.ignored: true
            }
            InlineKey {
                objectName: "inlineKey"
                visible: modelData.hasKey
                anchors.verticalCenter: parent.verticalCenter
                text: line.key
                size: line.keySize
                Accessible.ignored: true
            }
            KitText {
                visible: text.length > 0
                anchors.verticalCenter: parent.verticalCenter
                text: modelData.after
                font: line.font
                color: line.color
                Accessible.ignored: true
            }
        }
    }

    Accessible.role: Accessible.StaticText
    Accessible.name: line.sentence.replace("\u0001", line.key)
}
