import QtQuick
import Voxquill.Kit
import Voxquill.Hotkeys
import Voxquill.Pill
import Voxquill.Coach
import Voxquill.Transforms
import Voxquill.Settings

// What the pill panel's window shows: the pill's view with what the features above the pill draw
// in it, the coach's cards over the pill's place and the transforms' and quick settings' sheets
// over the bar.
PillView {
    id: window

    // The models of those sheets; a sheet without its model does not open.
    property TransformCards transformCards: null
    property QuickSettingsModel quickSettings: null
    // The quick settings' drawers: the microphones (none: no microphone row), the spoken
    // languages and the three key lists of the shortcut drawer.
    property MicDrawerModel microphones: null
    property LanguageDrawerModel languages: null
    property ShortcutSlotsModel dictationKeys: null
    property ShortcutSlotsModel handsFreeKeys: null
    property ShortcutSlotsModel pasteAgainKeys: null

    cards: Component {
        PillCards { view: window }
    }
    transformsSheet: window.transformCards !== null ? transformsView : null
    settingsSheet: window.quickSettings !== null ? quickView : null

    Component {
        id: transformsView
        TransformsSheet {
            cards: window.transformCards
            bar: window.pill.bar
        }
    }
    Component {
        id: quickView
        QuickSettingsSheet {
            model: window.quickSettings
            microphones: window.microphones
            languages: window.languages
            dictationKeys: window.dictationKeys
            handsFreeKeys: window.handsFreeKeys
            pasteAgainKeys: window.pasteAgainKeys
        }
    }
}
