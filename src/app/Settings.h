#pragma once

#include "audio/AudioDevice.h"
#include "coach/CoachPreferences.h"
#include "coach/TipLedger.h"
#include "hotkeys/Shortcut.h"
#include "onboarding/OnboardingProfile.h"
#include "pill/BarAnchor.h"
#include "style/FormattingLevel.h"
#include "style/WritingStyle.h"

#include "core/Logger.h"

#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QRect>
#include <QStringList>
#include <functional>

#include <array>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>

namespace vq {

class Defaults;
class Settings;

// Where a preference belongs: the device keeps its own across accounts; an account's go back to
// their defaults when the person signs out (Settings::resetAccountPreferences).
enum class PreferenceScope {
    device,
    account
};

// One preference: its key in the preferences store, its scope, its default, and where the
// Settings object keeps and announces it. The entries are Settings::preferences().
template <class T>
struct Preference {
    using Value = T;
    QString key;
    PreferenceScope scope;
    T fallback;
    T& (*field)(Settings&);
    void (*notify)(Settings&, const T&);
};

// How each type of preference is kept in the preferences store (Settings.cpp). A value that is
// missing, mistyped or unreadable reads as the fallback; a write answers an error text when the
// value could not be encoded, and then writes nothing.
namespace stored {
bool read(const Defaults& defaults, const QString& key, bool fallback);
QStringList read(const Defaults& defaults, const QString& key, const QStringList& fallback);
QList<Shortcut> read(const Defaults& defaults, const QString& key, const QList<Shortcut>& fallback);
WritingStyles read(const Defaults& defaults, const QString& key, const WritingStyles& fallback);
QMap<QString, StyleCategory> read(const Defaults& defaults, const QString& key,
                                  const QMap<QString, StyleCategory>& fallback);
OnboardingProfile read(const Defaults& defaults, const QString& key, const OnboardingProfile& fallback);
CoachDisplay read(const Defaults& defaults, const QString& key, CoachDisplay fallback);
CoachDwell read(const Defaults& defaults, const QString& key, CoachDwell fallback);
TipLedger read(const Defaults& defaults, const QString& key, const TipLedger& fallback);
FormattingLevel read(const Defaults& defaults, const QString& key, FormattingLevel fallback);
BarAnchor read(const Defaults& defaults, const QString& key, BarAnchor fallback);
std::optional<QDateTime> read(const Defaults& defaults, const QString& key, const std::optional<QDateTime>& fallback);
QList<AudioDevice> read(const Defaults& defaults, const QString& key, const QList<AudioDevice>& fallback);
// A window frame: an object of whole numbers x, y, width and height, the size above zero.
std::optional<QRect> read(const Defaults& defaults, const QString& key, const std::optional<QRect>& fallback);

std::optional<QString> write(Defaults& defaults, const QString& key, bool value);
std::optional<QString> write(Defaults& defaults, const QString& key, const QStringList& value);
std::optional<QString> write(Defaults& defaults, const QString& key, const QList<Shortcut>& value);
std::optional<QString> write(Defaults& defaults, const QString& key, const WritingStyles& value);
std::optional<QString> write(Defaults& defaults, const QString& key, const QMap<QString, StyleCategory>& value);
std::optional<QString> write(Defaults& defaults, const QString& key, const OnboardingProfile& value);
std::optional<QString> write(Defaults& defaults, const QString& key, CoachDisplay value);
std::optional<QString> write(Defaults& defaults, const QString& key, CoachDwell value);
std::optional<QString> write(Defaults& defaults, const QString& key, const TipLedger& value);
std::optional<QString> write(Defaults& defaults, const QString& key, FormattingLevel value);
std::optional<QString> write(Defaults& defaults, const QString& key, BarAnchor value);
std::optional<QString> write(Defaults& defaults, const QString& key, const std::optional<QDateTime>& value);
std::optional<QString> write(Defaults& defaults, const QString& key, const QList<AudioDevice>& value);
std::optional<QString> write(Defaults& defaults, const QString& key, const std::optional<QRect>& value);
} // namespace stored

// The one preferences object. Every preference is read from the preferences store once, when
// the object is made, and written back under its own key on every assignment. There is no
// registration of defaults: a key never written stays absent until its preference is assigned.
// Each preference is declared once, in preferences(): loading and the reset loop over it.
// Main thread only.
//
// Change observation: willChange() announces every assignment before the value is stored; each
// preference's own signal then carries the new value (after it is stored, as Qt's property
// notifications do). Every assignment announces and writes, also of an equal value. Neighbours
// that act on a change (the history on keep-audio, the taskbar presence on the icon) follow
// these signals, connected by the composition root.
class Settings : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool translateEnabled READ translateEnabled WRITE setTranslateEnabled NOTIFY translateEnabledChanged)
    Q_PROPERTY(QStringList preferredLanguages READ preferredLanguages WRITE setPreferredLanguages NOTIFY
                   preferredLanguagesChanged)
    Q_PROPERTY(bool keepAudio READ keepAudio WRITE setKeepAudio NOTIFY keepAudioChanged)
    Q_PROPERTY(bool coaching READ coaching WRITE setCoaching NOTIFY coachingChanged)
    Q_PROPERTY(bool progressScores READ progressScores WRITE setProgressScores NOTIFY progressScoresChanged)
    Q_PROPERTY(bool showTips READ showTips WRITE setShowTips NOTIFY showTipsChanged)
    Q_PROPERTY(bool contextAccuracy READ contextAccuracy WRITE setContextAccuracy NOTIFY contextAccuracyChanged)
    Q_PROPERTY(bool learnFromFixes READ learnFromFixes WRITE setLearnFromFixes NOTIFY learnFromFixesChanged)
    Q_PROPERTY(bool showDockIcon READ showDockIcon WRITE setShowDockIcon NOTIFY showDockIconChanged)
    Q_PROPERTY(bool duckOtherAudio READ duckOtherAudio WRITE setDuckOtherAudio NOTIFY duckOtherAudioChanged)
    Q_PROPERTY(bool pointerMic READ pointerMic WRITE setPointerMic NOTIFY pointerMicChanged)
    Q_PROPERTY(bool menuBarHintShown READ menuBarHintShown WRITE setMenuBarHintShown NOTIFY menuBarHintShownChanged)

