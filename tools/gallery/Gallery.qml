import Voxquill
import QtQuick

// Every token and control of the kit on one page.
Rectangle {
    id: page

    readonly property var frameColours: ["ink", "inkDeep", "text2", "text3", "muted", "faint", "line",
        "rowLine", "groupFill", "soft", "accent", "accentTint", "accentText", "fixedDot", "danger",
        "poppy", "bark", "avatar", "statFill", "panelFill", "chartFill", "slipLine"]
    readonly property var paletteFixed: ["evergreen", "evergreenDeep", "oak", "oakLight", "poppy", "grass", "fog"]
    readonly property var frameFonts: ["brand", "modalTitle", "sheetTitle", "caps", "nav", "navSmall", "rowTitle", "rowDetail"]
    readonly property var styleFonts: ["pageTitle", "brand", "title", "body", "caption"]

    width: 1240
    height: content.implicitHeight + 64
    color: BrandPalette.page

    component Heading: KitText {
        font: Frame.sheetTitle
        color: BrandPalette.ink
        topPadding: 18
    }
    component Swatch: Column {
        property string name
        property color swatch
        property string note: swatch.toString().toUpperCase()
        spacing: 3
        width: 132
        Rectangle {
            objectName: "swatch." + parent.name
            width: 132
            height: 44
            radius: 8
            color: parent.swatch
            border.color: Frame.line
        }
        KitText { text: parent.name; font: Kit.systemFont(12, Font.DemiBold); color: BrandPalette.ink }
        KitText { text: parent.note; font: Kit.systemFont(11); color: BrandPalette.ink; opacity: 0.7 }
    }

    Column {
        id: content
        x: 32
        y: 24
        width: page.width - 64
        spacing: 12

        KitText { text: "Voxquill design kit"; font: Style.pageTitle; color: BrandPalette.ink }
        KitText {
            text: "Appearance: " + (BrandPalette.dark ? "dark" : "light") + ". The Frame tokens and controls never change; the BrandPalette's dynamic colours do."
            font: Style.body
            color: BrandPalette.ink
        }

        Heading { text: "Frame colours" }
        Flow {
            width: parent.width
            spacing: 12
            Repeater {
                model: page.frameColours
                Swatch { name: modelData; swatch: Frame[modelData] }
            }
        }

        Heading { text: "Frame paints" }
        Row {
            spacing: 16
            BackdropGradient {
                objectName: "paint.gradient"
                width: 360
                height: 140
                Rectangle { x: 16; y: 16; width: 100; height: 60; radius: 12; color: Frame.glass
                    KitText { anchors.centerIn: parent; text: "glass"; font: Style.caption; color: Frame.ink } }
                Rectangle { x: 132; y: 16; width: 100; height: 60; radius: 12; color: Frame.glass2
                    KitText { anchors.centerIn: parent; text: "glass2"; font: Style.caption; color: Frame.ink } }
                Rectangle { x: 248; y: 16; width: 100; height: 60; radius: 12; color: Frame.scrim
                    KitText { anchors.centerIn: parent; text: "scrim"; font: Style.caption; color: Frame.onDark } }
            }
        }

        Heading { text: "BrandPalette" }
        Flow {
            width: parent.width
            spacing: 12
            Repeater {
                model: page.paletteFixed
                Swatch { name: modelData; swatch: BrandPalette[modelData] }
            }
        }
        Row {
            spacing: 12
            Repeater {
                model: BrandPalette.dynamicNames()
                Column {
                    spacing: 3
                    width: 118
                    Rectangle {
                        objectName: "palette." + modelData
                        width: 118; height: 44; radius: 8
                        color: BrandPalette[modelData]
                        border.color: Frame.line
                        Row {
                            anchors.bottom: parent.bottom
                            anchors.right: parent.right
                            anchors.margins: 4
                            spacing: 3
                            Rectangle { width: 14; height: 14; radius: 7; color: BrandPalette.valueIn(modelData, false); border.color: Frame.surface }
                            Rectangle { width: 14; height: 14; radius: 7; color: BrandPalette.valueIn(modelData, true); border.color: Frame.surface }
                        }
                    }
                    KitText { text: modelData; font: Kit.systemFont(12, Font.DemiBold); color: BrandPalette.ink }
                    KitText {
                        text: BrandPalette.valueIn(modelData, false).toString().toUpperCase() + " / " + BrandPalette.valueIn(modelData, true).toString().toUpperCase()
                        size: 10
                        color: BrandPalette.ink
                        opacity: 0.7
                    }
                }
            }
        }

        Heading { text: "Fonts" }
        Row {
            spacing: 40
            Column {
                spacing: 6
                Repeater {
                    model: page.frameFonts
                    KitText { text: "Frame." + modelData + "  The quick brown fox"; font: Frame[modelData]; color: BrandPalette.ink }
                }
            }
            Column {
                spacing: 6
                Repeater {
                    model: page.styleFonts
                    KitText { text: "Style." + modelData + "  The quick brown fox"; font: Style[modelData]; color: BrandPalette.ink }
                }
            }
        }

        Heading { text: "Symbols" }
        Flow {
            width: parent.width
            spacing: 8
            Repeater {
                model: Symbols.names
                Column {
                    width: 92
                    spacing: 2
                    Symbol { name: modelData; size: 20; color: BrandPalette.primary; anchors.horizontalCenter: parent.horizontalCenter }
                    KitText {
                        width: parent.width
                        text: modelData
                        size: 9
                        color: BrandPalette.ink
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideMiddle
                    }
                }
            }
        }

        Heading { text: "Following the appearance" }
        Row {
            spacing: 16
            ShortcutChips { shortcuts: ["Ctrl", "Alt+Space", "Super+1"] }
            ShortcutChips { shortcuts: ["Ctrl+Shift+2"]; emphasized: true }
            KitText { text: "In English"; font: Style.title; color: BrandPalette.inEnglish }
            Rectangle { width: 90; height: 22; radius: 11; color: BrandPalette.inEnglishFill
                KitText { anchors.centerIn: parent; text: "translate"; font: Style.caption; color: Frame.onDark } }
        }

        Heading { text: "Controls (the main window: always light)" }
        Rectangle {
            width: parent.width
            height: controls.implicitHeight + 48
            radius: 16
            color: Frame.panelFill
            Column {
                id: controls
                x: 24
                y: 24
                width: parent.width - 48
                spacing: 18

                Row {
                    spacing: 12
                    FrameButton { objectName: "button.dark"; text: "Save"; kind: "dark" }
                    FrameButton { text: "Not now"; kind: "soft" }
                    FrameButton { text: "Delete"; kind: "danger" }
                    FrameButton { text: "Save"; kind: "dark"; compact: true }
                    FrameButton { text: "Not now"; kind: "soft"; compact: true }
                    FrameButton { text: "Delete"; kind: "danger"; compact: true }
                    ModalCloseButton {}
                    FrameSwitch { objectName: "switch.on"; text: "Sounds"; checked: true }
                    FrameSwitch { text: "Coaching" }
                    CapsLabel { caption: "Group label"; anchors.verticalCenter: parent.verticalCenter }
                }
                Row {
                    spacing: 24
                    FrameGroup {
                        width: 480
                        leadingPadding: 16; trailingPadding: 16; topPadding: 2; bottomPadding: 2
                        FrameRow {
                            title: "Play sounds"
                            detail: "A short tone when a take starts and ends."
                            trailing: FrameSwitch { text: "Play sounds"; checked: true }
                        }
                        FrameRowDivider {}
                        FrameRow {
                            title: "Microphone"
                            trailing: FrameSelect { width: 180; options: ["System default", "USB microphone", "A very long microphone name that does not fit"]; selection: "USB microphone" }
                        }
                        FrameRowDivider {}
                        FrameRow {
                            title: "Shortcut"
                            detail: "Hold to dictate, let go to paste."
                            trailing: ShortcutChips { shortcuts: ["Ctrl", "Ctrl+Shift+1"]; dark: false }
                            below: ErrorBanner { width: 448; message: "That shortcut is taken by another application. Choose another one, or free it in the system settings." }
                        }
                    }
                    Column {
                        spacing: 12
                        FrameTextField { width: 300; placeholder: "Search history" }
                        FrameTextField { width: 300; placeholder: "Name"; text: "Ada Lovelace" }
                        FrameTextField { width: 300; placeholder: "Code"; text: "A1B2-C3"; monospaced: true; flat: true }
                        Row {
                            spacing: 8
                            SegmentChip { text: "Brief"; selected: true }
                            SegmentChip { text: "Standard" }
                            SegmentChip { text: "Long" }
                        }
                        Row {
                            spacing: 6
                            KeyCap { text: "Ctrl" }
                            KeyCap { text: "Shift" }
                            KeyCap { text: "Space" }
                            ShortcutChip { text: "Ctrl+1"; emphasized: true; dark: false }
                            ShortcutChip { text: "Alt+2"; dark: false }
                        }
                        FrameMeter { width: 300; height: 6; fraction: 0.25 }
                        FrameMeter { width: 300; height: 6; fraction: -0.5 }
                        FrameMeter { width: 300; height: 6; fraction: 1.7 }
                    }
                }
                Row {
                    spacing: 12
                    StatTile { width: 180; value: "1,284"; label: "words this week"; delta: "+12% on last week"; deltaColor: Frame.accent }
                    StatTile { width: 180; value: "B2"; label: "level"; serif: true }
                    InsightCardShell {
                        width: 340
                        title: "Your phrasing"
                        subtitle: "Three habits you worked on"
                        FlowLayout {
                            width: 300
                            spacing: 6
                            GreenTag { text: "fixed" }
                            GreenTag { text: "working on"; warm: true }
                            TipChip { kind: "grammar" }
                            TipChip { kind: "phrasing"; tinted: false }
                            TipChip { kind: "gap"; tinted: false; showFix: true; before: "Feierabend"; after: "end of work" }
                        }
                    }
                }
                FlowLayout {
                    width: parent.width
                    spacing: 6
                    Repeater {
                        model: ["vocabulary", "phrasing", "meaning", "grammar", "gap"]
                        TipChip { kind: modelData; showFix: true; before: "tomorow"; after: "tomorrow" }
                    }
                }
                BeforeAfter { width: 500; before: "I have went there"; after: "I have gone there"; size: 14; boldFix: true }
            }
        }
    }
}
