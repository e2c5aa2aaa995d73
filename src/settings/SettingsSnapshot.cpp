#include "settings/SettingsSnapshot.h"

#include "coach/CoachPreferences.h"
#include "coach/TipLedger.h"
#include "core/Encoding.h"
#include "core/Logger.h"
#include "onboarding/OnboardingProfile.h"
#include "platform/EventSource.h"
#include "settings/Settings.h"
#include "style/FormattingLevel.h"
#include "style/WritingStyle.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <functional>

namespace vq {

template <>
const QStringList& SettingsSnapshot::keys()
{
    static const QStringList k{
        QStringLiteral("dictation"),     QStringLiteral("pasteAgain"),      QStringLiteral("handsFree"),
        QStringLiteral("proofread"),     QStringLiteral("polish"),          QStringLiteral("promptTransform"),
        QStringLiteral("nativize"),      QStringLiteral("toggleTranslate"), QStringLiteral("translateEnabled"),
        QStringLiteral("styles"),        QStringLiteral("styleApps"),       QStringLiteral("onboardingProfile"),
        QStringLiteral("coachDisplay"),  QStringLiteral("coachDwell"),      QStringLiteral("duckOtherAudio"),
        QStringLiteral("pointerMic"),    QStringLiteral("showTips"),        QStringLiteral("tipLedger"),
        QStringLiteral("learnFromFixes")};
    return k;
}

template <>
const QStringList& AccountSettingsSnapshot::keys()
{
    static const QStringList k{QStringLiteral("preferredLanguages"), QStringLiteral("coaching"),
                               QStringLiteral("formatting"),         QStringLiteral("progressScores"),
                               QStringLiteral("keepAudio"),          QStringLiteral("contextAccuracy")};
    return k;
}

namespace {

const Logger& logger()
{
    static const Logger log{QStringLiteral("SettingsSnapshot")};
    return log;
}

// One field of a snapshot: how it is read from the settings and written back.
struct Field {
    QString key;
    std::function<QJsonValue(const Settings&)> read;
    // Decodes the value and assigns it when it differs; false when the value was rejected.
    std::function<bool(const QJsonValue&, Settings&)> apply;
};

template <class T>
QJsonValue encodeValue(const T& value)
{
    return Json::encode(value);
}
template <>
QJsonValue encodeValue(const QList<Shortcut>& value)
{
    return Shortcut::toJson(value);
}
template <>
QJsonValue encodeValue(const QStringList& value)
{
    return QJsonArray::fromStringList(value);
}
template <>
QJsonValue encodeValue(const OnboardingProfile& value)
{
    return QJsonDocument::fromJson(value.toJson()).object();
}
template <>
QJsonValue encodeValue(const TipLedger& value)
{
    const std::optional<QByteArray> json = value.toJson();
    return json ? QJsonValue(QJsonDocument::fromJson(*json).object()) : QJsonValue();
}

// A field kept by `get` and `set`; `admit` may reshape a decoded value or refuse it (none).
template <class T, class Get, class Set>
Field field(const char* key, Get get, Set set, std::function<std::optional<T>(T, const Settings&)> admit = {})
{
    return Field{QString::fromLatin1(key), [get](const Settings& s) { return encodeValue<T>(T(get(s))); },
                 [get, set, admit](const QJsonValue& json, Settings& s) {
                     Decoded<T> decoded = Json::decode<T>(json);
                     if (!decoded)
                         return false;
                     std::optional<T> value = std::move(*decoded);
                     if (admit)
                         value = admit(std::move(*value), s);
                     if (!value)
                         return false;
                     if (*value != T(get(s)))
                         set(s, *value);
                     return true;
                 }};
}

Field shortcutField(const char* key, Settings::ShortcutList which)
{
    return field<QList<Shortcut>>(
        key, [which](const Settings& s) { return s.shortcuts(which); },
        [which](Settings& s, const QList<Shortcut>& v) { s.setShortcuts(which, v); },
        [which](QList<Shortcut> list, const Settings& s) -> std::optional<QList<Shortcut>> {
            const QList<Shortcut> admitted = SnapshotRules::admissibleShortcuts(list, int(which), s);
            // Dictation always keeps a trigger: an empty list leaves it as it is.
            if (which == Settings::ShortcutList::dictation && admitted.isEmpty())
                return std::nullopt;
            return admitted;
        });
}

template <class T>
Field boolField(const char* key, bool (Settings::*get)() const, void (Settings::*set)(T))
{
    return field<bool>(
        key, [get](const Settings& s) { return (s.*get)(); }, [set](Settings& s, bool v) { (s.*set)(v); });
}

const QList<Field>& releaseFields()
{
    using L = Settings::ShortcutList;
    static const QList<Field> fields{
        shortcutField("dictation", L::dictation),
        shortcutField("pasteAgain", L::pasteAgain),
        shortcutField("handsFree", L::handsFree),
        shortcutField("proofread", L::proofread),
        shortcutField("polish", L::polish),
        shortcutField("promptTransform", L::promptTransform),
        shortcutField("nativize", L::nativize),
        shortcutField("toggleTranslate", L::toggleTranslate),
        boolField("translateEnabled", &Settings::translateEnabled, &Settings::setTranslateEnabled),
        field<WritingStyles>(
            "styles", [](const Settings& s) { return s.styles(); },
            [](Settings& s, const WritingStyles& v) { s.setStyles(v); }),
        field<QMap<QString, StyleCategory>>(
            "styleApps", [](const Settings& s) { return s.styleApps(); },
            [](Settings& s, const QMap<QString, StyleCategory>& v) { s.setStyleApps(v); }),
        field<OnboardingProfile>(
            "onboardingProfile", [](const Settings& s) { return s.onboardingProfile(); },
            [](Settings& s, const OnboardingProfile& v) { s.setOnboardingProfile(v); },
            [](OnboardingProfile p, const Settings&) -> std::optional<OnboardingProfile> {
                if (p.languages)
                    p.languages = SnapshotRules::plausibleLanguages(*p.languages);
                return p;
            }),
        field<CoachDisplay>(
            "coachDisplay", [](const Settings& s) { return s.coachDisplay(); },
            [](Settings& s, CoachDisplay v) { s.setCoachDisplay(v); }),
        field<CoachDwell>(
            "coachDwell", [](const Settings& s) { return s.coachDwell(); },
            [](Settings& s, CoachDwell v) { s.setCoachDwell(v); }),
        boolField("duckOtherAudio", &Settings::duckOtherAudio, &Settings::setDuckOtherAudio),
        boolField("pointerMic", &Settings::pointerMic, &Settings::setPointerMic),
        boolField("showTips", &Settings::showTips, &Settings::setShowTips),
        field<TipLedger>(
            "tipLedger", [](const Settings& s) { return s.tipLedger(); },
            [](Settings& s, const TipLedger& v) { s.setTipLedger(v); }),
        boolField("learnFromFixes", &Settings::learnFromFixes, &Settings::setLearnFromFixes),
    };
    return fields;
}

const QList<Field>& accountFields()
{
    static const QList<Field> fields{
        field<QStringList>(
            "preferredLanguages", [](const Settings& s) { return s.preferredLanguages(); },
            [](Settings& s, const QStringList& v) { s.setPreferredLanguages(v); },
            [](QStringList codes, const Settings&) -> std::optional<QStringList> {
                return SnapshotRules::plausibleLanguages(codes);
            }),
        boolField("coaching", &Settings::coaching, &Settings::setCoaching),
        field<FormattingLevel>(
            "formatting", [](const Settings& s) { return s.formatting(); },
            [](Settings& s, FormattingLevel v) { s.setFormatting(v); }),
        boolField("progressScores", &Settings::progressScores, &Settings::setProgressScores),
        boolField("keepAudio", &Settings::keepAudio, &Settings::setKeepAudio),
        boolField("contextAccuracy", &Settings::contextAccuracy, &Settings::setContextAccuracy),
    };
    return fields;
}

QJsonObject build(const QList<Field>& fields, const Settings& settings)
{
    QJsonObject object;
    for (const Field& f : fields)
        object.insert(f.key, f.read(settings));
    return object;
}

void apply(const QList<Field>& fields, const QJsonObject& object, Settings& settings)
{
    for (const Field& f : fields) {
        const auto it = object.constFind(f.key);
        if (it == object.constEnd() || it->isNull())
            continue;
        if (!f.apply(*it, settings))
            logger().warning("Ignored the stored value of ", f.key);
    }
}

} // namespace

template <>
SettingsSnapshot SettingsSnapshot::from(const Settings& settings)
{
    return SettingsSnapshot{build(releaseFields(), settings)};
}

template <>
AccountSettingsSnapshot AccountSettingsSnapshot::from(const Settings& settings)
{
    return AccountSettingsSnapshot{build(accountFields(), settings)};
}

template <>
void SettingsSnapshot::applyTo(Settings& settings) const
{
    apply(releaseFields(), fields, settings);
}

template <>
void AccountSettingsSnapshot::applyTo(Settings& settings) const
{
    apply(accountFields(), fields, settings);
}

QList<Shortcut> SnapshotRules::admissibleShortcuts(const QList<Shortcut>& list, int which, const Settings& settings)
{
    const auto allowedFlags = [](quint64 flags) { return (flags & ~EventFlag::shortcutModifiers) == 0; };
    const auto allowed = [&](const Shortcut& s) {
        if (const auto* key = s.as<Shortcut::Key>())
            return allowedFlags(key->modifiers);
        if (const auto* chord = s.as<Shortcut::Modifiers>())
            return !chord->codes.isEmpty() && Shortcut::deviceMask(chord->codes) != 0;
        if (const auto* chord = s.as<Shortcut::MouseChord>())
            return allowedFlags(chord->modifiers);
        return true;
    };
    const auto boundElsewhere = [&](const Shortcut& s) {
        for (int other = 0; other < Settings::kShortcutLists; ++other)
            if (other != which && settings.shortcuts(Settings::ShortcutList(other)).contains(s))
                return true;
        return false;
    };
    QList<Shortcut> admitted;
    for (const Shortcut& s : list) {
        if (admitted.size() == 4)
            break;
        if (allowed(s) && !admitted.contains(s) && !boundElsewhere(s))
            admitted << s;
    }
    return admitted;
}

QStringList SnapshotRules::plausibleLanguages(const QStringList& codes)
{
    // Anchored as a whole: "$" alone would let a final line break through.
    static const QRegularExpression tag(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z]{2,3}(-[A-Za-z0-9]{2,8}){0,3}")));
    QStringList kept;
    for (const QString& code : codes)
        if (code.size() <= 35 && tag.match(code).hasMatch())
            kept << code;
    return kept;
}

} // namespace vq
