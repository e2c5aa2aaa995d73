import QtQuick
import QtQuick.Templates as T
import Voxquill

// The pill's root view, everything the pill panel draws, bottom-aligned in the 800 x 620 panel:
// the bottom surface (the recording capsule with its satellites, the status words, a message, the
// resting bar) read from the model. Until the surface's own drawing is built, the surface is its
// laid-out frame, rounded, with this content on it.
Item {
    id: root

    required property PillState pill

    implicitWidth: 800
    implicitHeight: 620

    PillSurface {
        id: surface
        pill: root.pill
    }

    readonly property bool recording: surface.kind === "recording"
    readonly property color tint: root.pill.urgencyTint.valid ? root.pill.urgencyTint : BrandPalette.primary

    // The surface: one element for screen readers, named by its state in words, described by the
    // phase's case name.
    Rectangle {
        id: glass
        objectName: "surface"
        visible: surface.kind !== "hidden" && surface.frame.width > 0
        x: surface.frame.x
        y: surface.frame.y
        width: surface.frame.width
        height: surface.frame.height
        radius: surface.corner
        color: BrandPalette.valueIn("pillGlass", BrandPalette.dark)
        border.width: 1
        border.color: Kit.faded(BrandPalette.primary, 0.12)

        Accessible.role: Accessible.Grouping
        Accessible.name: surface.accessibleName
        Accessible.description: surface.phase

        // Recording: the end caps of a hands-free take, the meter and the countdown.
        Row {
            id: capsule
            objectName: "capsule"
            visible: root.recording
            anchors.verticalCenter: parent.verticalCenter
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: surface.endCaps ? 11 : 8

            // The capsule's width for its content: the row, and 16 points each side without caps.
            function report() {
                if (visible)
                    root.pill.reportCapsuleWidth(root.pill.capsuleKey, implicitWidth + (surface.endCaps ? 0 : 32));
            }
            // Reported on the next turn: the report changes the surface this row stands on.
            onImplicitWidthChanged: Qt.callLater(report)
            onVisibleChanged: Qt.callLater(report)

            PillCircleButton {
                objectName: "discardButton"
                visible: surface.endCaps
                onGlass: false
                symbol: "xmark"
                text: qsTrId("pill.a11y.discard")
                onClicked: root.pill.cancel()
            }
            PillMeter {
                objectName: "meter"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.pill.nudgeWord.length === 0
                levels: root.pill.levels
                level: surface.level
                tint: root.pill.gateQuiet && !root.pill.urgencyTint.valid ? Kit.faded(BrandPalette.primary, 0.3)
                                                                            : root.tint
            }
            KitText {
                objectName: "nudge"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.pill.nudgeWord.length > 0
                text: root.pill.nudgeWord
                size: 12
                weight: Font.DemiBold
                color: Kit.faded(BrandPalette.primary, 0.7)
            }
            KitText {
                objectName: "countdown"
                anchors.verticalCenter: parent.verticalCenter
                visible: text.length > 0
                text: surface.countdown
                size: 12
                weight: Font.DemiBold
                color: root.tint
                horizontalAlignment: Text.AlignRight
                width: Math.max(30, implicitWidth)
            }
            PillCircleButton {
                objectName: "insertButton"
                visible: surface.endCaps
                onGlass: false
                symbol: "checkmark"
                text: qsTrId("pill.a11y.insert")
                onClicked: root.pill.confirm()
            }
        }

        // Status: the words with their dots, and a close control when takes can be cancelled.
        Row {
            objectName: "status"
            visible: surface.kind === "status"
            anchors.centerIn: parent
            spacing: 6
            PillStatusWords {
                anchors.verticalCenter: parent.verticalCenter
                words: surface.statusWords
                running: parent.visible
            }
            PillCircleButton {
                objectName: "closeStatusButton"
                visible: surface.statusClosable
                width: 22
                height: 22
                onGlass: false
                symbol: "xmark"
                text: qsTrId("pill.a11y.cancel")
                onClicked: root.pill.closeStatus()
            }
        }

        // A message: its text, then its action and its dismiss control.
        Row {
            objectName: "message"
            visible: surface.kind === "message"
            anchors.verticalCenter: parent.verticalCenter
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 8
            KitText {
                objectName: "messageText"
                anchors.verticalCenter: parent.verticalCenter
                text: root.pill.messageText
                size: 13
                weight: Font.Medium
                color: BrandPalette.ink
                width: Math.min(implicitWidth, 300)
                elide: Text.ElideRight
            }
            FrameButton {
                objectName: "messageAction"
                anchors.verticalCenter: parent.verticalCenter
                visible: surface.actionText.length > 0
                compact: true
                kind: "soft"
                text: surface.actionText
                onClicked: root.pill.messageAction()
            }
            FrameButton {
                objectName: "messageDismiss"
                anchors.verticalCenter: parent.verticalCenter
                visible: surface.dismissible
                compact: true
                kind: "soft"
                text: qsTrId("pill.a11y.dismiss")
                onClicked: root.pill.dismissMessage()
            }
        }
    }

    // The satellites beside the capsule.
    PillCircleButton {
        objectName: "micButton"
        visible: root.recording && surface.micFrame.width > 0
        x: surface.micFrame.x
        y: surface.micFrame.y
        symbol: root.pill.micSymbol
        text: qsTrId("pill.a11y.microphone")
        onClicked: root.pill.pickMicrophone()
    }
    PillCircleButton {
        objectName: "translateButton"
        visible: root.recording && surface.translateFrame.width > 0
        x: surface.translateFrame.x
        y: surface.translateFrame.y
        symbol: "translate"
        // Its press turns translate mode on and off once the translate button is built.
        text: qsTrId("pill.a11y.translate")
    }

    // The hidden-bar notice, over where the bar stands.
    Rectangle {
        objectName: "hiddenNotice"
        visible: surface.notice.length > 0
        width: noticeText.implicitWidth + 28
        height: 34
        radius: 17
        x: Math.max(20, Math.min(root.width - 20 - width, surface.anchorX - width / 2))
        y: root.height - 10 - height
        color: BrandPalette.valueIn("pillGlass", BrandPalette.dark)
        border.width: 1
        border.color: Kit.faded(BrandPalette.primary, 0.12)
        KitText {
            id: noticeText
            anchors.centerIn: parent
            text: surface.notice
            size: 13
            weight: Font.Medium
            color: BrandPalette.ink
        }
    }
}
