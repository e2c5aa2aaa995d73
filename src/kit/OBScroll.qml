import QtQuick

// The walkthrough's scroll container: its one child is given the full visible width, and sits
// where `alignment` puts it (top or centre) while it is shorter than the visible area; longer
// content scrolls, with no scroll bar drawn. `flat` (a still picture of the page) draws the
// content without scrolling.
Flickable {
    id: scroll

    default property Item content
    property int alignment: Qt.AlignCenter
    property bool flat: false

    clip: true
    interactive: !flat && contentHeight > height
    contentWidth: width
    contentHeight: Math.max(height, content ? content.implicitHeight : 0)
    boundsBehavior: Flickable.StopAtBounds

    onContentChanged: if (content) content.parent = scroll.contentItem

    Binding {
        target: scroll.content
        property: "width"
        value: scroll.width
        when: scroll.content !== null
    }
    Binding {
        target: scroll.content
        property: "y"
        value: (scroll.alignment & Qt.AlignVCenter) && scroll.content
               ? Math.max(0, (scroll.height - scroll.content.implicitHeight) / 2) : 0
        when: scroll.content !== null
    }
}
