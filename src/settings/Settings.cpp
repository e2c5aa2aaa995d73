#include "settings/Settings.h"

#include "core/Defaults.h"
#include "core/Shared.h"
#include "settings/SettingsTable.h"
#include "style/DictationLanguage.h"
#include "window/WindowSettings.h"

namespace vq {

Settings::Settings(Defaults& defaults)
    : m_store(defaults)
    , m_values(std::make_unique<Values>(m_store, *this))
    , m_window(std::make_unique<WindowSettings>(m_store))
{
    connect(&m_store, &PreferenceStore::willChange, this, &Settings::willChange);
    settleTranslate();
}

Settings::~Settings() = default;

Settings& Settings::shared() { return Shared<Settings>::get(); }

void Settings::settleTranslate()
{
    const QString& translateKey = m_values->translateEnabled.key();
    if (!SpokenLanguages::other(m_values->preferredLanguages.value()) && m_store.defaults().boolValue(translateKey))
        m_values->translateEnabled.settle(false);
}

Shortcut Settings::defaultDictation() { return Shortcut::modifiers({KeyCode::rightControl}); }

const QList<Shortcut>& Settings::shortcuts(ShortcutList which) const { return m_values->shortcut(which).value(); }

Shortcut Settings::primaryDictation() const
{
    const QList<Shortcut>& list = dictation();
    return list.isEmpty() ? defaultDictation() : list.first();
}

void Settings::setShortcuts(ShortcutList which, const QList<Shortcut>& value)
{
    m_values->shortcut(which).assign(value);
}

void Settings::setPreferredLanguages(const QStringList& value)
{
    m_values->preferredLanguages.assign(value);
    if (m_values->translateEnabled.value() && !SpokenLanguages::other(m_values->preferredLanguages.value()))
        setTranslateEnabled(false);
}

bool Settings::translateEnabled() const { return m_values->translateEnabled.value(); }
void Settings::setTranslateEnabled(bool value) { m_values->translateEnabled.assign(value); }
const WritingStyles& Settings::styles() const { return m_values->styles.value(); }
void Settings::setStyles(const WritingStyles& value) { m_values->styles.assign(value); }
const QMap<QString, StyleCategory>& Settings::styleApps() const { return m_values->styleApps.value(); }
void Settings::setStyleApps(const QMap<QString, StyleCategory>& value) { m_values->styleApps.assign(value); }
const OnboardingProfile& Settings::onboardingProfile() const { return m_values->onboardingProfile.value(); }
void Settings::setOnboardingProfile(const OnboardingProfile& value) { m_values->onboardingProfile.assign(value); }
const QStringList& Settings::preferredLanguages() const { return m_values->preferredLanguages.value(); }
bool Settings::keepAudio() const { return m_values->keepAudio.value(); }
void Settings::setKeepAudio(bool value) { m_values->keepAudio.assign(value); }
bool Settings::coaching() const { return m_values->coaching.value(); }
void Settings::setCoaching(bool value) { m_values->coaching.assign(value); }
CoachDisplay Settings::coachDisplay() const { return m_values->coachDisplay.value(); }
void Settings::setCoachDisplay(CoachDisplay value) { m_values->coachDisplay.assign(value); }
bool Settings::progressScores() const { return m_values->progressScores.value(); }
void Settings::setProgressScores(bool value) { m_values->progressScores.assign(value); }
CoachDwell Settings::coachDwell() const { return m_values->coachDwell.value(); }
void Settings::setCoachDwell(CoachDwell value) { m_values->coachDwell.assign(value); }
bool Settings::showTips() const { return m_values->showTips.value(); }
void Settings::setShowTips(bool value) { m_values->showTips.assign(value); }
const TipLedger& Settings::tipLedger() const { return m_values->tipLedger.value(); }
void Settings::setTipLedger(const TipLedger& value) { m_values->tipLedger.assign(value); }
bool Settings::contextAccuracy() const { return m_values->contextAccuracy.value(); }
void Settings::setContextAccuracy(bool value) { m_values->contextAccuracy.assign(value); }
bool Settings::learnFromFixes() const { return m_values->learnFromFixes.value(); }
void Settings::setLearnFromFixes(bool value) { m_values->learnFromFixes.assign(value); }
FormattingLevel Settings::formatting() const { return m_values->formatting.value(); }
void Settings::setFormatting(FormattingLevel value) { m_values->formatting.assign(value); }
bool Settings::showDockIcon() const { return m_values->showDockIcon.value(); }
void Settings::setShowDockIcon(bool value) { m_values->showDockIcon.assign(value); }
BarAnchor Settings::barAnchor() const { return m_values->barAnchor.value(); }
void Settings::setBarAnchor(BarAnchor value) { m_values->barAnchor.assign(value); }
const std::optional<QDateTime>& Settings::barHiddenUntil() const { return m_values->barHiddenUntil.value(); }
void Settings::setBarHiddenUntil(const std::optional<QDateTime>& value) { m_values->barHiddenUntil.assign(value); }
bool Settings::duckOtherAudio() const { return m_values->duckOtherAudio.value(); }
void Settings::setDuckOtherAudio(bool value) { m_values->duckOtherAudio.assign(value); }
bool Settings::pointerMic() const { return m_values->pointerMic.value(); }
void Settings::setPointerMic(bool value) { m_values->pointerMic.assign(value); }
const QList<AudioDevice>& Settings::favouriteMicrophones() const { return m_values->favouriteMicrophones.value(); }
void Settings::setFavouriteMicrophones(const QList<AudioDevice>& value)
{
    m_values->favouriteMicrophones.assign(value);
}
bool Settings::menuBarHintShown() const { return m_values->menuBarHintShown.value(); }
void Settings::setMenuBarHintShown(bool value) { m_values->menuBarHintShown.assign(value); }
void Settings::resetAccountPreferences() { m_store.resetAccountPreferences(); }

} // namespace vq
