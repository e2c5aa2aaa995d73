import Voxquill.Kit
import Voxquill.Update
import QtQuick

// The update window of the person's own check: a title, a sentence or the release notes (plain
// text from the feed), the download's progress, and the buttons of the current question.
Rectangle {
    id: window

    required property UpdateWindowModel model
    readonly property string stage: model.stage

    implicitWidth: 440
    implicitHeight: column.implicitHeight + 48
    color: BrandPalette.page

    Column {
        id: column
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 24 }
        spacing: 16

        KitText {
            objectName: "updateTitle"
            width: parent.width
            text: {
                switch (window.stage) {
                case "checking": return qsTrId("update.window.checking")
                case "found": return Texts.format("update.window.found %@", [window.model.version])
                case "downloading": return Texts.format("update.window.downloading %@", [window.model.version])
                case "ready": return Texts.format("update.ready.title %@", [window.model.version])
                case "notFound": return qsTrId("update.window.upToDate")
                default: return qsTrId("update.window.failed")
                }
            }
            textFormat: Text.PlainText
            font: Style.title
            color: BrandPalette.ink
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        KitText {
            objectName: "updateMessage"
            width: parent.width
            visible: text.length > 0
            text: {
                switch (window.stage) {
                case "found": return window.model.notes
                case "ready": return qsTrId("update.ready.message")
                case "notFound": return qsTrId("update.window.upToDateMessage")
                case "failed": return window.model.message
                default: return ""
                }
            }
            // Release notes and error texts come from outside: never markup.
            textFormat: Text.PlainText
            font: Style.body
            color: BrandPalette.ink
            opacity: 0.72
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        FrameMeter {
            objectName: "updateProgress"
            width: parent.width
            visible: window.stage === "downloading"
            fraction: window.model.fraction
        }
        Spinner {
            objectName: "updateChecking"
            name: qsTrId("update.window.checking")
            visible: window.stage === "checking"
        }
        Row {
            anchors.right: parent.right
            spacing: 8
            FrameButton {
                objectName: "updateSkip"
                visible: window.stage === "found"
                kind: "soft"
                text: qsTrId("update.window.skip")
                onClicked: window.model.skip()
            }
            FrameButton {
                objectName: "updateLater"
                visible: window.stage === "found" || window.stage === "ready"
                kind: "soft"
                text: qsTrId("update.failed.later")
                onClicked: window.model.later()
            }
            FrameButton {
                objectName: "updateInstall"
                visible: window.stage === "found" || window.stage === "ready"
                text: window.stage === "ready" ? qsTrId("update.ready.restart")
                                                               : qsTrId("update.window.install")
                onClicked: window.model.install()
            }
            FrameButton {
                objectName: "updateOk"
                visible: window.stage === "notFound" || window.stage === "failed"
                text: qsTrId("common.ok")
                onClicked: window.model.acknowledge()
            }
        }
    }
}
