import QtQuick

// A view loaded by its address while `shown`: its file and every type it uses load the first time
// it shows, not with the file that holds it (a view named in place loads with its holder even
// when it is never made). `properties` are read at each loading; `keep` leaves the view made once
// it has shown (hidden while not shown).
Loader {
    id: loader

    property bool shown: false
    // Qt.resolvedUrl() of a path relative to the holder's file (a plain string would be read
    // relative to this one).
    property url view
    property var properties: ({})
    property bool keep: false

    function follow() {
        if (shown && String(source) === "")
            setSource(view, properties)
        else if (!shown && !keep)
            source = ""
    }

    visible: shown
    onShownChanged: follow()
    Component.onCompleted: follow()
}
