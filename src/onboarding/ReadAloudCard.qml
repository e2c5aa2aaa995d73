import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// The white card of a sentence to read aloud (or to say in one's own words), or of what the
// person said, with what to try next time under a rule when there is a suggestion. The header
// and the sentence's size follow the card's state; what the person said reads smaller and softer.
Item {
    id: card

    // The card shows what the person said rather than a sentence to read.
    property bool said: false
    // The sentence is to be said in one's own words rather than read.
    property bool ownWords: false
    // The sentence, shown as plain text, with some runs marked: maps of "start" and "length".
    property string text
    property var marks: []
    property color markFill: Frame.accentTint
    property color markInk: Frame.accentText
    // What was said and the English to try next time; the part under the rule shows only when
    // there is one.
    property string nextSaid
    property string nextEnglish
    readonly property bool hasNextTime: nextSaid.length > 0 || nextEnglish.length > 0

    objectName: "readAloudCard"
    implicitWidth: 420
    implicitHeight: column.implicitHeight + 36

    SoftShadow {
        anchors.fill: parent
        radius: 14
        blur: 14
        offsetY: 8
        strength: 0.06
        color: OB.black
    }
    Rectangle {
        anchors.fill: parent
        radius: 14
        color: OB.white
        border.color: OB.hairline
        border.width: 1
    }

    Column {
        id: column
        x: 18
        y: 18
        width: card.width - 36
        spacing: 10

        Row {
            objectName: "readAloudHeader"
            spacing: 6
            Symbol {
                anchors.verticalCenter: parent.verticalCenter
                name: card.said ? "waveform" : card.ownWords ? "quote.bubble" : "text.bubble"
                size: 11
                font.weight: Font.DemiBold
                color: Frame.muted
            }
            KitText {
                id: headerLabel
                objectName: "readAloudHeaderLabel"
                anchors.verticalCenter: parent.verticalCenter
                text: (card.said ? qsTrId("onboarding.takes.youSaid")
                                 : card.ownWords ? qsTrId("onboarding.takes.ownWords")
                                                 : qsTrId("onboarding.takes.readAloud")).toUpperCase()
                size: 10.5
                weight: Font.DemiBold
                font.letterSpacing: 1.1
                color: Frame.muted
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        MarkedSentence {
            objectName: "readAloudText"
            width: column.width
            text: card.text
            marks: card.marks
            markFill: card.markFill
            markInk: card.markInk
            property real size: card.said ? 14 : card.ownWords ? 15.5 : 17
            font: Kit.systemFont(size, card.said ? Font.Normal : Font.Medium)
            color: card.said ? Frame.text3 : Frame.ink
        }

        Item {
            objectName: "nextTimeRule"
            visible: card.hasNextTime
            width: column.width
            height: 5
            Rectangle {
                y: 2
                width: parent.width
                height: 1
                color: OB.hairline
            }
        }
        KitText {
            objectName: "nextTimeLabel"
            visible: card.hasNextTime
            text: qsTrId("onboarding.takes.nextTime").toUpperCase()
            size: 10.5
            weight: Font.DemiBold
            font.letterSpacing: 1.1
            color: Frame.muted
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Flow {
            objectName: "nextTimeLine"
            visible: card.hasNextTime
            width: column.width
            Accessible.role: Accessible.StaticText
            Accessible.name: card.nextSaid + " \u2192 " + card.nextEnglish

            KitText {
                width: Math.min(implicitWidth, column.width)
                text: card.nextSaid
                size: 14
                color: Frame.text2
                wrapMode: Text.Wrap
                Accessible.ignored: true
            }
            KitText {
                text: " \u2192 "
                size: 14
                color: Frame.faint
                Accessible.ignored: true
            }
            KitText {
                width: Math.min(implicitWidth, column.width)
                text: card.nextEnglish
                size: 14
                weight: Font.DemiBold
                color: OB.slate
                wrapMode: Text.Wrap
                Accessible.ignored: true
            }
        }
    }
}
