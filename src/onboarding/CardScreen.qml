import Voxquill
import QtQuick

// The walkthrough's card layout: one centred column of `content` on the page, with the back link
// while the run can go back and the skip link on the skippable steps above it.
Item {
    id: card

    required property Onboarding flow
    default property alias content: column.data
    property bool flat: false
    // The screen's Continue, which Return presses while it is enabled.
    property Item continueButton: null
    // The width of the column's lines, padded 56 from the page's sides.
    readonly property real lineWidth: Math.min(width - 112, 640)

    OBScroll {
        anchors.fill: parent
        flat: card.flat
        Column {
            id: column
            // 64 above and below while the page has the room; a taller screen gives up some of
            // that first (never going under the back row), so that its buttons show whole on a
            // short window before it has to scroll.
            readonly property real spare: card.height - childrenRect.height
            topPadding: Math.max(52, Math.min(64, spare - bottomPadding))
            bottomPadding: Math.max(16, Math.min(64, spare / 2))
        }
    }

    Item {
        anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: 56; rightMargin: 56; topMargin: 22 }
        height: Math.max(back.implicitHeight, skip.implicitHeight)
        BackLink {
            id: back
            visible: card.flow.canGoBack
            onClicked: card.flow.goBack()
        }
        SkipLink {
            id: skip
            anchors.right: parent.right
            visible: card.flow.skippable
            onClicked: card.flow.advance()
        }
    }
}
