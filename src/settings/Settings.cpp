#include "settings/Settings.h"

#include "core/Defaults.h"
#include "core/Shared.h"
#include "settings/SettingsTable.h"
#include "style/DictationLanguage.h"

namespace vq {

Settings::Settings(Defaults& defaults) : m_defaults(defaults), m_values(std::make_unique<Values>()) { load(); }

Settings::~Settings() = default;

Settings& Settings::shared() { return Shared<Settings>::get(); }

void Settings::load()
{
    std::apply([this](const auto&... entries) { ((entries.field(*this) = entries.read(m_defaults)), ...); },
               preferences());
    // Translating into English needs another spoken language; the only write made while loading.
    const QString& translateKey = SettingsTable::preference<&Values::translateEnabled>().key;
    if (!SpokenLanguages::other(m_values->preferredLanguages) && m_defaults.boolValue(translateKey)) {
        m_values->translateEnabled = false;
        m_defaults.set(translateKey, false);
    }
}

const Preference<QList<Shortcut>>& Settings::shortcutPreference(ShortcutList which) const
{
    const Preference<QList<Shortcut>>* match = nullptr;
    Settings& self = const_cast<Settings&>(*this);
    std::apply(
        [&](const auto&... entries) {
            const auto visit = [&](const auto& entry) {
                if constexpr (std::is_same_v<std::decay_t<decltype(entry)>, Preference<QList<Shortcut>>>)
                    if (&entry.field(self) == &m_values->shortcuts[size_t(which)])
                        match = &entry;
            };
            (visit(entries), ...);
        },
        preferences());
    return *match;
}

Shortcut Settings::defaultDictation() { return Shortcut::modifiers({KeyCode::rightControl}); }

const QList<Shortcut>& Settings::shortcuts(ShortcutList which) const { return m_values->shortcuts[size_t(which)]; }

Shortcut Settings::primaryDictation() const
{
    const QList<Shortcut>& list = dictation();
    return list.isEmpty() ? defaultDictation() : list.first();
}

void Settings::setShortcuts(ShortcutList which, const QList<Shortcut>& value)
{
    assign(shortcutPreference(which), value);
}

void Settings::setPreferredLanguages(const QStringList& value)
{
    assign(SettingsTable::preference<&Values::preferredLanguages>(), value);
    if (m_values->translateEnabled && !SpokenLanguages::other(m_values->preferredLanguages))
        setTranslateEnabled(false);
}

bool Settings::translateEnabled() const { return m_values->translateEnabled; }
void Settings::setTranslateEnabled(bool value)
{
    assign(SettingsTable::preference<&Values::translateEnabled>(), value);
}
const WritingStyles& Settings::styles() const { return m_values->styles; }
void Settings::setStyles(const WritingStyles& value) { assign(SettingsTable::preference<&Values::styles>(), value); }
const QMap<QString, StyleCategory>& Settings::styleApps() const { return m_values->styleApps; }
void Settings::setStyleApps(const QMap<QString, StyleCategory>& value)
{
    assign(SettingsTable::preference<&Values::styleApps>(), value);
}
const OnboardingProfile& Settings::onboardingProfile() const { return m_values->onboardingProfile; }
void Settings::setOnboardingProfile(const OnboardingProfile& value)
{
    assign(SettingsTable::preference<&Values::onboardingProfile>(), value);
}
const QStringList& Settings::preferredLanguages() const { return m_values->preferredLanguages; }
bool Settings::keepAudio() const { return m_values->keepAudio; }
void Settings::setKeepAudio(bool value) { assign(SettingsTable::preference<&Values::keepAudio>(), value); }
bool Settings::coaching() const { return m_values->coaching; }
void Settings::setCoaching(bool value) { assign(SettingsTable::preference<&Values::coaching>(), value); }
CoachDisplay Settings::coachDisplay() const { return m_values->coachDisplay; }
void Settings::setCoachDisplay(CoachDisplay value)
{
    assign(SettingsTable::preference<&Values::coachDisplay>(), value);
}
bool Settings::progressScores() const { return m_values->progressScores; }
void Settings::setProgressScores(bool value) { assign(SettingsTable::preference<&Values::progressScores>(), value); }
CoachDwell Settings::coachDwell() const { return m_values->coachDwell; }
void Settings::setCoachDwell(CoachDwell value) { assign(SettingsTable::preference<&Values::coachDwell>(), value); }
bool Settings::showTips() const { return m_values->showTips; }
void Settings::setShowTips(bool value) { assign(SettingsTable::preference<&Values::showTips>(), value); }
const TipLedger& Settings::tipLedger() const { return m_values->tipLedger; }
void Settings::setTipLedger(const TipLedger& value) { assign(SettingsTable::preference<&Values::tipLedger>(), value); }
bool Settings::contextAccuracy() const { return m_values->contextAccuracy; }
void Settings::setContextAccuracy(bool value) { assign(SettingsTable::preference<&Values::contextAccuracy>(), value); }
bool Settings::learnFromFixes() const { return m_values->learnFromFixes; }
void Settings::setLearnFromFixes(bool value) { assign(SettingsTable::preference<&Values::learnFromFixes>(), value); }
FormattingLevel Settings::formatting() const { return m_values->formatting; }
void Settings::setFormatting(FormattingLevel value) { assign(SettingsTable::preference<&Values::formatting>(), value); }
bool Settings::showDockIcon() const { return m_values->showDockIcon; }
void Settings::setShowDockIcon(bool value) { assign(SettingsTable::preference<&Values::showDockIcon>(), value); }
BarAnchor Settings::barAnchor() const { return m_values->barAnchor; }
void Settings::setBarAnchor(BarAnchor value) { assign(SettingsTable::preference<&Values::barAnchor>(), value); }
const std::optional<QDateTime>& Settings::barHiddenUntil() const { return m_values->barHiddenUntil; }
void Settings::setBarHiddenUntil(const std::optional<QDateTime>& value)
{
    assign(SettingsTable::preference<&Values::barHiddenUntil>(), value);
}
bool Settings::duckOtherAudio() const { return m_values->duckOtherAudio; }
void Settings::setDuckOtherAudio(bool value) { assign(SettingsTable::preference<&Values::duckOtherAudio>(), value); }
bool Settings::pointerMic() const { return m_values->pointerMic; }
void Settings::setPointerMic(bool value) { assign(SettingsTable::preference<&Values::pointerMic>(), value); }
const QList<AudioDevice>& Settings::favouriteMicrophones() const { return m_values->favouriteMicrophones; }
void Settings::setFavouriteMicrophones(const QList<AudioDevice>& value)
{
    assign(SettingsTable::preference<&Values::favouriteMicrophones>(), value);
}
bool Settings::menuBarHintShown() const { return m_values->menuBarHintShown; }
void Settings::setMenuBarHintShown(bool value)
{
    assign(SettingsTable::preference<&Values::menuBarHintShown>(), value);
}
bool Settings::sidebarCollapsed() const { return m_values->sidebarCollapsed; }
void Settings::setSidebarCollapsed(bool value)
{
    assign(SettingsTable::preference<&Values::sidebarCollapsed>(), value);
}
const std::optional<QRect>& Settings::mainWindowFrame() const { return m_values->mainWindowFrame; }
void Settings::setMainWindowFrame(const std::optional<QRect>& value)
{
    assign(SettingsTable::preference<&Values::mainWindowFrame>(), value);
}

void Settings::resetAccountPreferences()
{
    std::apply(
        [this](const auto&... entries) {
            const auto reset = [this](const auto& entry) {
                if (entry.scope == PreferenceScope::account && value(entry) != entry.fallback)
                    assign(entry, entry.fallback);
            };
            (reset(entries), ...);
        },
        preferences());
}

} // namespace vq
