import QtQuick
import Voxquill.Kit
import Voxquill.Pill
import Voxquill.Coach

// The real pill view, with the coach's cards, over a demonstration's own pill, cut to this item:
// the panel's bottom middle, where the bar stands, sits at the item's bottom middle. `flat` takes
// each look at once.
Item {
    id: frame

    required property PillState pill
    required property TranslateMode translate
    property bool flat: false
    // The open bar's row of buttons; none: the open bar is drawn empty.
    property FloatBarSeats seats: null

    clip: true

    PillView {
        id: demoView
        objectName: "demoPillView"
        x: (frame.width - width) / 2
        y: frame.height - height
        width: implicitWidth
        height: implicitHeight
        pill: frame.pill
        translate: frame.translate
        seats: frame.seats
        flat: frame.flat
        cards: Component {
            PillCards { view: demoView }
        }
    }
}
