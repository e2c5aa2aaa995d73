#pragma once

// The table behind Settings: every preference it keeps, with its row and its default, in the
// order the reset goes. Settings.cpp and the table's tests include it; everyone else reads
// Settings through its named accessors.

#include "audio/AudioDeviceStoredForm.h"
#include "coach/CoachPreferences.h"
#include "coach/TipLedgerStoredForm.h"
#include "hotkeys/ShortcutStoredForm.h"
#include "onboarding/OnboardingProfileStoredForm.h"
#include "pill/bar/BarAnchor.h"
#include "settings/Settings.h"
#include "style/FormattingLevel.h"
#include "style/WritingStyleStoredForm.h"
#include "window/WindowSettings.h"

#include <tuple>

namespace vq {

// Every preference of Settings, made in the order the reset goes, each announcing itself through
// the Settings signal of its name.
struct Settings::Values {
    Values(PreferenceStore& store, Settings& s)
        : shortcutDictation(store,
                            {QStringLiteral("shortcuts.dictation"), PreferenceScope::account, {defaultDictation()}},
                            [&s](const QList<Shortcut>& v) { Q_EMIT s.shortcutsChanged(ShortcutList::dictation, v); })
        , shortcutPasteAgain(store, {QStringLiteral("shortcuts.pasteAgain"), PreferenceScope::account, {}},
                             [&s](const QList<Shortcut>& v) { Q_EMIT s.shortcutsChanged(ShortcutList::pasteAgain, v); })
        , shortcutHandsFree(store, {QStringLiteral("shortcuts.handsFree"), PreferenceScope::account, {}},
                            [&s](const QList<Shortcut>& v) { Q_EMIT s.shortcutsChanged(ShortcutList::handsFree, v); })
        , shortcutProofread(store, {QStringLiteral("shortcuts.proofread"), PreferenceScope::account, {}},
                            [&s](const QList<Shortcut>& v) { Q_EMIT s.shortcutsChanged(ShortcutList::proofread, v); })
        , shortcutPolish(store, {QStringLiteral("shortcuts.polish"), PreferenceScope::account, {}},
                         [&s](const QList<Shortcut>& v) { Q_EMIT s.shortcutsChanged(ShortcutList::polish, v); })
        , shortcutPromptTransform(
              store, {QStringLiteral("shortcuts.prompt"), PreferenceScope::account, {}},
              [&s](const QList<Shortcut>& v) { Q_EMIT s.shortcutsChanged(ShortcutList::promptTransform, v); })
        , shortcutNativize(store, {QStringLiteral("shortcuts.nativize"), PreferenceScope::account, {}},
                           [&s](const QList<Shortcut>& v) { Q_EMIT s.shortcutsChanged(ShortcutList::nativize, v); })
        , shortcutToggleTranslate(
              store, {QStringLiteral("shortcuts.toggleTranslate"), PreferenceScope::account, {}},
              [&s](const QList<Shortcut>& v) { Q_EMIT s.shortcutsChanged(ShortcutList::toggleTranslate, v); })
        , translateEnabled(store, {QStringLiteral("translate.enabled"), PreferenceScope::account, false},
                           [&s](const bool& v) { Q_EMIT s.translateEnabledChanged(v); })
        , styles(store, {QStringLiteral("style.picks"), PreferenceScope::account, WritingStyles{}},
                 [&s](const WritingStyles& v) { Q_EMIT s.stylesChanged(v); })
        , styleApps(store, {QStringLiteral("style.apps"), PreferenceScope::account, QMap<QString, StyleCategory>{}},
                    [&s](const QMap<QString, StyleCategory>& v) { Q_EMIT s.styleAppsChanged(v); })
        , onboardingProfile(store,
                            {QStringLiteral("onboarding.profile"), PreferenceScope::account, OnboardingProfile{}},
                            [&s](const OnboardingProfile& v) { Q_EMIT s.onboardingProfileChanged(v); })
        , preferredLanguages(store,
                             {QStringLiteral("dictation.preferredLanguages"), PreferenceScope::account, QStringList{}},
                             [&s](const QStringList& v) { Q_EMIT s.preferredLanguagesChanged(v); })
        , keepAudio(store, {QStringLiteral("history.keepAudio"), PreferenceScope::account, true},
                    [&s](const bool& v) { Q_EMIT s.keepAudioChanged(v); })
        , coaching(store, {QStringLiteral("coaching.enabled"), PreferenceScope::account, true},
                   [&s](const bool& v) { Q_EMIT s.coachingChanged(v); })
        , coachDisplay(store, {QStringLiteral("coaching.display"), PreferenceScope::account, CoachDisplay::starter},
                       [&s](const CoachDisplay& v) { Q_EMIT s.coachDisplayChanged(v); })
        , progressScores(store, {QStringLiteral("progress.enabled"), PreferenceScope::account, true},
                         [&s](const bool& v) { Q_EMIT s.progressScoresChanged(v); })
        , coachDwell(store, {QStringLiteral("coaching.dwell"), PreferenceScope::account, CoachDwell::standard},
                     [&s](const CoachDwell& v) { Q_EMIT s.coachDwellChanged(v); })
        , contextAccuracy(store, {QStringLiteral("dictation.contextAccuracy"), PreferenceScope::account, true},
                          [&s](const bool& v) { Q_EMIT s.contextAccuracyChanged(v); })
        , learnFromFixes(store, {QStringLiteral("dictionary.learnFromFixes"), PreferenceScope::account, true},
                         [&s](const bool& v) { Q_EMIT s.learnFromFixesChanged(v); })
        , showTips(store, {QStringLiteral("tips.enabled"), PreferenceScope::account, true},
                   [&s](const bool& v) { Q_EMIT s.showTipsChanged(v); })
        , tipLedger(store, {QStringLiteral("tips.ledger"), PreferenceScope::account, TipLedger::empty()},
                    [&s](const TipLedger& v) { Q_EMIT s.tipLedgerChanged(v); })
        , formatting(store, {QStringLiteral("formatting.enabled"), PreferenceScope::account, FormattingLevel::light},
                     [&s](const FormattingLevel& v) { Q_EMIT s.formattingChanged(v); })
        , showDockIcon(store, {QStringLiteral("app.showDockIcon"), PreferenceScope::account, false},
                       [&s](const bool& v) { Q_EMIT s.showDockIconChanged(v); })
        , barAnchor(store, {QStringLiteral("app.barAnchor"), PreferenceScope::account, BarAnchor::center},
                    [&s](const BarAnchor& v) { Q_EMIT s.barAnchorChanged(v); })
        , barHiddenUntil(store,
                         {QStringLiteral("app.barHiddenUntil"), PreferenceScope::device, std::optional<QDateTime>{}},
                         [&s](const std::optional<QDateTime>& v) { Q_EMIT s.barHiddenUntilChanged(v); })
        , duckOtherAudio(store, {QStringLiteral("audio.duckOtherAudio"), PreferenceScope::account, true},
                         [&s](const bool& v) { Q_EMIT s.duckOtherAudioChanged(v); })
        , pointerMic(store, {QStringLiteral("app.pointerMic"), PreferenceScope::device, true},
                     [&s](const bool& v) { Q_EMIT s.pointerMicChanged(v); })
        , favouriteMicrophones(
              store, {QStringLiteral("audio.favouriteMicrophones"), PreferenceScope::device, QList<AudioDevice>{}},
              [&s](const QList<AudioDevice>& v) { Q_EMIT s.favouriteMicrophonesChanged(v); })
        , menuBarHintShown(store, {QStringLiteral("app.menuBarHintShown"), PreferenceScope::device, false},
                           [&s](const bool& v) { Q_EMIT s.menuBarHintShownChanged(v); })
    { }

