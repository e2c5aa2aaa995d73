#pragma once

// The table behind Settings: the values it keeps and every preference's row with its default.
// Settings.cpp and the table's tests include it; everyone else reads Settings through its named
// accessors.

#include "audio/AudioDeviceStoredForm.h"
#include "coach/CoachPreferences.h"
#include "coach/TipLedgerStoredForm.h"
#include "hotkeys/ShortcutStoredForm.h"
#include "onboarding/OnboardingProfileStoredForm.h"
#include "pill/bar/BarAnchor.h"
#include "settings/Settings.h"
#include "style/FormattingLevel.h"
#include "style/WritingStyleStoredForm.h"

#include <array>
#include <functional>
#include <tuple>
#include <type_traits>

namespace vq {

struct Settings::Values {
    std::array<QList<Shortcut>, kShortcutLists> shortcuts;
    bool translateEnabled = false;
    WritingStyles styles;
    QMap<QString, StyleCategory> styleApps;
    OnboardingProfile onboardingProfile;
    QStringList preferredLanguages;
    bool keepAudio = false;
    bool coaching = false;
    CoachDisplay coachDisplay{};
    bool progressScores = false;
    CoachDwell coachDwell{};
    bool showTips = false;
    TipLedger tipLedger;
    bool contextAccuracy = false;
    bool learnFromFixes = false;
    FormattingLevel formatting = FormattingLevel::light;
    bool showDockIcon = false;
    BarAnchor barAnchor{};
    std::optional<QDateTime> barHiddenUntil;
    bool duckOtherAudio = false;
    bool pointerMic = false;
    QList<AudioDevice> favouriteMicrophones;
    bool menuBarHintShown = false;
    bool sidebarCollapsed = false;
    std::optional<QRect> mainWindowFrame;
};

// How the table's entries are made and found.
struct SettingsTable {
    using Values = Settings::Values;
    using ShortcutList = Settings::ShortcutList;

    template <auto Member>
    using MemberType = std::remove_reference_t<decltype(std::declval<Values&>().*Member)>;

    // Where the preference kept in `Member` is; one function per member, so entries are found by it.
    template <auto Member>
    static MemberType<Member>& fieldOf(Settings& s)
    {
        return (*s.m_values).*Member;
    }
    template <ShortcutList Which>
    static QList<Shortcut>& shortcutField(Settings& s)
    {
        return s.m_values->shortcuts[size_t(Which)];
    }

    // A table entry for the preference kept in `Member` and announced by `Signal`.
    template <auto Member, auto Signal, class T = MemberType<Member>>
    static Preference<T> entry(const char* key, PreferenceScope scope, std::type_identity_t<T> fallback)
    {
        return {{QString::fromLatin1(key), scope, std::move(fallback)},
                &fieldOf<Member>,
                [](Settings& s, const T& value) { Q_EMIT std::invoke(Signal, s, value); }};
    }
    template <ShortcutList Which>
    static Preference<QList<Shortcut>> shortcutEntry(const char* key, QList<Shortcut> fallback = {})
    {
        return {{QString::fromLatin1(key), PreferenceScope::account, std::move(fallback)},
                &shortcutField<Which>,
                [](Settings& s, const QList<Shortcut>& value) { Q_EMIT s.shortcutsChanged(Which, value); }};
    }

