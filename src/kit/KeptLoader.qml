import QtQuick

// A part made the first time it is to be `shown` and kept from then on, its own bindings saying
// when it is visible (so it can fade out): a process that never showed it holds none of it. The
// loader takes the part's size; the part stands at its place in it.
Loader {
    property bool shown: false
    property bool made: false

    active: shown || made
    onLoaded: made = true
}
