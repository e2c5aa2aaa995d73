import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// The walkthrough's card layout: one centred column of `content` on the page over the contour
// drawing, with the back link while the run can go back and the skip link on the skippable steps
// above it.
Item {
    id: card

    required property Onboarding flow
    default property alias content: column.data
    property bool flat: false
    // The screen's Continue, which Return presses while it is enabled.
    property Item continueButton: null
    // The width of the column's lines, padded 56 from the page's sides.
    readonly property real lineWidth: Math.min(width - 112, 640)

    // The contour drawing behind everything, from the top, scaled to fill; the photo symbol in
    // its place should the picture be missing. It takes no clicks.
    Item {
        objectName: "cardContour"
        anchors.fill: parent
        clip: true
        ArtPicture {
            id: contour
            anchors.fill: parent
            name: "ob-card-contour"
            fillTop: true
        }
        Symbol {
            anchors.fill: parent
            visible: !contour.available
            name: "photo"
            size: parent.height / 1.15
            color: OB.hairline
        }
        Accessible.ignored: true
    }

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
