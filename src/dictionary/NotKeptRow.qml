import Voxquill.Kit
import Voxquill.Dictionary
import QtQuick

// A form the service heard but did not keep: the form, whether it was refused or waits, with the
// service's reason (or the refusal of adding it anyway), and the button to add it.
Item {
    id: row

    required property DictionaryPageModel page
    required property string form
    required property bool refused
    required property string meta
    required property string refusal

    implicitHeight: Math.max(left.implicitHeight, add.implicitHeight) + 22

    RowHover {
        anchors.fill: parent
    }
    Column {
        id: left
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: row.width - 32 - add.width - 12
        spacing: 4
        KitText {
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            objectName: "notKeptForm"
            text: row.form
            size: 14
            weight: Font.Medium
            maximumLineCount: 1
            color: Frame.ink
        }
        KitText {
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            objectName: "notKeptMeta"
            width: parent.width
            text: row.refusal.length > 0 ? row.refusal : row.meta
            size: 11.5
            wrapMode: Text.WordWrap
            color: row.refusal.length > 0 ? Frame.danger : Frame.termFacts
        }
    }
    SmallToolButton {
        id: add
        objectName: "notKeptAdd"
        anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
        text: row.refused ? qsTrId("dictionary.notKept.addAnyway") : qsTrId("dictionary.notKept.add")
        onClicked: row.page.addNotKept(row.form)
    }
}
