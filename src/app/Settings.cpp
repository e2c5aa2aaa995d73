#include "app/Settings.h"

#include "app/DictationLanguage.h"
#include "app/DockPresence.h"
#include "core/Shared.h"
#include "history/HistoryStore.h"
#include "core/Defaults.h"

namespace vq {

namespace {

// The keys, in the order the preferences are declared.
const QString kShortcutKeys[Settings::kShortcutLists] = {
    QStringLiteral("shortcuts.dictation"), QStringLiteral("shortcuts.pasteAgain"), QStringLiteral("shortcuts.handsFree"),
    QStringLiteral("shortcuts.proofread"), QStringLiteral("shortcuts.polish"),     QStringLiteral("shortcuts.prompt"),
    QStringLiteral("shortcuts.nativize"),  QStringLiteral("shortcuts.toggleTranslate"),
};
const QString kTranslateEnabled = QStringLiteral("translate.enabled");
const QString kStyles = QStringLiteral("style.picks");
const QString kStyleApps = QStringLiteral("style.apps");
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
const QString kFormatting = QStringLiteral("formatting.enabled");
const QString kShowDockIcon = QStringLiteral("app.showDockIcon");
const QString kBarAnchor = QStringLiteral("app.barAnchor");
const QString kBarHiddenUntil = QStringLiteral("app.barHiddenUntil");
const QString kDuckOtherAudio = QStringLiteral("audio.duckOtherAudio");
const QString kPointerMic = QStringLiteral("app.pointerMic");
const QString kFavouriteMicrophones = QStringLiteral("audio.favouriteMicrophones");
const QString kMenuBarHintShown = QStringLiteral("app.menuBarHintShown");

QByteArray styleAppsToJson(const QMap<QString, StyleCategory>& map)
{
    QJsonObject o;
    for (auto it = map.begin(); it != map.end(); ++it)
        o[it.key()] = toWire(it.value());
    return Json::text(o);
}

} // namespace

Settings::Settings(Defaults& defaults) : m_defaults(defaults) { load(); }

Settings::~Settings() = default;

Settings& Settings::shared()
{
    return Shared<Settings>::get([] { return std::make_shared<Settings>(Defaults::shared()); });
}

void Settings::installShared(std::shared_ptr<Settings> settings) { Shared<Settings>::install(std::move(settings)); }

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

std::optional<QJsonValue> Settings::readJson(const QString& key) const
{
    const auto data = readData(key);
    return data ? Json::parse(*data).toOptional() : std::nullopt;
}

QList<Shortcut> Settings::readShortcuts(const QString& key) const
{
    const auto json = readJson(key);
    return json ? Json::decode<QList<Shortcut>>(*json).valueOr({}) : QList<Shortcut>{};
}

void Settings::load()
{
    for (int i = 0; i < kShortcutLists; ++i)
        m_shortcuts[size_t(i)] = readShortcuts(kShortcutKeys[i]);
    // The dictate gesture is never empty after loading, even when an empty list was stored.
    if (m_shortcuts[size_t(ShortcutList::dictation)].isEmpty())
        m_shortcuts[size_t(ShortcutList::dictation)] = {defaultDictation()};
    m_translateEnabled = readBool(kTranslateEnabled, false);
    if (const auto json = readJson(kStyles))
        m_styles = WritingStyles::fromJson(*json).valueOr(WritingStyles{});
    if (const auto json = readJson(kStyleApps))
        // One member that names no category fails the whole map.
        m_styleApps = Json::decode<QMap<QString, StyleCategory>>(*json).valueOr(QMap<QString, StyleCategory>{});
    if (auto data = readData(kOnboardingProfile))
        m_onboardingProfile = Json::parseAs<OnboardingProfile>(*data).valueOr(OnboardingProfile{});
    m_preferredLanguages = m_defaults.stringArray(kPreferredLanguages).value_or(QStringList{});
    // Translating into English needs another spoken language; the only write made while loading.
    if (!SpokenLanguages::other(m_preferredLanguages) && m_defaults.boolValue(kTranslateEnabled)) {
        m_translateEnabled = false;
        m_defaults.set(kTranslateEnabled, false);
    }
    m_keepAudio = readBool(kKeepAudio, true);
    m_coaching = readBool(kCoaching, true);
    m_coachDisplay = fromWire<CoachDisplay>(readString(kCoachDisplay).value_or(QString())).value_or(CoachDisplay::starter);
    m_progressScores = readBool(kProgressScores, true);
    m_coachDwell = fromWire<CoachDwell>(readString(kCoachDwell).value_or(QString())).value_or(CoachDwell::standard);
    m_showTips = readBool(kShowTips, true);
    if (auto data = readData(kTipLedger))
        m_tipLedger = Json::parseAs<TipLedger>(*data).valueOr(TipLedger::empty());
    m_contextAccuracy = readBool(kContextAccuracy, true);
    m_learnFromFixes = readBool(kLearnFromFixes, true);
    if (const auto raw = readString(kFormatting))
        m_formatting = fromWire<FormattingLevel>(*raw).value_or(FormattingLevel::light);
    m_showDockIcon = readBool(kShowDockIcon, false);
    m_barAnchor = fromWire<BarAnchor>(readString(kBarAnchor).value_or(QString())).value_or(BarAnchor::center);
    m_barHiddenUntil = m_defaults.date(kBarHiddenUntil);
    m_duckOtherAudio = readBool(kDuckOtherAudio, true);
    m_pointerMic = readBool(kPointerMic, true);
    if (auto data = readData(kFavouriteMicrophones))
        m_favouriteMicrophones = Json::parseAs<QList<AudioDevice>>(*data).valueOr(QList<AudioDevice>{});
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

Shortcut Settings::primaryDictation() const
{
    const QList<Shortcut>& list = dictation();
    return list.isEmpty() ? defaultDictation() : list.first();
}

void Settings::setShortcuts(ShortcutList which, const QList<Shortcut>& value)
{
    emit willChange();
    QList<Shortcut>& field = m_shortcuts[size_t(which)];
    field = value;
    emit shortcutsChanged(which, field);
    writeJson(kShortcutKeys[int(which)], Json::text(Shortcut::toJson(field)));
}

void Settings::setTranslateEnabled(bool value)
{
    change(m_translateEnabled, value, &Settings::translateEnabledChanged);
    writeBool(kTranslateEnabled, value);
}

void Settings::setStyles(const WritingStyles& value)
{
    change(m_styles, value, &Settings::stylesChanged);
    writeJson(kStyles, Json::text(m_styles.toJson()));
}

void Settings::setStyleApps(const QMap<QString, StyleCategory>& value)
{
    change(m_styleApps, value, &Settings::styleAppsChanged);
    writeJson(kStyleApps, styleAppsToJson(m_styleApps));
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
    if (m_translateEnabled && !SpokenLanguages::other(m_preferredLanguages))
        setTranslateEnabled(false);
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
    writeString(kCoachDisplay, toWire(value));
}

void Settings::setProgressScores(bool value)
{
    change(m_progressScores, value, &Settings::progressScoresChanged);
    writeBool(kProgressScores, value);
}

void Settings::setCoachDwell(CoachDwell value)
{
    change(m_coachDwell, value, &Settings::coachDwellChanged);
    writeString(kCoachDwell, toWire(value));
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

void Settings::setFormatting(FormattingLevel value)
{
    change(m_formatting, value, &Settings::formattingChanged);
    writeString(kFormatting, toWire(value));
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
    writeString(kBarAnchor, toWire(value));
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
    if (dictation() != QList<Shortcut>{defaultDictation()})
        setDictation({defaultDictation()});
    for (ShortcutList which : {ShortcutList::pasteAgain, ShortcutList::handsFree, ShortcutList::proofread, ShortcutList::polish,
                               ShortcutList::promptTransform, ShortcutList::nativize, ShortcutList::toggleTranslate})
        if (!shortcuts(which).isEmpty())
            setShortcuts(which, {});
    if (m_translateEnabled)
        setTranslateEnabled(false);
    if (m_styles != WritingStyles{})
        setStyles(WritingStyles{});
    if (!m_styleApps.isEmpty())
        setStyleApps({});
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
    if (m_formatting != FormattingLevel::light)
        setFormatting(FormattingLevel::light);
    if (m_showDockIcon)
        setShowDockIcon(false);
    if (m_barAnchor != BarAnchor::center)
        setBarAnchor(BarAnchor::center);
    if (!m_duckOtherAudio)
        setDuckOtherAudio(true);
}

} // namespace vq
