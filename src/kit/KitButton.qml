import QtQuick
import QtQuick.Templates as T

// The base of every pressable kit control. Tab reaches it; Space, Return and Enter press it; and
// a screen reader's press action (and toggle action, for a checkable one) presses it the way a
// click does: the templates' button answers an assistive technology's action only through these
// handlers, so a control that skipped them showed a press action that did nothing. A disabled
// control ignores all of them.
T.AbstractButton {
    id: control

    // What a click does: a checkable control flips first, then the click is announced.
    function activate() {
        if (!control.enabled)
            return
        if (control.checkable) {
            control.toggle()
            control.toggled()
        }
        control.clicked()
    }

    // As big as its content and padding, or its background, unless the control names a size.
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    focusPolicy: Qt.StrongFocus
    Keys.onReturnPressed: activate()
    Keys.onEnterPressed: activate()

    Accessible.onPressAction: activate()
    Accessible.onToggleAction: activate()
}
