import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// One coach tip as the walkthrough shows it: its kind, headline, what was said and the better
// words, the person's sentence with the tip's words in bold, the coach's reasons and the
// follow-up line. `compact` is the smaller card, which never shows the sentence.
Item {
    id: card

    // A tip as the practice hands it: kind, headline, before, after, explanation, isGap, target.
    required property var tip
    // The person's own sentence; empty: none.
    property string context: ""
    property bool compact: false

    readonly property bool gap: tip.isGap === true
    readonly property real pad: compact ? 12 : 18

    implicitWidth: 340
    implicitHeight: column.implicitHeight + 2 * pad

    SoftShadow {
        anchors.fill: parent
        radius: 12
        blur: 14
        offsetY: 6
        strength: 0.07
        color: OB.black
    }
    Rectangle {
        anchors.fill: parent
        radius: 12
        color: OB.white
        border.color: OB.hairline
        border.width: 1
    }
    Column {
        id: column
        x: card.pad
        y: card.pad
        width: card.width - 2 * card.pad
        spacing: card.compact ? 6 : 10

        Row {
            objectName: "coachCardKind"
            spacing: 6
            Item {
                width: card.gap ? bubble.implicitWidth : mark.implicitWidth
                height: kind.implicitHeight
                Symbol {
                    id: bubble
                    anchors.centerIn: parent
                    visible: card.gap
                    name: "character.bubble"
                    size: card.compact ? 12 : 14
                    color: OB.slate
                }
                KitText {
                    id: mark
                    anchors.centerIn: parent
                    visible: !card.gap
                    text: "✦"
                    size: card.compact ? 12 : 13.5
                    weight: Font.DemiBold
                    color: OB.study
                    Accessible.ignored: true
                }
            }
            KitText {
                id: kind
                text: card.tip.kind || ""
                size: card.compact ? 12 : 13.5
                weight: Font.DemiBold
                color: card.gap ? OB.slate : OB.study
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        KitText {
            objectName: "coachCardHeadline"
            width: parent.width
            text: card.tip.headline || ""
            size: card.compact ? 13.5 : 16
            weight: Font.Bold
            color: Frame.ink
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Column {
            width: parent.width
            spacing: 2
            KitText {
                objectName: "coachCardBefore"
                width: parent.width
                text: card.tip.before || ""
                font: {
                    const f = Kit.systemFont(card.compact ? 12 : 13.5)
                    f.strikeout = !card.gap
                    return f
                }
                color: card.gap ? Frame.muted : Frame.faint
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            KitText {
                objectName: "coachCardAfter"
                width: parent.width
                text: card.tip.after || ""
                size: card.compact ? 13 : 15.5
                weight: Font.DemiBold
                color: card.gap ? OB.slate : OB.study
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        FlowingRuns {
            objectName: "coachCardContext"
            visible: !card.compact && card.context.length > 0
            width: parent.width
            pieces: visible ? CoachCard.contextPieces(card.tip, card.context) : []
            plain: card.context
            size: 13
            color: Frame.faint
            strongColor: Frame.text2
            strongWeight: Font.Bold
        }
        FlowingRuns {
            objectName: "coachCardExplanation"
            visible: (card.tip.explanation || "").length > 0
            width: parent.width
            pieces: visible ? CoachCard.prosePieces(card.tip.explanation) : []
            plain: visible ? CoachCard.prosePlain(card.tip.explanation) : ""
            size: card.compact ? 12.5 : 13.5
            color: Frame.text2
            strongWeight: Font.DemiBold
        }
        Rectangle {
            objectName: "coachCardFollowUp"
            width: parent.width
            height: followUp.implicitHeight + 2 * (card.compact ? 6 : 9)
            radius: height / 2
            color: OB.well
            KitText {
                id: followUp
                x: 12
                width: parent.width - 24
                anchors.verticalCenter: parent.verticalCenter
                text: qsTrId("onboarding.coach.followUp")
                size: card.compact ? 12 : 13
                color: Frame.faint
                elide: Text.ElideRight
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
