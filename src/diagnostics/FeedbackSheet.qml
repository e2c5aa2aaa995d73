import Voxquill.Kit
import Voxquill.Diagnostics
import QtQuick

// The feedback card: the kind, what went wrong, the screenshot and diagnostics switches and Send
// (Ctrl+Return); after sending, the thanks with the report's number. Everything it shows comes
// from the feedback model; every way out only asks the window to close the sheet
// (`closeRequested`).
Item {
    id: sheet

    required property FeedbackModel model
    signal closeRequested()

    readonly property string phase: model.phase
    readonly property bool showsForm: FeedbackSheetRules.showsForm(phase)
    readonly property var kinds: [
        { kind: "bug", title: qsTrId("feedback.kind.bug"), placeholder: qsTrId("feedback.placeholder.bug") },
        { kind: "idea", title: qsTrId("feedback.kind.idea"), placeholder: qsTrId("feedback.placeholder.idea") },
        { kind: "other", title: qsTrId("feedback.kind.other"), placeholder: qsTrId("feedback.placeholder.other") }
    ]
    readonly property string placeholder: {
        for (const k of kinds) {
            if (k.kind === model.kind)
                return k.placeholder
        }
        return ""
    }

    function close() { sheet.closeRequested() }

    implicitWidth: 520
    implicitHeight: content.implicitHeight + 48

    SoftShadow {
        anchors.fill: parent
        radius: 14
        blur: 40
        offsetY: 30
        strength: 0.25
    }
    Rectangle {
        anchors.fill: parent
        radius: 14
        color: Frame.surface
    }
    // Clicks on the card stay on it and never reach the scrim.
    MouseArea {
        anchors.fill: parent
    }

    Shortcut {
        sequence: "Ctrl+Return"
        enabled: sheet.visible && sheet.showsForm
        onActivated: sheet.model.send()
    }

    Column {
        id: content
        x: 24
        y: 24
        width: parent.width - 48
        spacing: 14

        KitText {
            objectName: "feedbackTitle"
            text: qsTrId("feedback.title")
            font: Frame.sheetTitle
            color: Frame.ink
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        // The form: editing, sending and after a failure.
        Column {
            objectName: "feedbackForm"
            visible: sheet.showsForm
            width: parent.width
            spacing: 14

            Row {
                spacing: 6
                Repeater {
                    model: sheet.kinds
                    SegmentChip {
                        required property var modelData
                        objectName: "kind-" + modelData.kind
                        text: modelData.title
                        selected: sheet.model.kind === modelData.kind
                        onClicked: sheet.model.kind = modelData.kind
                    }
                }
            }

            Rectangle {
                width: parent.width
                height: 96
                radius: 10
                color: Frame.surface
                border.color: Frame.line
                border.width: 1

                Flickable {
                    id: scroller
                    anchors.fill: parent
                    anchors.margins: 1
                    clip: true
                    contentWidth: width
                    contentHeight: editor.implicitHeight
                    boundsBehavior: Flickable.StopAtBounds

                    TextEdit {
                        id: editor
                        objectName: "feedbackText"
                        width: scroller.width
                        padding: 8
                        text: sheet.model.text
                        textFormat: TextEdit.PlainText
                        wrapMode: TextEdit.Wrap
                        font: Kit.systemFont(13.5)
                        color: Frame.ink
                        selectByMouse: true
                        onTextChanged: if (text !== sheet.model.text) sheet.model.text = text
                        onCursorRectangleChanged: {
                            if (cursorRectangle.y < scroller.contentY)
                                scroller.contentY = cursorRectangle.y
                            else if (cursorRectangle.y + cursorRectangle.height > scroller.contentY + scroller.height)
                                scroller.contentY = cursorRectangle.y + cursorRectangle.height - scroller.height
                        }
                        Accessible.role: Accessible.EditableText
                        Accessible.name: sheet.placeholder
                    }
                }
                KitText {
                    objectName: "feedbackPlaceholder"
                    visible: sheet.model.text.length === 0
                    x: 13
                    y: 9
                    width: parent.width - 26
                    text: sheet.placeholder
                    size: 13.5
                    color: Frame.faint
                    wrapMode: Text.Wrap
                }
            }

            Rectangle {
                objectName: "screenshotRow"
                visible: sheet.model.hasScreenshot
                width: parent.width
                height: screenshotLine.implicitHeight + 20
                radius: 10
                color: Frame.groupFill

                Row {
                    id: screenshotLine
                    x: 12
                    y: 10
                    width: parent.width - 24
                    spacing: 12

                    Item {
                        width: 84
                        height: 54
                        anchors.verticalCenter: parent.verticalCenter
                        opacity: sheet.model.includeScreenshot ? 1 : 0.55
                        ScreenshotPreview {
                            objectName: "screenshotPreview"
                            anchors.fill: parent
                            model: sheet.model
                            radius: 6
                        }
                        Rectangle {
                            anchors.fill: parent
                            radius: 6
                            color: "transparent"
                            border.color: Frame.line
                            border.width: 1
                        }
                    }
                    Column {
                        width: parent.width - 84 - screenshotSwitch.width - 2 * parent.spacing
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2
                        KitText {
                            width: parent.width
                            text: qsTrId("feedback.screenshot.title")
                            size: 13
                            weight: Font.DemiBold
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                        KitText {
                            width: parent.width
                            text: Texts.format("feedback.screenshot.optIn %@", ["Voxquill"])
                            size: 12
                            color: Frame.muted
                            wrapMode: Text.Wrap
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                    }
                    FrameSwitch {
                        id: screenshotSwitch
                        objectName: "screenshotSwitch"
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTrId("feedback.screenshot.title")
                        checked: sheet.model.includeScreenshot
                        onToggled: sheet.model.includeScreenshot = checked
                    }
                }
            }

            Row {
                width: parent.width
                spacing: 16
                Column {
                    width: parent.width - diagnosticsSwitch.width - parent.spacing
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    KitText {
                        width: parent.width
                        text: qsTrId("feedback.diagnostics.title")
                        size: 13.5
                        weight: Font.DemiBold
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    KitText {
                        width: parent.width
                        text: qsTrId("feedback.diagnostics.detail")
                        size: 12.5
                        color: Frame.text3
                        wrapMode: Text.Wrap
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
                FrameSwitch {
                    id: diagnosticsSwitch
                    objectName: "diagnosticsSwitch"
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTrId("feedback.diagnostics.title")
                    checked: sheet.model.includeDiagnostics
                    onToggled: sheet.model.includeDiagnostics = checked
                }
            }

            Column {
                objectName: "failureRow"
                visible: FeedbackSheetRules.showsFailure(sheet.phase)
                width: parent.width
                spacing: 6
                ErrorBanner {
                    objectName: "failureBanner"
                    message: Texts.format("feedback.failed %@", [sheet.model.failure])
                }
                KitButton {
                    id: mailLink
                    objectName: "emailInstead"
                    text: qsTrId("feedback.emailInstead")
                    implicitWidth: mailLabel.implicitWidth
                    implicitHeight: mailLabel.implicitHeight
                    contentItem: KitText {
                        id: mailLabel
                        text: mailLink.text
                        size: 12
                        color: Frame.accent
                        font.underline: mailLink.hovered || mailLink.visualFocus
                    }
                    LinkPointer {}
                    onClicked: sheet.model.emailInstead()
                    Accessible.role: Accessible.Link
                    Accessible.name: text
                }
            }

            Item {
                width: parent.width
                height: footer.height + 4
                Row {
                    id: footer
                    y: 4
                    width: parent.width
                    spacing: 10
                    KitText {
                        id: footerNote
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - cancel.width - send.width - 2 * parent.spacing
                        text: qsTrId("feedback.footer")
                        size: 12
                        color: Frame.muted
                        elide: Text.ElideRight
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    FrameButton {
                        id: cancel
                        objectName: "feedbackCancel"
                        kind: "soft"
                        text: qsTrId("common.cancel")
                        onClicked: sheet.close()
                    }
                    FrameButton {
                        id: send
                        objectName: "feedbackSend"
                        readonly property bool busy: FeedbackSheetRules.sendShowsSpinner(sheet.phase)
                        kind: "dark"
                        text: qsTrId("feedback.send")
                        enabled: FeedbackSheetRules.sendEnabled(sheet.phase, sheet.model.canSend)
                        opacity: FeedbackSheetRules.sendOpacity(sheet.phase, sheet.model.canSend)
                        contentItem: Item {
                            implicitWidth: send.busy ? 36 : sendTitle.implicitWidth
                            implicitHeight: sendTitle.implicitHeight
                            KitText {
                                id: sendTitle
                                anchors.centerIn: parent
                                visible: !send.busy
                                text: send.text
                                font: send.font
                                color: Kit.buttonTextColor(send.kind)
                            }
                            Spinner {
                                objectName: "feedbackSending"
                                anchors.centerIn: parent
                                visible: send.busy
                                color: Kit.buttonTextColor(send.kind)
                                name: send.text
                            }
                        }
                        onClicked: sheet.model.send()
                    }
                }
            }
        }

        // The thanks, with the report's number.
        Column {
            objectName: "feedbackThanks"
            visible: sheet.phase === "sent"
            width: parent.width
            spacing: 14

            Row {
                spacing: 10
                Symbol {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "checkmark.circle.fill"
                    size: 22
                    color: Frame.accent
                }
                KitText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTrId("feedback.thanks.title")
                    size: 15
                    weight: Font.DemiBold
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
            KitText {
                objectName: "feedbackThanksDetail"
                width: parent.width
                text: Texts.format("feedback.thanks.detail %lld", [sheet.model.reportNumber])
                size: 13
                color: Frame.text3
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Item {
                width: parent.width
                height: done.implicitHeight
                FrameButton {
                    id: done
                    objectName: "feedbackDone"
                    anchors.right: parent.right
                    kind: "dark"
                    text: qsTrId("common.done")
                    onClicked: sheet.close()
                }
            }
        }
    }

    ModalCloseButton {
        objectName: "feedbackClose"
        anchors { right: parent.right; top: parent.top; margins: 14 }
        onClicked: sheet.close()
    }
}
