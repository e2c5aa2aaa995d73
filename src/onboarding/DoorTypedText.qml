import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick

// A first door's sample text as it lands, ending in the still caret drawn in the caret colour
// whatever the text's `color`. Styled text of our own escaped sample, read as plain words.
Text {
    property string door
    property real size: 13

    textFormat: Text.StyledText
    text: Scenes.doorTypedMarkup(door, OB.doorCaret)
    font: Kit.systemFont(size)
    color: Frame.ink
    wrapMode: Text.Wrap
    Accessible.role: Accessible.StaticText
    Accessible.name: Scenes.doorTyped(door)
}
