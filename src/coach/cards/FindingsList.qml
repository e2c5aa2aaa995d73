import QtQuick
import Voxquill.Kit
import Voxquill.Findings
import Voxquill.Coach

// The findings of a take: the opened one in full (its kind when there are several, headline, what
// was said against the better wording, where it was said, the explanation), every other one a
// one-line row that opens when clicked; over them, the English words already said. Texts of the
// person and the service are plain text: their emphasis comes as separate runs, and only the
// explanation and the other wordings are markup built in C++ from escaped runs.
Column {
    id: list

    required property FindingsModel findings
    required property var metrics
    // A placeholder row for findings still on their way.
    property bool pendingRow: false
    // A click on a collapsed row, with its index.
    signal picked(int index)

    spacing: metrics.rowSpacing
    CardInk { id: cardInk }
    // The explanation's strong words are drawn in this ink.
    Binding {
        target: list.findings
        property: "strongInk"
        value: cardInk.strong
    }

    // The English words already said, over the findings.
    ProgressLineView {
        objectName: "findingsProgress"
        visible: list.findings.progress.length > 0
        width: list.width
        text: list.findings.progress
        quote: list.metrics.quote
        bottomPadding: list.metrics.innerSpacing - list.metrics.rowSpacing
    }

    Repeater {
        model: list.findings
        delegate: Item {
            id: row

            required property int index
            required property string kind
            required property string kindLabel
            required property string symbol
            required property string headline
            required property bool isOpened
            required property var brief
            required property bool inPlace
            required property string before
            required property string after
            required property var afterWords
            required property string excerptPhrase
            required property string excerptLead
            required property string excerptTail
            required property string explanation
            required property string explanationMarkup
            required property string alsoHead
            required property var alsoPills
            readonly property bool framed: list.findings.count >= 2

            width: list.width
            height: isOpened ? opened.implicitHeight + (framed ? 2 * list.metrics.openedPadding : 0)
                             : collapsed.height

            // The opened finding.
            Rectangle {
                anchors.fill: parent
                visible: row.isOpened && row.framed
                radius: 9
                color: Kit.faded(BrandPalette.ink, 0.04)
                border.width: 1
                border.color: Kit.faded(BrandPalette.ink, 0.12)
            }
            Column {
                id: opened
                objectName: "openedFinding"
                visible: row.isOpened
                x: row.framed ? list.metrics.openedPadding : 0
                y: x
                width: row.width - 2 * x
                spacing: list.metrics.innerSpacing

                FindingCategoryChip {
                    visible: row.framed
                    kind: row.kind
                    symbol: row.symbol
                    label: row.kindLabel
                    iconSize: list.metrics.chipIcon
                    labelSize: list.metrics.chipLabel
                }
                KitText {
                    objectName: "headline"
                    width: parent.width
                    text: row.headline
                    size: list.metrics.headline
                    weight: Font.DemiBold
                    color: BrandPalette.ink
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Column {
                    width: parent.width
                    spacing: 6
                    BriefLineText {
                        objectName: "inPlaceBrief"
                        visible: row.inPlace
                        width: parent.width
                        brief: row.brief
                        wraps: true
                        size: list.metrics.quote
                        tint: cardInk.tone(row.kind); ink: cardInk.muted; muted: cardInk.said
                    }
                    KitText {
                        objectName: "said"
                        visible: !row.inPlace
                        width: parent.width
                        text: row.before
                        size: list.metrics.quote
                        color: cardInk.said
                        font: {
                            const f = Kit.systemFont(list.metrics.quote)
                            f.strikeout = row.kind !== "gap"
                            return f
                        }
                        wrapMode: Text.Wrap
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    // A gap's target word bold, another kind's new words underlined.
                    StyledWords {
                        objectName: "better"
                        visible: !row.inPlace
                        width: parent.width
                        words: row.afterWords
                        plain: row.after
                        size: list.metrics.quote
                        color: cardInk.tone(row.kind)
                    }
                    KitText {
                        objectName: "whereSaid"
                        visible: row.excerptPhrase.length > 0
                        topPadding: 3
                        width: parent.width
                        text: row.excerptLead + row.excerptPhrase + row.excerptTail
                        font: {
                            const f = Kit.systemFont(list.metrics.excerpt)
                            f.italic = true
                            return f
                        }
                        color: cardInk.said
                        maximumLineCount: 2
                        wrapMode: Text.Wrap
                        elide: Text.ElideRight
                    }
                }
                Text {
                    objectName: "explanation"
                    visible: text.length > 0
                    width: parent.width
                    textFormat: Text.StyledText
                    text: row.explanationMarkup
                    font: Kit.serifFont(list.metrics.explanation + 1)
                    color: cardInk.muted
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: row.explanation
                }
                // Other natural ways to say it: their shared head once, then each one's own words.
                Column {
                    objectName: "alsoNatural"
                    visible: row.alsoPills.length > 0
                    width: parent.width
                    spacing: 6
                    KitText {
                        text: Kit.caps(qsTrId("suggestions.alsoNatural"))
                        size: list.metrics.labelTitle
                        weight: Font.DemiBold
                        color: cardInk.said
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    FlowLayout {
                        width: parent.width
                        spacing: 6
                        KitText {
                            visible: row.alsoHead.length > 0
                            topPadding: 4
                            bottomPadding: 4
                            text: row.alsoHead
                            size: list.metrics.alsoStem
                            color: cardInk.stem
                        }
                        Repeater {
                            model: row.alsoPills
                            delegate: Rectangle {
                                required property string modelData
                                implicitWidth: pill.implicitWidth + 20
                                implicitHeight: pill.implicitHeight + 8
                                radius: height / 2
                                color: Kit.faded(cardInk.tone(row.kind), 0.1)
                                Text {
                                    id: pill
                                    x: 10
                                    y: 4
                                    // Built from escaped runs: nothing in it is read as markup.
                                    textFormat: Text.StyledText
                                    text: parent.modelData
                                    font: Kit.systemFont(list.metrics.alsoPill)
                                    color: cardInk.tone(row.kind)
                                }
                            }
                        }
                    }
                }
            }

            // A collapsed row: the kind's symbol and the change in a few words.
            KitButton {
                id: collapsed
                objectName: "findingRow"
                visible: !row.isOpened
                width: row.width
                height: list.metrics.alsoRow * 1.25 + 4
                leftPadding: 4
                rightPadding: 4
                background: Rectangle {
                    radius: 5
                    color: collapsed.hovered ? Kit.faded(BrandPalette.ink, 0.06) : "transparent"
                }
                contentItem: Row {
                    spacing: 6
                    Symbol {
                        width: list.metrics.alsoIcon + 3
                        name: row.symbol
                        size: list.metrics.alsoIcon
                        color: cardInk.tone(row.kind)
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    BriefLineText {
                        anchors.verticalCenter: parent.verticalCenter
                        brief: row.brief
                        maximumWidth: collapsed.availableWidth - list.metrics.alsoIcon - 3 - 6
                        size: list.metrics.alsoRow
                        arrowSize: list.metrics.alsoIcon - 1
                        tint: cardInk.tone(row.kind); ink: cardInk.muted; muted: cardInk.said
                        spacing: 6
                    }
                }
                hoverEnabled: true
                LinkPointer {}
                Accessible.role: Accessible.Button
                Accessible.name: row.headline
                onClicked: list.picked(row.index)
            }
        }
    }

    // The placeholder for findings still on their way, lined up with the collapsed rows.
    Item {
        objectName: "pendingRow"
        width: list.width
        height: list.metrics.alsoRow * 1.25 + 4
        visible: opacity > 0
        opacity: list.pendingRow ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 200 * Motion.pace } }
        Accessible.role: Accessible.StaticText
        Accessible.name: qsTrId("pill.findings.pending")
        Row {
            x: 4
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            Item {
                width: list.metrics.alsoIcon + 3
                height: width
                Accessible.ignored: true
                Rectangle {
                    anchors.centerIn: parent
                    width: list.metrics.alsoIcon - 2
                    height: width
                    radius: width / 2
                    color: Kit.faded(BrandPalette.ink, 0.1)
                }
            }
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 150
                height: list.metrics.alsoRow * 0.62
                radius: 3
                color: Kit.faded(BrandPalette.ink, 0.07)
                Accessible.ignored: true
            }
        }
    }
}
