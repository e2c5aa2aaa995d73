#include "app/Settings.h"

#include "app/DockPresence.h"
#include "core/Shared.h"
#include "history/HistoryStore.h"
#include "platform/Defaults.h"

namespace vq {

namespace {

// The keys, in the order the preferences are declared.
const QString kTranslateEnabled = QStringLiteral("translate.enabled");
const QString kOnboardingProfile = QStringLiteral("onboarding.profile");
const QString kPreferredLanguages = QStringLiteral("dictation.preferredLanguages");
const QString kKeepAudio = QStringLiteral("history.keepAudio");
const QString kCoaching = QStringLiteral("coaching.enabled");
const QString kCoachDisplay = QStringLiteral("coaching.display");
const QString kProgressScores = QStringLiteral("progress.enabled");
const QString kCoachDwell = QStringLiteral("coaching.dwell");
const QString kShowTips = QStringLiteral("tips.enabled");
const QString kTipLedger = QStringLiteral("tips.ledger");
const QString kContextAccuracy = QStringLiteral("dictation.contextAccuracy");
const QString kLearnFromFixes = QStringLiteral("dictionary.learnFromFixes");
const QString kShowDockIcon = QStringLiteral("app.showDockIcon");
const QString kBarAnchor = QStringLiteral("app.barAnchor");
const QString kBarHiddenUntil = QStringLiteral("app.barHiddenUntil");
const QString kDuckOtherAudio = QStringLiteral("audio.duckOtherAudio");
const QString kPointerMic = QStringLiteral("app.pointerMic");
const QString kFavouriteMicrophones = QStringLiteral("audio.favouriteMicrophones");
const QString kMenuBarHintShown = QStringLiteral("app.menuBarHintShown");

} // namespace

Settings::Settings(Defaults& defaults) : m_defaults(defaults) { load(); }

Settings::~Settings() = default;

Settings& Settings::shared()
{
    return SharedSlot<Settings>::get([] { return std::make_shared<Settings>(Defaults::shared()); });
}

void Settings::installShared(std::shared_ptr<Settings> settings) { SharedSlot<Settings>::install(std::move(settings)); }

// --- reading -------------------------------------------------------------------------------

bool Settings::readBool(const QString& key, bool fallback) const
{
    const auto value = m_defaults.object(key);
    if (!value)
        return fallback;
    if (const bool* b = std::get_if<bool>(&*value))
        return *b;
    if (const qint64* i = std::get_if<qint64>(&*value); i && (*i == 0 || *i == 1))
        return *i == 1;
    if (const double* d = std::get_if<double>(&*value); d && (*d == 0.0 || *d == 1.0))
        return *d == 1.0;
    return fallback;
}

std::optional<QString> Settings::readString(const QString& key) const
{
    const auto value = m_defaults.object(key);
    if (const QString* s = value ? std::get_if<QString>(&*value) : nullptr)
        return *s;
    return std::nullopt;
}

std::optional<QByteArray> Settings::readData(const QString& key) const { return m_defaults.data(key); }

void Settings::load()
{
    m_translateEnabled = readBool(kTranslateEnabled, false);
    if (auto data = readData(kOnboardingProfile))
        m_onboardingProfile = OnboardingProfile::fromJson(*data).value_or(OnboardingProfile{});
    m_preferredLanguages = m_defaults.stringArray(kPreferredLanguages).value_or(QStringList{});
    m_keepAudio = readBool(kKeepAudio, true);
    m_coaching = readBool(kCoaching, true);
    m_coachDisplay = readString(kCoachDisplay) == QLatin1String("full") ? CoachDisplay::full : CoachDisplay::starter;
    m_progressScores = readBool(kProgressScores, true);
    const auto dwell = readString(kCoachDwell);
    m_coachDwell = dwell == QLatin1String("brief") ? CoachDwell::brief
        : dwell == QLatin1String("long")           ? CoachDwell::long_
                                                   : CoachDwell::standard;
    m_showTips = readBool(kShowTips, true);
    if (auto data = readData(kTipLedger))
        m_tipLedger = TipLedger::fromJson(*data).value_or(TipLedger::empty());
    m_contextAccuracy = readBool(kContextAccuracy, true);
    m_learnFromFixes = readBool(kLearnFromFixes, true);
    m_showDockIcon = readBool(kShowDockIcon, false);
    const auto anchor = readString(kBarAnchor);
    m_barAnchor = anchor == QLatin1String("left") ? BarAnchor::left
        : anchor == QLatin1String("right")        ? BarAnchor::right
                                                  : BarAnchor::center;
    m_barHiddenUntil = m_defaults.date(kBarHiddenUntil);
    m_duckOtherAudio = readBool(kDuckOtherAudio, true);
    m_pointerMic = readBool(kPointerMic, true);
    if (auto data = readData(kFavouriteMicrophones))
        m_favouriteMicrophones = AudioDevice::listFromJson(*data).value_or(QList<AudioDevice>{});
    m_menuBarHintShown = readBool(kMenuBarHintShown, false);
}

// --- writing -------------------------------------------------------------------------------

template <class T, class Signal>
void Settings::change(T& field, const T& value, Signal notify)
{
    emit willChange();
    field = value;
    emit(this->*notify)(field);
}

void Settings::writeBool(const QString& key, bool value) { m_defaults.set(key, value); }

void Settings::writeString(const QString& key, const QString& value) { m_defaults.set(key, value); }

void Settings::writeJson(const QString& key, const std::optional<QByteArray>& json, const QString& error)
{
    if (!json) {
        m_logger.error("Could not save ", key, ": ", error);
        return;
    }
    m_defaults.set(key, *json);
}

void Settings::setTranslateEnabled(bool value)
{
    change(m_translateEnabled, value, &Settings::translateEnabledChanged);
    writeBool(kTranslateEnabled, value);
}

void Settings::setOnboardingProfile(const OnboardingProfile& value)
{
    change(m_onboardingProfile, value, &Settings::onboardingProfileChanged);
    writeJson(kOnboardingProfile, m_onboardingProfile.toJson());
}

void Settings::setPreferredLanguages(const QStringList& value)
{
    change(m_preferredLanguages, value, &Settings::preferredLanguagesChanged);
    m_defaults.set(kPreferredLanguages, QJsonArray::fromStringList(value));
}

void Settings::setKeepAudio(bool value)
{
    change(m_keepAudio, value, &Settings::keepAudioChanged);
    writeBool(kKeepAudio, value);
    if (!value)
        HistoryStore::shared().discardAllAudio();
}

void Settings::setCoaching(bool value)
{
    change(m_coaching, value, &Settings::coachingChanged);
    writeBool(kCoaching, value);
}

void Settings::setCoachDisplay(CoachDisplay value)
{
    change(m_coachDisplay, value, &Settings::coachDisplayChanged);
    writeString(kCoachDisplay, rawValue(value));
}

void Settings::setProgressScores(bool value)
{
    change(m_progressScores, value, &Settings::progressScoresChanged);
    writeBool(kProgressScores, value);
}

void Settings::setCoachDwell(CoachDwell value)
{
    change(m_coachDwell, value, &Settings::coachDwellChanged);
    writeString(kCoachDwell, rawValue(value));
}

void Settings::setShowTips(bool value)
{
    change(m_showTips, value, &Settings::showTipsChanged);
    writeBool(kShowTips, value);
}

void Settings::setTipLedger(const TipLedger& value)
{
    change(m_tipLedger, value, &Settings::tipLedgerChanged);
    writeJson(kTipLedger, m_tipLedger.toJson(), QStringLiteral("the last showing is not a finite number"));
}

void Settings::setContextAccuracy(bool value)
{
    change(m_contextAccuracy, value, &Settings::contextAccuracyChanged);
    writeBool(kContextAccuracy, value);
}

void Settings::setLearnFromFixes(bool value)
{
    change(m_learnFromFixes, value, &Settings::learnFromFixesChanged);
    writeBool(kLearnFromFixes, value);
}

void Settings::setShowDockIcon(bool value)
{
    change(m_showDockIcon, value, &Settings::showDockIconChanged);
    writeBool(kShowDockIcon, value);
    DockPresence::shared().apply();
}

void Settings::setBarAnchor(BarAnchor value)
{
    change(m_barAnchor, value, &Settings::barAnchorChanged);
    writeString(kBarAnchor, rawValue(value));
}

void Settings::setBarHiddenUntil(const std::optional<QDateTime>& value)
{
    change(m_barHiddenUntil, value, &Settings::barHiddenUntilChanged);
    if (value)
        m_defaults.set(kBarHiddenUntil, *value);
    else
        m_defaults.remove(kBarHiddenUntil);
}

void Settings::setDuckOtherAudio(bool value)
{
    change(m_duckOtherAudio, value, &Settings::duckOtherAudioChanged);
    writeBool(kDuckOtherAudio, value);
}

void Settings::setPointerMic(bool value)
{
    change(m_pointerMic, value, &Settings::pointerMicChanged);
    writeBool(kPointerMic, value);
}

void Settings::setFavouriteMicrophones(const QList<AudioDevice>& value)
{
    change(m_favouriteMicrophones, value, &Settings::favouriteMicrophonesChanged);
    writeJson(kFavouriteMicrophones, AudioDevice::listToJson(m_favouriteMicrophones));
}

void Settings::setMenuBarHintShown(bool value)
{
    change(m_menuBarHintShown, value, &Settings::menuBarHintShownChanged);
    writeBool(kMenuBarHintShown, value);
}

// --- reset ---------------------------------------------------------------------------------

void Settings::resetAccountPreferences()
{
    if (m_translateEnabled)
        setTranslateEnabled(false);
    if (m_onboardingProfile.languages)
        setOnboardingProfile(OnboardingProfile{});
    if (!m_preferredLanguages.isEmpty())
        setPreferredLanguages({});
    if (!m_keepAudio)
        setKeepAudio(true);
    if (!m_coaching)
        setCoaching(true);
    if (m_coachDisplay != CoachDisplay::starter)
        setCoachDisplay(CoachDisplay::starter);
    if (!m_progressScores)
        setProgressScores(true);
    if (m_coachDwell != CoachDwell::standard)
        setCoachDwell(CoachDwell::standard);
    if (!m_contextAccuracy)
        setContextAccuracy(true);
    if (!m_learnFromFixes)
        setLearnFromFixes(true);
    if (!m_showTips)
        setShowTips(true);
    if (m_tipLedger != TipLedger::empty())
        setTipLedger(TipLedger::empty());
    if (m_showDockIcon)
        setShowDockIcon(false);
    if (m_barAnchor != BarAnchor::center)
        setBarAnchor(BarAnchor::center);
    if (!m_duckOtherAudio)
        setDuckOtherAudio(true);
}

} // namespace vq
