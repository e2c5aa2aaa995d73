import Voxquill.Kit
import Voxquill.SettingsPage
import QtQuick

// A link of the settings pages: its title in the accent colour; pressing it calls `open(url)`
// with `url`.
KitButton {
    id: link

    property url url
    property real textSize: 12
    signal open(url url)

    padding: 0
    contentItem: KitText {
        text: link.text
        size: link.textSize
        color: Frame.accent
    }
    background: Item {}
    onClicked: link.open(link.url)
    LinkPointer {}
    Accessible.role: Accessible.Link
    Accessible.name: text
}
