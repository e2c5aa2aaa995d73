import Voxquill.Kit
import Voxquill.SettingsPage
import QtQuick

// A settings switch over one boolean property: `target[key]` is read, and written when the
// person flips it.
FrameSwitch {
    id: toggle

    property QtObject target
    property string key

    checked: target ? target[key] : false
    // The write is left untyped on purpose: compiled ahead of time, the assignment of a property
    // named at run time did not reach the object's setter.
    function write(on) {
        if (target)
            target[key] = on
    }

    onToggled: write(checked)
}