public:
    // The eight shortcut lists, one per gesture.
    enum class ShortcutList {
        dictation,
        pasteAgain,
        handsFree,
        proofread,
        polish,
        promptTransform,
        nativize,
        toggleTranslate
    };
    Q_ENUM(ShortcutList)
    static constexpr int kShortcutLists = 8;

    // The dictate gesture when none is set: hold the right Ctrl key alone. (Right Alt is AltGr on
    // most non-US layouts, and a lone Alt press opens the menu bar of many applications, where
    // the paste would then land.)
    static Shortcut defaultDictation() { return Shortcut::modifiers({KeyCode::rightControl}); }

    // Reads every preference from `defaults` (which must outlive the object).
    explicit Settings(Defaults& defaults);
    ~Settings() override;

    static Settings& shared();

    // Every preference, declared once (a tuple of Preference<T>, in the order the reset goes).
    static const auto& preferences();

    // A preference's value, and its assignment: announce, store, notify, write. The named
    // setters below add their follow-ups (setPreferredLanguages turns translating off).
    template <class T>
    const T& value(const Preference<T>& preference) const
    {
        return preference.field(const_cast<Settings&>(*this));
    }
    template <class T>
    void assign(const Preference<T>& preference, const T& value);

    const QList<Shortcut>& shortcuts(ShortcutList which) const { return m_shortcuts[size_t(which)]; }
    void setShortcuts(ShortcutList which, const QList<Shortcut>& value);
    const QList<Shortcut>& dictation() const { return shortcuts(ShortcutList::dictation); }
    void setDictation(const QList<Shortcut>& value) { setShortcuts(ShortcutList::dictation, value); }
    const QList<Shortcut>& pasteAgain() const { return shortcuts(ShortcutList::pasteAgain); }
    void setPasteAgain(const QList<Shortcut>& value) { setShortcuts(ShortcutList::pasteAgain, value); }
    const QList<Shortcut>& handsFree() const { return shortcuts(ShortcutList::handsFree); }
    void setHandsFree(const QList<Shortcut>& value) { setShortcuts(ShortcutList::handsFree, value); }
    const QList<Shortcut>& proofread() const { return shortcuts(ShortcutList::proofread); }
    void setProofread(const QList<Shortcut>& value) { setShortcuts(ShortcutList::proofread, value); }
    const QList<Shortcut>& polish() const { return shortcuts(ShortcutList::polish); }
    void setPolish(const QList<Shortcut>& value) { setShortcuts(ShortcutList::polish, value); }
    const QList<Shortcut>& promptTransform() const { return shortcuts(ShortcutList::promptTransform); }
    void setPromptTransform(const QList<Shortcut>& value) { setShortcuts(ShortcutList::promptTransform, value); }
    const QList<Shortcut>& nativize() const { return shortcuts(ShortcutList::nativize); }
    void setNativize(const QList<Shortcut>& value) { setShortcuts(ShortcutList::nativize, value); }
    const QList<Shortcut>& toggleTranslate() const { return shortcuts(ShortcutList::toggleTranslate); }
    void setToggleTranslate(const QList<Shortcut>& value) { setShortcuts(ShortcutList::toggleTranslate, value); }
    // The one dictate key to show or name: the first dictation shortcut, else the default.
    Shortcut primaryDictation() const;

    bool translateEnabled() const { return m_translateEnabled; }
    void setTranslateEnabled(bool value) { assign(preference<&Settings::m_translateEnabled>(), value); }
    const WritingStyles& styles() const { return m_styles; }
    void setStyles(const WritingStyles& value) { assign(preference<&Settings::m_styles>(), value); }
    // The person's per-application category overrides, by application id.
    const QMap<QString, StyleCategory>& styleApps() const { return m_styleApps; }
    void setStyleApps(const QMap<QString, StyleCategory>& value)
    {
        assign(preference<&Settings::m_styleApps>(), value);
    }
    const OnboardingProfile& onboardingProfile() const { return m_onboardingProfile; }
    void setOnboardingProfile(const OnboardingProfile& value)
    {
        assign(preference<&Settings::m_onboardingProfile>(), value);
    }
    const QStringList& preferredLanguages() const { return m_preferredLanguages; }
    void setPreferredLanguages(const QStringList& value);
    bool keepAudio() const { return m_keepAudio; }
    void setKeepAudio(bool value) { assign(preference<&Settings::m_keepAudio>(), value); }
    bool coaching() const { return m_coaching; }
    void setCoaching(bool value) { assign(preference<&Settings::m_coaching>(), value); }
    CoachDisplay coachDisplay() const { return m_coachDisplay; }
    void setCoachDisplay(CoachDisplay value) { assign(preference<&Settings::m_coachDisplay>(), value); }
    bool progressScores() const { return m_progressScores; }
    void setProgressScores(bool value) { assign(preference<&Settings::m_progressScores>(), value); }
    CoachDwell coachDwell() const { return m_coachDwell; }
    void setCoachDwell(CoachDwell value) { assign(preference<&Settings::m_coachDwell>(), value); }
    bool showTips() const { return m_showTips; }
    void setShowTips(bool value) { assign(preference<&Settings::m_showTips>(), value); }
    const TipLedger& tipLedger() const { return m_tipLedger; }
    void setTipLedger(const TipLedger& value) { assign(preference<&Settings::m_tipLedger>(), value); }
    bool contextAccuracy() const { return m_contextAccuracy; }
    void setContextAccuracy(bool value) { assign(preference<&Settings::m_contextAccuracy>(), value); }
    bool learnFromFixes() const { return m_learnFromFixes; }
    void setLearnFromFixes(bool value) { assign(preference<&Settings::m_learnFromFixes>(), value); }
    FormattingLevel formatting() const { return m_formatting; }
    void setFormatting(FormattingLevel value) { assign(preference<&Settings::m_formatting>(), value); }
    bool showDockIcon() const { return m_showDockIcon; }
    void setShowDockIcon(bool value) { assign(preference<&Settings::m_showDockIcon>(), value); }
    BarAnchor barAnchor() const { return m_barAnchor; }
    void setBarAnchor(BarAnchor value) { assign(preference<&Settings::m_barAnchor>(), value); }
    const std::optional<QDateTime>& barHiddenUntil() const { return m_barHiddenUntil; }
    void setBarHiddenUntil(const std::optional<QDateTime>& value)
    {
        assign(preference<&Settings::m_barHiddenUntil>(), value);
    }
    bool duckOtherAudio() const { return m_duckOtherAudio; }
    void setDuckOtherAudio(bool value) { assign(preference<&Settings::m_duckOtherAudio>(), value); }
    bool pointerMic() const { return m_pointerMic; }
    void setPointerMic(bool value) { assign(preference<&Settings::m_pointerMic>(), value); }
    const QList<AudioDevice>& favouriteMicrophones() const { return m_favouriteMicrophones; }
    void setFavouriteMicrophones(const QList<AudioDevice>& value)
    {
        assign(preference<&Settings::m_favouriteMicrophones>(), value);
    }
    bool menuBarHintShown() const { return m_menuBarHintShown; }
    void setMenuBarHintShown(bool value) { assign(preference<&Settings::m_menuBarHintShown>(), value); }
    // The person's choice of a collapsed sidebar in a wide main window.
    bool sidebarCollapsed() const { return m_sidebarCollapsed; }
    void setSidebarCollapsed(bool value) { assign(preference<&Settings::m_sidebarCollapsed>(), value); }
    // The main window's last frame (its client area, in screen pixels).
    const std::optional<QRect>& mainWindowFrame() const { return m_mainWindowFrame; }
    void setMainWindowFrame(const std::optional<QRect>& value)
    {
        assign(preference<&Settings::m_mainWindowFrame>(), value);
    }

    // Puts the account-bound preferences back to their defaults, assigning only those that
    // differ (so a preference already at its default is neither announced nor written). The
    // device's preferences (the pointer microphone, the favourite microphones, the bar's
    // hidden-until time, the menu-bar note flag) are kept.
    void resetAccountPreferences();

