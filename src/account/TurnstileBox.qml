import Voxquill.Kit
import Voxquill.Account
import QtQuick

// The human verification of a new account: the service's page in a web view, loaded only once
// the box is active (the web engine is not loaded before a page needs it), and the failure line
// with its retry link.
Column {
    id: box

    property bool active: false
    property url url
    property int reload: 0
    property bool failed: false

    signal answered(string token, bool interactive)
    signal expired
    signal failure(string message)
    signal retry
    signal openExternally(url url)

    width: parent ? parent.width : implicitWidth
    spacing: 7
    bottomPadding: 16

    Item {
        width: box.width
        height: 65
        clip: true
        Accessible.role: Accessible.Grouping
        Accessible.name: qsTrId("account.turnstile.label")
        Loader {
            id: widget
            objectName: "turnstileLoader"
            anchors.fill: parent

            // By its address, so the type (and the engine it imports) loads only here; the page's
            // address is in place before the view is completed and loads it.
            function start() {
                if (box.active && !item)
                    setSource("TurnstileWidget.qml", { url: box.url, reload: box.reload })
            }
            Component.onCompleted: start()
            Connections {
                target: box
                function onActiveChanged() { widget.start() }
            }
            onLoaded: {
                item.answered.connect(box.answered)
                item.expired.connect(box.expired)
                item.failure.connect(box.failure)
                item.openExternally.connect(box.openExternally)
            }
        }
        Binding {
            target: widget.item
            property: "reload"
            value: box.reload
            when: widget.item !== null
        }
    }
    Row {
        visible: box.failed
        spacing: 6
        width: box.width
        KitText {
            objectName: "turnstileFailed"
            width: Math.min(implicitWidth, box.width - retryLink.width - 6)
            text: qsTrId("account.turnstile.failed")
            size: 12.5
            color: Frame.danger
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        PlainLink {
            id: retryLink
            objectName: "turnstileRetry"
            text: qsTrId("account.turnstile.retry")
            size: 12.5
            color: Frame.ink
            contentItem: KitText {
                text: retryLink.text
                size: 12.5
                color: Frame.ink
                font.underline: true
            }
            onClicked: box.retry()
        }
    }
}
