import QtQuick
import Voxquill.Kit
import Voxquill.Transforms

// The transforms tab: the title with its beta badge, the banner whose button tries polish, the
// four transforms as cards (three to a row) with their first shortcut, and the note on the
// desktop's own menus. A card's click, like the banner's button, opens the transform's try-it
// sheet (the page asks its holder to open it); the page changes no setting.
FramePage {
    id: page

    required property TransformPages pages

    // A transform's try-it sheet is asked for, by its name ("polish").
    signal transformChosen(string name)

    columnWidth: 700

    Row {
        objectName: "transformsTitle"
        spacing: 10
        KitText {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTrId("window.tab.transforms")
            size: 22
            weight: Font.DemiBold
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: beta.implicitWidth + 14
            height: beta.implicitHeight + 4
            radius: 5
            color: Frame.ink
            KitText {
                id: beta
                anchors.centerIn: parent
                text: qsTrId("transforms.beta")
                size: 11
                weight: Font.DemiBold
                color: Frame.onDark
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
    Item { width: 1; height: 22 }

    Banner {
        width: parent.width
        wash: "coast"
        BannerTitle {
            width: parent.width
            size: 31
            text: qsTrId("transforms.banner.title")
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        KitText {
            width: parent.width
            text: qsTrId("transforms.banner.body")
            size: 13.5
            color: Frame.text3
            wrapMode: Text.WordWrap
            bottomPadding: 14
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        BannerChipStyle {
            objectName: "transformsTryIt"
            solid: true
            text: qsTrId("transforms.tryIt")
            // Always the polish sheet, whichever card was looked at last.
            onClicked: page.transformChosen("polish")
        }
    }
    Item { width: 1; height: 26 }

    KitText {
        text: qsTrId("transforms.mine")
        serif: true
        size: 27
        bottomPadding: 14
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    Grid {
        id: grid
        objectName: "transformCards"
        width: parent.width
        columns: 3
        columnSpacing: 14
        rowSpacing: 14
        readonly property real cardWidth: Math.floor((width - 2 * columnSpacing) / 3)
        Repeater {
            model: page.pages.cards
            delegate: TransformCard {
                width: grid.cardWidth
                onClicked: page.transformChosen(name)
            }
        }
    }

    KitText {
        objectName: "transformsServices"
        width: parent.width
        topPadding: 16
        text: qsTrId("transforms.services")
        size: 12
        color: Frame.muted
        wrapMode: Text.WordWrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    // One transform: its keys, title and tagline (and the proofread note at its foot) on a white
    // card whose border darkens under the pointer. A screen reader names it by its title.
    component TransformCard: KitButton {
        id: card

        required property string name
        required property string title
        required property string tagline
        required property string firstKey
        required property int moreKeys
        required property string note

        objectName: "transformCard_" + name
        hoverEnabled: true
        padding: 18
        implicitHeight: Math.max(132, implicitContentHeight + topPadding + bottomPadding)
        Accessible.role: Accessible.Button
        Accessible.name: title

        background: Rectangle {
            objectName: "cardFill"
            radius: 12
            color: Frame.surface
            border.width: 1
            border.color: card.hovered ? Frame.ink : Frame.rowLine
            FocusRing { visible: card.visualFocus }
        }
        contentItem: Item {
            implicitHeight: lines.implicitHeight + (noteText.visible ? noteText.implicitHeight + 6 : 0)
            Column {
                id: lines
                width: parent.width
                spacing: 6
                TransformKeys {
                    firstKey: card.firstKey
                    moreKeys: card.moreKeys
                    bottomSpace: 4
                }
                KitText {
                    width: parent.width
                    text: card.title
                    size: 14
                    weight: Font.DemiBold
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                KitText {
                    width: parent.width
                    text: card.tagline
                    color: Frame.muted
                    wrapMode: Text.WordWrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
            KitText {
                id: noteText
                objectName: "transformNote"
                visible: card.note.length > 0
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                text: card.note
                color: Frame.accent
                wrapMode: Text.WordWrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        LinkPointer {}
    }
}