    Preference<QList<Shortcut>> shortcutDictation;
    Preference<QList<Shortcut>> shortcutPasteAgain;
    Preference<QList<Shortcut>> shortcutHandsFree;
    Preference<QList<Shortcut>> shortcutProofread;
    Preference<QList<Shortcut>> shortcutPolish;
    Preference<QList<Shortcut>> shortcutPromptTransform;
    Preference<QList<Shortcut>> shortcutNativize;
    Preference<QList<Shortcut>> shortcutToggleTranslate;
    Preference<bool> translateEnabled;
    Preference<WritingStyles> styles;
    Preference<QMap<QString, StyleCategory>> styleApps;
    Preference<OnboardingProfile> onboardingProfile;
    Preference<QStringList> preferredLanguages;
    Preference<bool> keepAudio;
    Preference<bool> coaching;
    Preference<CoachDisplay> coachDisplay;
    Preference<bool> progressScores;
    Preference<CoachDwell> coachDwell;
    Preference<bool> contextAccuracy;
    Preference<bool> learnFromFixes;
    Preference<bool> showTips;
    Preference<TipLedger> tipLedger;
    Preference<FormattingLevel> formatting;
    Preference<bool> showDockIcon;
    Preference<BarAnchor> barAnchor;
    Preference<std::optional<QDateTime>> barHiddenUntil;
    Preference<bool> duckOtherAudio;
    Preference<bool> pointerMic;
    Preference<QList<AudioDevice>> favouriteMicrophones;
    Preference<bool> menuBarHintShown;

    Preference<QList<Shortcut>>& shortcut(ShortcutList which)
    {
        Preference<QList<Shortcut>>* const lists[] = {
            &shortcutDictation, &shortcutPasteAgain,      &shortcutHandsFree, &shortcutProofread,
            &shortcutPolish,    &shortcutPromptTransform, &shortcutNativize,  &shortcutToggleTranslate};
        static_assert(std::size(lists) == kShortcutLists);
        return *lists[size_t(which)];
    }
};

inline auto Settings::preferences()
{
    Values& v = *m_values;
    return std::tuple_cat(std::tie(v.shortcutDictation, v.shortcutPasteAgain, v.shortcutHandsFree, v.shortcutProofread,
                                   v.shortcutPolish, v.shortcutPromptTransform, v.shortcutNativize,
                                   v.shortcutToggleTranslate, v.translateEnabled, v.styles, v.styleApps,
                                   v.onboardingProfile, v.preferredLanguages, v.keepAudio, v.coaching, v.coachDisplay,
                                   v.progressScores, v.coachDwell, v.contextAccuracy, v.learnFromFixes, v.showTips,
                                   v.tipLedger, v.formatting, v.showDockIcon, v.barAnchor, v.barHiddenUntil,
                                   v.duckOtherAudio, v.pointerMic, v.favouriteMicrophones, v.menuBarHintShown),
                          m_window->preferences());
}

} // namespace vq
