import Voxquill.Kit
import Voxquill.Dictionary
import QtQuick

// A dark strip announcing a term the service newly learned: the sentence with the term in bold,
// then change its category, undo (remove it) or close (keep it).
Rectangle {
    id: toast

    required property DictionaryPageModel page
    property bool flat: false

    implicitHeight: Math.max(sentence.implicitHeight, controls.implicitHeight) + 20
    radius: 10
    color: Frame.ink

    Row {
        id: sentence
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        width: toast.width - 28 - controls.width - 18
        KitText {
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            text: toast.page.toastLead
            size: 12.5
            color: Frame.toastText
        }
        KitText {
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            objectName: "toastTerm"
            text: toast.page.toastTerm
            size: 12.5
            weight: Font.Bold
            color: Frame.toastText
        }
        KitText {
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            text: toast.page.toastTail
            size: 12.5
            color: Frame.toastText
        }
    }
    Row {
        id: controls
        anchors { right: parent.right; rightMargin: 14; verticalCenter: parent.verticalCenter }
        spacing: 10
        CategoryMenu {
            anchors.verticalCenter: parent.verticalCenter
            page: toast.page
            term: toast.page.toastTerm
            current: toast.page.toastCategory
            flat: toast.flat
            onDark: true
            text: qsTrId("dictionary.toast.change")
        }
        SmallToolButton {
            objectName: "toastUndo"
            anchors.verticalCenter: parent.verticalCenter
            onDark: true
            text: qsTrId("dictionary.toast.undo")
            onClicked: toast.page.undoLearned()
        }
        KitButton {
            id: close
            objectName: "toastClose"
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: 18
            implicitHeight: 18
            Accessible.role: Accessible.Button
            Accessible.name: qsTrId("common.close")
            onClicked: toast.page.closeToast()
            background: FocusRing { visible: close.visualFocus }
            contentItem: Symbol {
                name: "xmark"
                size: 9
                font.weight: Font.Bold
                color: Kit.faded(Frame.toastText, 0.7)
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
    }
}
