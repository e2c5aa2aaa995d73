import Voxquill.Kit
import Voxquill.Account
import Voxquill.SettingsPage
import QtQuick

// The session's last error over the account page, while it has one; 12 points below it.
Item {
    id: banner

    property SessionStore session
    readonly property string message: session ? session.lastError : ""

    visible: message.length > 0
    width: parent ? parent.width : implicitWidth
    implicitHeight: visible ? strip.implicitHeight + 12 : 0

    ErrorBanner {
        id: strip
        objectName: "sessionError"
        width: banner.width
        message: banner.message
        Accessible.role: Accessible.StaticText
        Accessible.name: banner.message
    }
}
