import Voxquill
import QtQuick

// A settings switch over one boolean property: `target[key]` is read, and written when the
// person flips it.
FrameSwitch {
    id: toggle

    property QtObject target
    property string key

    checked: target ? target[key] : false
    onToggled: if (target) target[key] = checked
}
