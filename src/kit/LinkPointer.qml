import QtQuick

// The pointing hand while the pointer is over the view it is declared in.
HoverHandler {
    cursorShape: Qt.PointingHandCursor
}
