import Voxquill.Kit
import Voxquill.Style
import QtQuick

// A category's tab: the banner with its applications, the notice while cleanup is off, and one
// card per writing style the category allows.
Column {
    id: panel

    required property StyleModel style

    spacing: 0

    Banner {
        width: parent.width
        wash: panel.style.bannerWash
        BannerTitle {
            width: parent.width
            text: panel.style.bannerTitle
        }
        KitText {
            width: parent.width
            text: panel.style.bannerBody
            size: 13.5
            color: Frame.text3
            wrapMode: Text.WordWrap
        }
        Item { width: 1; height: 12 }
        StyleAppChips {
            width: parent.width
            style: panel.style
            editable: true
        }
    }
    Item { width: 1; height: 18 }
    Item {
        objectName: "cleanupNotice"
        visible: panel.style.cleanupOff
        width: parent.width
        height: visible ? noticeButton.height + 14 : 0
        Symbol {
            id: noticeSymbol
            anchors.verticalCenter: noticeButton.verticalCenter
            name: "info.circle"
            size: 13
            color: Frame.muted
        }
        KitText {
            anchors { left: noticeSymbol.right; leftMargin: 8; right: noticeButton.left; rightMargin: 8 }
            anchors.verticalCenter: noticeButton.verticalCenter
            text: qsTrId("style.cleanupOff")
            size: 12.5
            color: Frame.text3
            wrapMode: Text.WordWrap
        }
        FrameButton {
            id: noticeButton
            objectName: "cleanupNoticeButton"
            anchors.right: parent.right
            kind: "soft"
            compact: true
            text: qsTrId("style.cleanupOff.open")
            onClicked: panel.style.showCleanup()
        }
    }
    StyleCardRow {
        objectName: "styleCards"
        width: parent.width
        spacing: 14
        cards: panel.style.categoryCards
        avatar: panel.style.initial
        minHeight: 250
        onPicked: function (key) { panel.style.pickStyle(key) }
    }
}