Q_SIGNALS:
    void willChange();
    void shortcutsChanged(vq::Settings::ShortcutList which, const QList<vq::Shortcut>& value);
    void translateEnabledChanged(bool value);
    void stylesChanged(const vq::WritingStyles& value);
    void styleAppsChanged(const QMap<QString, vq::StyleCategory>& value);
    void onboardingProfileChanged(const vq::OnboardingProfile& value);
    void preferredLanguagesChanged(const QStringList& value);
    void keepAudioChanged(bool value);
    void coachingChanged(bool value);
    void coachDisplayChanged(vq::CoachDisplay value);
    void progressScoresChanged(bool value);
    void coachDwellChanged(vq::CoachDwell value);
    void showTipsChanged(bool value);
    void tipLedgerChanged(const vq::TipLedger& value);
    void contextAccuracyChanged(bool value);
    void learnFromFixesChanged(bool value);
    void formattingChanged(vq::FormattingLevel value);
    void showDockIconChanged(bool value);
    void barAnchorChanged(vq::BarAnchor value);
    void barHiddenUntilChanged(const std::optional<QDateTime>& value);
    void duckOtherAudioChanged(bool value);
    void pointerMicChanged(bool value);
    void favouriteMicrophonesChanged(const QList<vq::AudioDevice>& value);
    void menuBarHintShownChanged(bool value);
    void sidebarCollapsedChanged(bool value);
    void mainWindowFrameChanged(const std::optional<QRect>& value);

