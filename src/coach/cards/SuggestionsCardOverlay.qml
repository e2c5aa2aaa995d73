import QtQuick
import QtQuick.Controls
import Voxquill.Kit
import Voxquill.Coach

// The coach's suggestions for one past take over the main window: a dimmed backdrop (a click on
// it closes the card) and the card in the middle, 560 wide, whose findings scroll once they pass
// 480 points. The close button and Escape close it too.
Item {
    id: overlay

    required property SuggestionsCard card

    visible: opacity > 0
    opacity: card.shown ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: 180 * Motion.pace } }
    // The card takes the keyboard as it comes, so that Escape closes it.
    readonly property bool shown: card.shown
    onShownChanged: if (shown) modal.forceActiveFocus()
    Component.onCompleted: if (shown) modal.forceActiveFocus()

    Rectangle {
        objectName: "backdrop"
        anchors.fill: parent
        color: Frame.scrim
        MouseArea {
            anchors.fill: parent
            onClicked: overlay.card.close()
        }
    }

    SoftShadow {
        x: modal.x
        y: modal.y
        width: modal.width
        height: modal.height
        radius: modal.radius
        blur: 28
        offsetY: 12
        strength: 0.12
    }

    Rectangle {
        id: modal
        objectName: "suggestionsCard"
        anchors.centerIn: parent
        width: 560
        height: column.implicitHeight + 48
        radius: 20
        color: BrandPalette.page
        border.width: 1
        border.color: Kit.faded(Frame.ink, 0.12)
        Keys.onEscapePressed: overlay.card.close()
        Accessible.role: Accessible.Dialog
        Accessible.name: overlay.card.title

        // Clicks inside the card never reach the backdrop.
        MouseArea { anchors.fill: parent }

        Column {
            id: column
            x: 24
            y: 24
            width: parent.width - 48
            spacing: 16

            Item {
                width: parent.width
                height: Math.max(chip.implicitHeight, count.implicitHeight, close.implicitHeight)
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 9
                    // A translated take's title row.
                    Row {
                        objectName: "translatedHeader"
                        visible: overlay.card.translated
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 9
                        Symbol {
                            name: "translate"
                            size: overlay.card.metrics.chipIcon
                            font.weight: Font.DemiBold
                            color: BrandPalette.inEnglish
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        KitText {
                            text: overlay.card.translation.title
                            size: overlay.card.metrics.chipLabel
                            weight: Font.DemiBold
                            color: BrandPalette.inEnglish
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                    }
                    FindingCategoryChip {
                        id: chip
                        objectName: "headerChip"
                        visible: overlay.card.showsChip && !overlay.card.translated
                        kind: overlay.card.kind
                        label: overlay.card.kindLabel
                        symbol: overlay.card.kindSymbol
                        iconSize: overlay.card.metrics.chipIcon
                        labelSize: overlay.card.metrics.chipLabel
                    }
                    KitText {
                        id: count
                        objectName: "headerCount"
                        visible: !overlay.card.showsChip && !overlay.card.translated
                        text: overlay.card.countText
                        size: 13
                        weight: Font.DemiBold
                        // The card follows the desktop's look: the label ink of its scheme.
                        color: Kit.faded(BrandPalette.ink, 0.85)
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    KitText {
                        objectName: "when"
                        anchors.verticalCenter: parent.verticalCenter
                        text: overlay.card.when
                        size: 12
                        color: Kit.faded(BrandPalette.ink, 0.72)
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
                ModalCloseButton {
                    id: close
                    objectName: "close"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    onClicked: overlay.card.close()
                }
            }

            Flickable {
                id: scroller
                objectName: "scroller"
                width: parent.width
                height: Math.min(content.implicitHeight, 480)
                contentHeight: content.implicitHeight
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {
                    policy: scroller.contentHeight > scroller.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                }

                Column {
                    id: content
                    width: scroller.width
                    FindingsList {
                        id: list
                        visible: !overlay.card.translated
                        width: parent.width
                        findings: overlay.card.findings
                        metrics: overlay.card.metrics
                        onPicked: index => overlay.card.openFinding(index)
                    }
                    // A translated take's card, in the card's own sizes, without its title row
                    // or history link.
                    TranslatedCardView {
                        objectName: "translation"
                        visible: overlay.card.translated
                        width: parent.width
                        card: overlay.card.translation
                        surfaced: false
                        closable: false
                        showsHistory: false
                    }
                }
            }
        }
    }
}
