import Voxquill.Kit
import Voxquill.SettingsPage
import QtQuick

// A text of the settings pages: plain, wrapping within its width, read as static text.
KitText {
    wrapMode: Text.Wrap
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