    // The table's entry of the preference kept in `Member`.
    template <auto Member>
    static const Preference<MemberType<Member>>& preference();
};

inline const auto& Settings::preferences()
{
    using enum PreferenceScope;
    using S = Settings;
    using V = Settings::Values;
    using Table = SettingsTable;
    static const auto table = std::make_tuple(
        Table::shortcutEntry<ShortcutList::dictation>("shortcuts.dictation", {defaultDictation()}),
        Table::shortcutEntry<ShortcutList::pasteAgain>("shortcuts.pasteAgain"),
        Table::shortcutEntry<ShortcutList::handsFree>("shortcuts.handsFree"),
        Table::shortcutEntry<ShortcutList::proofread>("shortcuts.proofread"),
        Table::shortcutEntry<ShortcutList::polish>("shortcuts.polish"),
        Table::shortcutEntry<ShortcutList::promptTransform>("shortcuts.prompt"),
        Table::shortcutEntry<ShortcutList::nativize>("shortcuts.nativize"),
        Table::shortcutEntry<ShortcutList::toggleTranslate>("shortcuts.toggleTranslate"),
        Table::entry<&V::translateEnabled, &S::translateEnabledChanged>("translate.enabled", account, false),
        Table::entry<&V::styles, &S::stylesChanged>("style.picks", account, WritingStyles{}),
        Table::entry<&V::styleApps, &S::styleAppsChanged>("style.apps", account, QMap<QString, StyleCategory>{}),
        Table::entry<&V::onboardingProfile, &S::onboardingProfileChanged>("onboarding.profile", account,
                                                                          OnboardingProfile{}),
        Table::entry<&V::preferredLanguages, &S::preferredLanguagesChanged>("dictation.preferredLanguages", account,
                                                                            QStringList{}),
        Table::entry<&V::keepAudio, &S::keepAudioChanged>("history.keepAudio", account, true),
        Table::entry<&V::coaching, &S::coachingChanged>("coaching.enabled", account, true),
        Table::entry<&V::coachDisplay, &S::coachDisplayChanged>("coaching.display", account, CoachDisplay::starter),
        Table::entry<&V::progressScores, &S::progressScoresChanged>("progress.enabled", account, true),
        Table::entry<&V::coachDwell, &S::coachDwellChanged>("coaching.dwell", account, CoachDwell::standard),
        Table::entry<&V::contextAccuracy, &S::contextAccuracyChanged>("dictation.contextAccuracy", account, true),
        Table::entry<&V::learnFromFixes, &S::learnFromFixesChanged>("dictionary.learnFromFixes", account, true),
        Table::entry<&V::showTips, &S::showTipsChanged>("tips.enabled", account, true),
        Table::entry<&V::tipLedger, &S::tipLedgerChanged>("tips.ledger", account, TipLedger::empty()),
        Table::entry<&V::formatting, &S::formattingChanged>("formatting.enabled", account, FormattingLevel::light),
        Table::entry<&V::showDockIcon, &S::showDockIconChanged>("app.showDockIcon", account, false),
        Table::entry<&V::barAnchor, &S::barAnchorChanged>("app.barAnchor", account, BarAnchor::center),
        Table::entry<&V::barHiddenUntil, &S::barHiddenUntilChanged>("app.barHiddenUntil", device,
                                                                    std::optional<QDateTime>{}),
        Table::entry<&V::duckOtherAudio, &S::duckOtherAudioChanged>("audio.duckOtherAudio", account, true),
        Table::entry<&V::pointerMic, &S::pointerMicChanged>("app.pointerMic", device, true),
        Table::entry<&V::favouriteMicrophones, &S::favouriteMicrophonesChanged>("audio.favouriteMicrophones", device,
                                                                                QList<AudioDevice>{}),
        Table::entry<&V::menuBarHintShown, &S::menuBarHintShownChanged>("app.menuBarHintShown", device, false),
        Table::entry<&V::sidebarCollapsed, &S::sidebarCollapsedChanged>("window.sidebarCollapsed", device, false),
        Table::entry<&V::mainWindowFrame, &S::mainWindowFrameChanged>("MainWindow.frame", device,
                                                                      std::optional<QRect>{}));
    return table;
}

template <auto Member>
const Preference<SettingsTable::MemberType<Member>>& SettingsTable::preference()
{
    using T = MemberType<Member>;
    static const Preference<T>* const found = [] {
        const Preference<T>* match = nullptr;
        std::apply(
            [&](const auto&... entries) {
                const auto visit = [&](const auto& entry) {
                    if constexpr (std::is_same_v<std::decay_t<decltype(entry)>, Preference<T>>)
                        if (entry.field == &fieldOf<Member>)
                            match = &entry;
                };
                (visit(entries), ...);
            },
            Settings::preferences());
        return match;
    }();
    return *found;
}

template <class T>
void Settings::assign(const Preference<T>& preference, const T& value)
{
    Q_EMIT willChange();
    T& field = preference.field(*this);
    field = value;
    preference.notify(*this, field);
    if (const auto error = preference.write(m_defaults, field))
        m_log.error("Could not save ", preference.key, ": ", *error);
}

} // namespace vq
