import Voxquill.Kit
import Voxquill.Account
import QtQuick

// The sign-in page's still picture of what the product does: a colleague's message answered by
// dictation in a drawn messaging window, the little pill under it, and a coach tip.
Item {
    id: hero

    property bool flat: false

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: OB.heroTop }
            GradientStop { position: 0.5; color: OB.heroMiddle }
            GradientStop { position: 1; color: OB.heroBottom }
        }
    }
    // The warm glow, drawn once per size.
    Canvas {
        id: glow
        anchors.fill: parent
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d");
            ctx.reset();
            const x = width * 0.85;
            const y = height * 0.4;
            const paint = ctx.createRadialGradient(x, y, 0, x, y, 320);
            paint.addColorStop(0, Kit.faded(OB.heroGlow, 0.7));
            paint.addColorStop(1, Kit.faded(OB.heroGlow, 0));
            ctx.fillStyle = paint;
            ctx.fillRect(0, 0, width, height);
        }
    }

    OBScroll {
        anchors.fill: parent
        flat: hero.flat
        alignment: Qt.AlignVCenter

        Item {
            implicitHeight: stack.implicitHeight
            Column {
                id: stack
                x: 48
                width: parent.width - 96
                spacing: 0

                OBTitle {
                    objectName: "heroTitle"
                    width: parent.width
                    key: "onboarding.signIn.hero"
                    size: 42
                    serif: true
                    emphasis: Frame.accent
                    horizontalAlignment: Text.AlignHCenter
                }
                Item { width: 1; height: 22 }
                Item {
                    id: cardArea
                    width: parent.width
                    height: card.height
                    SoftShadow {
                        anchors.fill: card
                        radius: 12
                        blur: 14
                        offsetY: 6
                        strength: 0.06
                    }
                    Rectangle {
                        id: card
                        objectName: "messagesCard"
                        width: Math.min(380, cardArea.width)
                        height: cardColumn.implicitHeight
                        anchors.horizontalCenter: parent.horizontalCenter
                        radius: 12
                        color: OB.white
                        clip: true
                        Column {
                            id: cardColumn
                            width: parent.width
                            Rectangle {
                                width: parent.width
                                height: 38
                                color: OB.cardHeader
                                Row {
                                    x: 14
                                    spacing: 9
                                    anchors.verticalCenter: parent.verticalCenter
                                    Rectangle { width: 16; height: 16; radius: 4; color: OB.appTile }
                                    KitText {
                                        text: qsTrId("onboarding.signIn.messages")
                                        size: 13
                                        weight: Font.DemiBold
                                        anchors.verticalCenter: parent.verticalCenter
                                    }
                                }
                            }
                            Rectangle { width: parent.width; height: 1; color: OB.hairline }
                            Item {
                                width: parent.width
                                height: conversation.implicitHeight + 28
                                Column {
                                    id: conversation
                                    x: 14
                                    y: 14
                                    width: parent.width - 28
                                    spacing: 12
                                    Row {
                                        width: parent.width
                                        spacing: 10
                                        Rectangle { width: 30; height: 30; radius: 7; color: OB.avatar }
                                        Column {
                                            width: parent.width - 40
                                            spacing: 2
                                            KitText {
                                                // The colleague's name in the drawing: the same
                                                // in every language.
                                                text: "Ilvane"
                                                size: 13
                                                weight: Font.DemiBold
                                            }
                                            KitText {
                                                width: parent.width
                                                text: qsTrId("onboarding.signIn.ilvane")
                                                size: 13
                                                wrapMode: Text.Wrap
                                            }
                                        }
                                    }
                                    Rectangle {
                                        width: parent.width
                                        height: reply.implicitHeight + 20
                                        radius: 8
                                        color: OB.white
                                        border.color: Frame.accent
                                        border.width: 1.5
                                        KitText {
                                            id: reply
                                            x: 12
                                            y: 10
                                            width: parent.width - 24
                                            text: qsTrId("onboarding.signIn.reply")
                                            size: 13
                                            wrapMode: Text.Wrap
                                        }
                                    }
                                }
                            }
                        }
                    }
                    Rectangle {
                        anchors.fill: card
                        radius: 12
                        color: "transparent"
                        border.color: OB.hairline
                        border.width: 1
                    }
                }
                Item { width: 1; height: 18 }
                MiniPill {
                    anchors.horizontalCenter: parent.horizontalCenter
                    bars: [5, 9, 12, 7, 13, 10, 6, 11, 8, 12, 6, 9]
                }
                Item { width: 1; height: 18 }
                TipLinePill {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(implicitWidth, parent.width)
                    before: qsTrId("onboarding.sample.tipBefore")
                    after: qsTrId("onboarding.sample.tipAfter")
                }
            }
        }
    }
}
