import QtQuick
import Voxquill.Kit
import Voxquill.Pill

// The writing-style tag at the start of the capsule, growing in from the left and collapsing away
// with `fraction` (clamped to 0…1): it scales from 0.7 about the middle of its left edge, fades,
// and takes its measured width times the fraction, clipped to a capsule, then the trailing gap;
// the negative leading padding lets the content after it move over its place. Its natural width
// goes to `measured` whenever it changes.
Item {
    id: root

    property string text
    property string category: "other"
    property alias fraction: rules.fraction
    // The gap after the tag when fully shown; negative: none.
    property alias trailing: rules.trailingGap
    property alias pullIn: rules.pullIn
    // Screen readers read the tag.
    property bool readable: true

    signal measured(real width)

    StyleTagCollapse {
        id: rules
    }
    readonly property StyleTagCollapse layout: rules

    // The layout width: the leading padding (negative pulls the start in), the frame, the trailing gap.
    implicitWidth: rules.leadingPadding + frame.width + rules.trailingPadding
    implicitHeight: tag.implicitHeight
    width: implicitWidth
    height: implicitHeight

    Item {
        id: frame
        objectName: "styleTagFrame"
        x: rules.leadingPadding
        width: rules.widthLimited ? rules.frameWidth : tag.implicitWidth
        height: tag.implicitHeight
        clip: true
        opacity: rules.shown
        transform: Scale {
            origin.x: 0
            origin.y: frame.height / 2
            xScale: rules.scale
            yScale: rules.scale
        }
        StyleTagView {
            id: tag
            objectName: "styleTag"
            text: root.text
            category: root.category
            width: implicitWidth
            height: implicitHeight
            Accessible.ignored: !root.readable
            onImplicitWidthChanged: root.report()
            Component.onCompleted: root.report()
        }
    }

    function report() {
        rules.measuredWidth = tag.implicitWidth;
        root.measured(tag.implicitWidth);
    }
}