private:
    void load();
    // The table's entry of the preference kept in `Member`.
    template <auto Member>
    using MemberType = std::remove_reference_t<decltype(std::declval<Settings&>().*Member)>;
    template <auto Member>
    static const Preference<MemberType<Member>>& preference();
    // The entry of one shortcut list.
    const Preference<QList<Shortcut>>& shortcutPreference(ShortcutList which) const;
    // Where the preference kept in `Member` is; one function per member, so entries are found by it.
    template <auto Member>
    static auto& fieldOf(Settings& s)
    {
        return s.*Member;
    }
    template <ShortcutList Which>
    static QList<Shortcut>& shortcutField(Settings& s)
    {
        return s.m_shortcuts[size_t(Which)];
    }
    // A table entry for the preference kept in `Member` and announced by `Signal`.
    template <auto Member, auto Signal, class T = std::remove_reference_t<decltype(std::declval<Settings&>().*Member)>>
    static Preference<T> entry(const char* key, PreferenceScope scope, std::type_identity_t<T> fallback)
    {
        return {QString::fromLatin1(key), scope, std::move(fallback), &fieldOf<Member>,
                [](Settings& s, const T& value) { Q_EMIT std::invoke(Signal, s, value); }};
    }
    template <ShortcutList Which>
    static Preference<QList<Shortcut>> shortcutEntry(const char* key, QList<Shortcut> fallback = {})
    {
        return {QString::fromLatin1(key), PreferenceScope::account, std::move(fallback), &shortcutField<Which>,
                [](Settings& s, const QList<Shortcut>& value) { Q_EMIT s.shortcutsChanged(Which, value); }};
    }

    Defaults& m_defaults;
    const Logger m_logger{QStringLiteral("Settings")};

    // Filled from the table at loading.
    std::array<QList<Shortcut>, kShortcutLists> m_shortcuts;
    bool m_translateEnabled = false;
    WritingStyles m_styles;
    QMap<QString, StyleCategory> m_styleApps;
    OnboardingProfile m_onboardingProfile;
    QStringList m_preferredLanguages;
    bool m_keepAudio = false;
    bool m_coaching = false;
    CoachDisplay m_coachDisplay{};
    bool m_progressScores = false;
    CoachDwell m_coachDwell{};
    bool m_showTips = false;
    TipLedger m_tipLedger;
    bool m_contextAccuracy = false;
    bool m_learnFromFixes = false;
    FormattingLevel m_formatting = FormattingLevel::light;
    bool m_showDockIcon = false;
    BarAnchor m_barAnchor{};
    std::optional<QDateTime> m_barHiddenUntil;
    bool m_duckOtherAudio = false;
    bool m_pointerMic = false;
    QList<AudioDevice> m_favouriteMicrophones;
    bool m_menuBarHintShown = false;
    bool m_sidebarCollapsed = false;
    std::optional<QRect> m_mainWindowFrame;
};

