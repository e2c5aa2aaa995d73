import Voxquill.Kit
import Voxquill.Account
import QtQuick
import QtWebEngine
import QtWebChannel

// The verification page in a web view of its own: a profile that keeps nothing, no WebRTC in any
// frame, the page's messages over a channel in the main frame only, navigation kept on the
// page's origin, new windows to the browser. Loaded by TurnstileBox through its address only:
// the web engine is mapped into the process once a page needs it, never before.
Item {
    id: widget

    property url url
    property int reload: 0
    property int loadedReload: 0
    // The longest a load may take before it counts as failed.
    readonly property int loadTimeoutMs: 60000

    signal answered(string token, bool interactive)
    signal expired
    signal failure(string message)
    signal openExternally(url url)

    function load() {
        loadTimer.restart()
        if (view.url.toString() === widget.url.toString())
            view.reloadAndBypassCache()
        else
            view.url = widget.url
    }

    TurnstileBridge {
        id: bridge
        WebChannel.id: "turnstile"
        pageUrl: widget.url
        currentUrl: view.url
        onAnswered: (token, interactive) => widget.answered(token, interactive)
        onExpired: widget.expired()
        onFailure: (reason) => widget.failure(reason)
        onOpenExternally: (url) => widget.openExternally(url)
    }
    WebChannel {
        id: channel
        registeredObjects: [bridge]
    }
    WebEngineProfile {
        id: profile
        offTheRecord: true
    }
    Timer {
        id: loadTimer
        interval: widget.loadTimeoutMs
        onTriggered: {
            view.stop()
            widget.failure("load")
        }
    }
    WebEngineView {
        id: view
        anchors.fill: parent
        profile: profile
        webChannel: channel
        backgroundColor: "transparent"
        settings.javascriptCanOpenWindows: false
        settings.pluginsEnabled: false
        settings.webRTCPublicInterfacesOnly: true

        onLoadingChanged: (info) => {
            if (info.status === WebEngineView.LoadStartedStatus)
                return
            loadTimer.stop()
            if (info.status === WebEngineView.LoadFailedStatus)
                bridge.loadFailed(info.errorDomain === WebEngineView.HttpStatusCodeDomain ? info.errorCode : 0)
        }
        onNavigationRequested: (request) => {
            if (request.isMainFrame && !bridge.mayNavigate(request.url))
                request.reject()
        }
        onNewWindowRequested: (request) => bridge.newWindow(request.requestedUrl)

        Component.onCompleted: {
            userScripts.collection = [
                {
                    name: "noWebRTC",
                    injectionPoint: WebEngineScript.DocumentCreation,
                    worldId: WebEngineScript.MainWorld,
                    runsOnSubFrames: true,
                    sourceCode: "['RTCPeerConnection','webkitRTCPeerConnection','RTCDataChannel','RTCIceCandidate']"
                        + ".forEach(function (k) { try { delete window[k]; window[k] = undefined; } catch (e) {} });"
                },
                {
                    name: "channel",
                    injectionPoint: WebEngineScript.DocumentCreation,
                    worldId: WebEngineScript.MainWorld,
                    runsOnSubFrames: false,
                    sourceUrl: "qrc:///qtwebchannel/qwebchannel.js"
                },
                {
                    name: "bridge",
                    injectionPoint: WebEngineScript.DocumentCreation,
                    worldId: WebEngineScript.MainWorld,
                    runsOnSubFrames: false,
                    sourceCode: "(function () { var queue = [], target = null;"
                        + " window.webkit = window.webkit || {};"
                        + " window.webkit.messageHandlers = { turnstile: { postMessage: function (b) {"
                        + " if (target) target.postMessage(b); else queue.push(b); } } };"
                        + " new QWebChannel(qt.webChannelTransport, function (c) { target = c.objects.turnstile;"
                        + " queue.forEach(function (b) { target.postMessage(b); }); queue = []; }); })();"
                }
            ]
            widget.loadedReload = widget.reload
            widget.load()
        }
    }

    onReloadChanged: {
        if (reload === loadedReload)
            return
        loadedReload = reload
        load()
    }
}
