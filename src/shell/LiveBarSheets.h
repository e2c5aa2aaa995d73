#pragma once

// The models of the floating bar's sheets and its row of seats, wired to the live history,
// settings, keyboard layout, shortcut capture and installed applications; each is handed to the
// pill's view as a property of its own.

#include <QVariantMap>

#include <memory>

namespace vq {

class BarSettings;
class CoachSettings;
class FloatBarSeats;
class HideSheetModel;
class LanguageDrawerModel;
class MicDrawerModel;
class MicrophoneSelection;
class PillState;
class QuickSettingsModel;
class RecentSheetModel;
class ShortcutSettings;
class ShortcutSlotsModel;
class StyleSettings;
class TransformCards;
class TranslateMode;

class LiveBarSheets {
public:
    // The preferences the sheets show and set.
    struct Preferences {
        ShortcutSettings& hotkeys;
        StyleSettings& style;
        CoachSettings& coach;
        BarSettings& bar;
    };

    // `pill`, `microphones` (none: no microphone drawer), `translate` and the preferences' objects
    // must outlive the sheets.
    LiveBarSheets(PillState& pill, MicrophoneSelection* microphones, TranslateMode& translate,
                  const Preferences& preferences);
    ~LiveBarSheets();
    LiveBarSheets(const LiveBarSheets&) = delete;
    LiveBarSheets& operator=(const LiveBarSheets&) = delete;

    // Each model by the name of the pill view's property for it (PillPanel::Links::sheets).
    QVariantMap viewProperties() const;

private:
    std::unique_ptr<RecentSheetModel> m_recent;
    std::unique_ptr<HideSheetModel> m_hide;
    std::unique_ptr<TransformCards> m_transforms;
    std::unique_ptr<QuickSettingsModel> m_quick;
    std::unique_ptr<MicDrawerModel> m_microphones;
    std::unique_ptr<LanguageDrawerModel> m_languages;
    std::unique_ptr<ShortcutSlotsModel> m_dictationKeys;
    std::unique_ptr<ShortcutSlotsModel> m_handsFreeKeys;
    std::unique_ptr<ShortcutSlotsModel> m_pasteAgainKeys;
    std::unique_ptr<FloatBarSeats> m_seats;
};

} // namespace vq
