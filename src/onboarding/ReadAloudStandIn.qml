import Voxquill
import QtQuick

// Stands in for the read-aloud card until it is built: a white card with the header's words and
// the sentence as plain text, its marked runs coloured.
Rectangle {
    id: card

    property bool said: false
    property bool ownWords: false
    property string text
    // Maps of "start" and "length" into `text`.
    property var marks: []
    property color markFill: Frame.accentTint
    property color markInk: Frame.accentText

    objectName: "readAloudCard"
    implicitHeight: column.implicitHeight + 36
    radius: 14
    color: OB.white
    border.color: OB.hairline
    border.width: 1

    Column {
        id: column
        x: 18
        y: 18
        width: card.width - 36
        spacing: 10
        KitText {
            text: (card.said ? qsTrId("onboarding.takes.youSaid")
                             : card.ownWords ? qsTrId("onboarding.takes.ownWords")
                                             : qsTrId("onboarding.takes.readAloud")).toUpperCase()
            size: 10.5
            weight: Font.DemiBold
            color: Frame.muted
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        MarkedSentence {
            width: column.width
            text: card.text
            marks: card.marks
            markFill: card.markFill
            markInk: card.markInk
            font: Kit.systemFont(card.said ? 14 : card.ownWords ? 15.5 : 17, card.said ? Font.Normal : Font.Medium)
            color: card.said ? Frame.text3 : Frame.ink
        }
    }
}
