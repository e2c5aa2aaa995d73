import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// The floating bar step: the resting bar drawn from the demonstration's own pill on a drawn
// desktop, enlarged. It wakes, opens and labels its buttons under the pointer like the real bar,
// plays a short tour by itself and on request, and a legend explains four of its buttons.
CardScreen {
    id: screen

    required property OnboardingBar demos
    readonly property FloatingBarDemo demo: demos.floating
    readonly property color barInk: BrandPalette.valueIn("barInk", BrandPalette.dark)

    continueButton: next
    Component.onCompleted: demos.showFloating(flat)
    Component.onDestruction: demos.hideFloating()

    CardHeading {
        anchors.horizontalCenter: parent.horizontalCenter
        key: "onboarding.bar.title"
        subtitle: qsTrId("onboarding.bar.subtitle")
    }
    DrawnDesktop {
        objectName: "barDesktop"
        anchors.horizontalCenter: parent.horizontalCenter
        width: 600
        height: 200
        showsWindow: false
        // The bar's stage, enlarged about its bottom middle; the pointer is read before the
        // enlargement, in the stage's own 600 x 130.
        Item {
            objectName: "barStage"
            width: 600
            height: 130
            anchors.bottom: parent.bottom
            transformOrigin: Item.Bottom
            scale: 1.6
            Loader {
                anchors.fill: parent
                active: screen.demo !== null
                sourceComponent: DemoPill {
                    pill: screen.demo.pill
                    translate: screen.demo.translate
                    seats: screen.demo.seats
                    flat: screen.flat
                }
            }
            MouseArea {
                objectName: "barHover"
                anchors.fill: parent
                hoverEnabled: true
                acceptedButtons: Qt.AllButtons
                onPositionChanged: mouse => {
                    if (screen.demo)
                        screen.demo.pointerAt(mouse.x, mouse.y)
                }
                onEntered: {
                    if (screen.demo)
                        screen.demo.pointerAt(mouseX, mouseY)
                }
                onExited: {
                    if (screen.demo)
                        screen.demo.pointerLeft()
                }
            }
        }
    }
    Item {
        width: 1
        height: 12
    }
    Row {
        objectName: "tryRow"
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 6
        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            name: "cursorarrow.motionlines"
            size: 13.5
            color: Frame.muted
        }
        KitText {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTrId("onboarding.bar.try")
            size: 13.5
            color: Frame.text3
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        KitButton {
            id: showMe
            objectName: "showMe"
            anchors.verticalCenter: parent.verticalCenter
            text: qsTrId("onboarding.bar.showMe")
            enabled: screen.demo !== null && !screen.demo.playing
            onClicked: screen.demo.showMe()
            contentItem: KitText {
                text: showMe.text
                size: 13.5
                color: Frame.accent
                opacity: showMe.enabled ? 1 : 0.5
                Rectangle {
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom; bottomMargin: 1 }
                    height: 1
                    color: Frame.accent
                }
            }
            background: Item {
                FocusRing { visible: showMe.visualFocus; radius: 4 }
            }
            LinkPointer {}
            Accessible.role: Accessible.Button
            Accessible.name: text
        }
    }
    Item {
        width: 1
        height: 12
    }
    Grid {
        objectName: "legend"
        anchors.horizontalCenter: parent.horizontalCenter
        width: 600
        columns: 2
        columnSpacing: 26
        rowSpacing: 10
        Repeater {
            model: [
                { symbol: "mic", title: qsTrId("onboarding.bar.dictate"), detail: qsTrId("onboarding.bar.dictate.detail") },
                { symbol: "doc.on.doc", title: qsTrId("onboarding.bar.paste"), detail: qsTrId("onboarding.bar.paste.detail") },
                { symbol: "slider.horizontal.3", title: qsTrId("onboarding.bar.settings"), detail: qsTrId("onboarding.bar.settings.detail") },
                { symbol: "macwindow", title: Texts.format("onboarding.bar.mark %@", ["Voxquill"]), detail: qsTrId("onboarding.bar.mark.detail") }
            ]
            Row {
                id: item
                required property var modelData
                objectName: "legendItem"
                width: 287
                spacing: 10
                Rectangle {
                    width: 28
                    height: 28
                    radius: 14
                    color: OB.white
                    Symbol {
                        anchors.centerIn: parent
                        name: item.modelData.symbol
                        size: 13
                        font.weight: Font.Medium
                        color: screen.barInk
                    }
                }
                Column {
                    width: item.width - 38
                    spacing: 2
                    KitText {
                        width: parent.width
                        text: item.modelData.title
                        size: 13.5
                        weight: Font.DemiBold
                        color: Frame.ink
                        wrapMode: Text.Wrap
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    KitText {
                        width: parent.width
                        text: item.modelData.detail
                        size: 12.5
                        color: Frame.text3
                        wrapMode: Text.Wrap
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }
        }
    }
    Item {
        width: 1
        height: 20
    }
    ContinueButton {
        id: next
        anchors.horizontalCenter: parent.horizontalCenter
        onClicked: screen.flow.advance()
    }
}