inline const auto& Settings::preferences()
{
    using enum PreferenceScope;
    using S = Settings;
    static const auto table = std::make_tuple(
        shortcutEntry<ShortcutList::dictation>("shortcuts.dictation", {defaultDictation()}),
        shortcutEntry<ShortcutList::pasteAgain>("shortcuts.pasteAgain"),
        shortcutEntry<ShortcutList::handsFree>("shortcuts.handsFree"),
        shortcutEntry<ShortcutList::proofread>("shortcuts.proofread"),
        shortcutEntry<ShortcutList::polish>("shortcuts.polish"),
        shortcutEntry<ShortcutList::promptTransform>("shortcuts.prompt"),
        shortcutEntry<ShortcutList::nativize>("shortcuts.nativize"),
        shortcutEntry<ShortcutList::toggleTranslate>("shortcuts.toggleTranslate"),
        entry<&S::m_translateEnabled, &S::translateEnabledChanged>("translate.enabled", account, false),
        entry<&S::m_styles, &S::stylesChanged>("style.picks", account, WritingStyles{}),
        entry<&S::m_styleApps, &S::styleAppsChanged>("style.apps", account, QMap<QString, StyleCategory>{}),
        entry<&S::m_onboardingProfile, &S::onboardingProfileChanged>("onboarding.profile", account,
                                                                     OnboardingProfile{}),
        entry<&S::m_preferredLanguages, &S::preferredLanguagesChanged>("dictation.preferredLanguages", account,
                                                                       QStringList{}),
        entry<&S::m_keepAudio, &S::keepAudioChanged>("history.keepAudio", account, true),
        entry<&S::m_coaching, &S::coachingChanged>("coaching.enabled", account, true),
        entry<&S::m_coachDisplay, &S::coachDisplayChanged>("coaching.display", account, CoachDisplay::starter),
        entry<&S::m_progressScores, &S::progressScoresChanged>("progress.enabled", account, true),
        entry<&S::m_coachDwell, &S::coachDwellChanged>("coaching.dwell", account, CoachDwell::standard),
        entry<&S::m_contextAccuracy, &S::contextAccuracyChanged>("dictation.contextAccuracy", account, true),
        entry<&S::m_learnFromFixes, &S::learnFromFixesChanged>("dictionary.learnFromFixes", account, true),
        entry<&S::m_showTips, &S::showTipsChanged>("tips.enabled", account, true),
        entry<&S::m_tipLedger, &S::tipLedgerChanged>("tips.ledger", account, TipLedger::empty()),
        entry<&S::m_formatting, &S::formattingChanged>("formatting.enabled", account, FormattingLevel::light),
        entry<&S::m_showDockIcon, &S::showDockIconChanged>("app.showDockIcon", account, false),
        entry<&S::m_barAnchor, &S::barAnchorChanged>("app.barAnchor", account, BarAnchor::center),
        entry<&S::m_barHiddenUntil, &S::barHiddenUntilChanged>("app.barHiddenUntil", device,
                                                               std::optional<QDateTime>{}),
        entry<&S::m_duckOtherAudio, &S::duckOtherAudioChanged>("audio.duckOtherAudio", account, true),
        entry<&S::m_pointerMic, &S::pointerMicChanged>("app.pointerMic", device, true),
        entry<&S::m_favouriteMicrophones, &S::favouriteMicrophonesChanged>("audio.favouriteMicrophones", device,
                                                                           QList<AudioDevice>{}),
        entry<&S::m_menuBarHintShown, &S::menuBarHintShownChanged>("app.menuBarHintShown", device, false),
        entry<&S::m_sidebarCollapsed, &S::sidebarCollapsedChanged>("window.sidebarCollapsed", device, false),
        entry<&S::m_mainWindowFrame, &S::mainWindowFrameChanged>("MainWindow.frame", device, std::optional<QRect>{}));
    return table;
}

template <auto Member>
const Preference<Settings::MemberType<Member>>& Settings::preference()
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
            preferences());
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
    if (const auto error = stored::write(m_defaults, preference.key, field))
        m_logger.error("Could not save ", preference.key, ": ", *error);
}

} // namespace vq
