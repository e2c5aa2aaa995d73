/*
 * Turns the settings into JSON snapshots and back by means of two tables of fields, one for each
 * scope. Each field pairs a reader with a function that decodes a value, lets a rule reshape or
 * refuse it, and assigns it if it differs. Taking a snapshot and applying one walk the same table,
 * so a field is described in one place for both. SnapshotRules holds the checks on shortcuts and
 * language codes that arrive in a snapshot.
 */
#include "settings/SettingsSnapshot.h"

#include "audio/MicrophoneSettings.h"
#include "coach/CoachPreferences.h"
#include "coach/CoachSettings.h"
#include "coach/TipLedger.h"
#include "core/Encoding.h"
#include "core/Logger.h"
#include "dictionary/LearningSettings.h"
#include "hotkeys/ShortcutSettings.h"
#include "onboarding/OnboardingProfile.h"
#include "onboarding/OnboardingSettings.h"
#include "pill/bar/BarSettings.h"
#include "platform/EventSource.h"
#include "settings/Settings.h"
#include "style/FormattingLevel.h"
#include "style/StyleSettings.h"
#include "style/WritingStyle.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <functional>

namespace vq {

// The same keys, in the same order, as the table in releaseFields(). The two are written
// separately, so a field added to one must be added to the other.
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

// Matches the table in accountFields() and must be changed together with it.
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
    // Made at the first call, so it does not depend on the order in which static objects of the
    // program are set up.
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

// The general case; the specialisations below serve types whose JSON form is made in another way.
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
    // The profile encodes itself to bytes. They are parsed again so that it sits in the snapshot
    // as a nested object and not as a string of JSON.
    return QJsonDocument::fromJson(value.toJson()).object();
}
template <>
QJsonValue encodeValue(const TipLedger& value)
{
    const std::optional<QByteArray> json = value.toJson();
    // A ledger that gives no bytes becomes null, which apply() passes over like a missing key, so
    // it leaves the receiver's ledger as it was.
    return json ? QJsonValue(QJsonDocument::fromJson(*json).object()) : QJsonValue();
}

// A field kept by `get` and `set`; `admit` may reshape a decoded value or refuse it (none).
template <class T, class Get, class Set>
Field field(const char* key, Get get, Set set, std::function<std::optional<T>(T, const Settings&)> admit = {})
{
    // The functions are captured by copy, because the field outlives this call in a static table.
    return Field{QString::fromLatin1(key), [get](const Settings& s) { return encodeValue<T>(T(get(s))); },
                 [get, set, admit](const QJsonValue& json, Settings& s) {
                     Decoded<T> decoded = Json::decode<T>(json);
                     if (!decoded)
                         return false;
                     std::optional<T> value = std::move(*decoded);
                     // The rule sees the settings as they are at this point, with the changes of
                     // the fields applied before this one.
                     if (admit)
                         value = admit(std::move(*value), s);
                     if (!value)
                         return false;
                     // Compared after the rule has run, because the reshaped value is the one that
                     // counts. An equal value must not be assigned, since every assignment is
                     // announced and written.
                     if (*value != T(get(s)))
                         set(s, *value);
                     return true;
                 }};
}

// A field for one shortcut list, with each incoming list filtered against the other lists.
Field shortcutField(const char* key, ShortcutSettings::ShortcutList which)
{
    return field<QList<Shortcut>>(
        key, [which](const Settings& s) { return s.hotkeys().shortcuts(which); },
        [which](Settings& s, const QList<Shortcut>& v) { s.hotkeys().setShortcuts(which, v); },
        [which](QList<Shortcut> list, const Settings& s) -> std::optional<QList<Shortcut>> {
            const QList<Shortcut> admitted = SnapshotRules::admissibleShortcuts(list, int(which), s);
            // Dictation always keeps a trigger: an empty list leaves it as it is.
            if (which == ShortcutSettings::ShortcutList::dictation && admitted.isEmpty())
                return std::nullopt;
            // For the other lists an empty result is a value like any other: if the only shortcut
            // sent for `polish` is already bound to `dictation`, `polish` is cleared and no
            // warning is logged.
            return admitted;
        });
}

// A flag of `Part`: the settings themselves, or the feature's object `find` hands out of them.
template <class Part, class T, class Find>
Field boolField(const char* key, Find find, bool (Part::*get)() const, void (Part::*set)(T))
{
    // `find` is called with constant settings to read and with mutable ones to assign, so it must
    // accept both.
    return field<bool>(
        key, [find, get](const Settings& s) { return (find(s).*get)(); },
        [find, set](Settings& s, bool v) { (find(s).*set)(v); });
}

// Where a flag's object is in the settings.
constexpr auto itself = [](auto& s) -> auto& { return s; };
// Taking and returning `auto&` keeps constness: constant settings give a constant object for the
// getter, mutable ones give an object the setter can change.
constexpr auto style = [](auto& s) -> auto& { return s.style(); };
constexpr auto coach = [](auto& s) -> auto& { return s.coach(); };
constexpr auto learning = [](auto& s) -> auto& { return s.learning(); };
constexpr auto bar = [](auto& s) -> auto& { return s.bar(); };
constexpr auto microphones = [](auto& s) -> auto& { return s.microphones(); };

// The order of the table is the order of assignment. It matters for the shortcuts, as each list is
// checked against the others as they stand then: one that `dictation` gives up is free for the
// lists after it.
const QList<Field>& releaseFields()
{
    using L = ShortcutSettings::ShortcutList;
    // Built once, at the first call. The entries hold no settings; they are given them on each
    // use, so one table serves any Settings object.
    static const QList<Field> fields{
        shortcutField("dictation", L::dictation),
        shortcutField("pasteAgain", L::pasteAgain),
        shortcutField("handsFree", L::handsFree),
        shortcutField("proofread", L::proofread),
        shortcutField("polish", L::polish),
        shortcutField("promptTransform", L::promptTransform),
        shortcutField("nativize", L::nativize),
        shortcutField("toggleTranslate", L::toggleTranslate),
        boolField("translateEnabled", style, &StyleSettings::translateEnabled, &StyleSettings::setTranslateEnabled),
        field<WritingStyles>(
            "styles", [](const Settings& s) { return s.style().styles(); },
            [](Settings& s, const WritingStyles& v) { s.style().setStyles(v); }),
        field<QMap<QString, StyleCategory>>(
            "styleApps", [](const Settings& s) { return s.style().styleApps(); },
            [](Settings& s, const QMap<QString, StyleCategory>& v) { s.style().setStyleApps(v); }),
        field<OnboardingProfile>(
            "onboardingProfile", [](const Settings& s) { return s.onboarding().onboardingProfile(); },
            [](Settings& s, const OnboardingProfile& v) { s.onboarding().setOnboardingProfile(v); },
            [](OnboardingProfile p, const Settings&) -> std::optional<OnboardingProfile> {
                // Only the languages are filtered, and a decoded profile is never refused. A list
                // without one acceptable code becomes empty, not absent.
                if (p.languages)
                    p.languages = SnapshotRules::plausibleLanguages(*p.languages);
                return p;
            }),
        field<CoachDisplay>(
            "coachDisplay", [](const Settings& s) { return s.coach().coachDisplay(); },
            [](Settings& s, CoachDisplay v) { s.coach().setCoachDisplay(v); }),
        field<CoachDwell>(
            "coachDwell", [](const Settings& s) { return s.coach().coachDwell(); },
            [](Settings& s, CoachDwell v) { s.coach().setCoachDwell(v); }),
        boolField("duckOtherAudio", microphones, &MicrophoneSettings::duckOtherAudio,
                  &MicrophoneSettings::setDuckOtherAudio),
        boolField("pointerMic", bar, &BarSettings::pointerMic, &BarSettings::setPointerMic),
        boolField("showTips", coach, &CoachSettings::showTips, &CoachSettings::setShowTips),
        field<TipLedger>(
            "tipLedger", [](const Settings& s) { return s.coach().tipLedger(); },
            [](Settings& s, const TipLedger& v) { s.coach().setTipLedger(v); }),
        boolField("learnFromFixes", learning, &LearningSettings::learnFromFixes, &LearningSettings::setLearnFromFixes),
    };
    return fields;
}

const QList<Field>& accountFields()
{
    static const QList<Field> fields{
        field<QStringList>(
            "preferredLanguages", [](const Settings& s) { return s.style().preferredLanguages(); },
            [](Settings& s, const QStringList& v) { s.style().setPreferredLanguages(v); },
            [](QStringList codes, const Settings&) -> std::optional<QStringList> {
                // Drops single codes but does not refuse the field: if none is acceptable, an
                // empty list is passed on.
                return SnapshotRules::plausibleLanguages(codes);
            }),
        boolField("coaching", coach, &CoachSettings::coaching, &CoachSettings::setCoaching),
        field<FormattingLevel>(
            "formatting", [](const Settings& s) { return s.style().formatting(); },
            [](Settings& s, FormattingLevel v) { s.style().setFormatting(v); }),
        boolField("progressScores", coach, &CoachSettings::progressScores, &CoachSettings::setProgressScores),
        boolField("keepAudio", itself, &Settings::keepAudio, &Settings::setKeepAudio),
        boolField("contextAccuracy", learning, &LearningSettings::contextAccuracy,
                  &LearningSettings::setContextAccuracy),
    };
    return fields;
}

// Writes every field of the table, also those at their defaults. The table's order has no effect
// here, since QJsonObject keeps its keys sorted.
QJsonObject build(const QList<Field>& fields, const Settings& settings)
{
    QJsonObject object;
    for (const Field& f : fields)
        object.insert(f.key, f.read(settings));
    return object;
}

// Applies what it can, field by field: one rejected value does not stop the others, and nothing is
// rolled back. Keys that are not in the table are ignored.
void apply(const QList<Field>& fields, const QJsonObject& object, Settings& settings)
{
    for (const Field& f : fields) {
        const auto it = object.constFind(f.key);
        // Missing and null both leave the setting alone, so a snapshot with few keys changes only
        // those.
        if (it == object.constEnd() || it->isNull())
            continue;
        // Names the key only; the rejected value itself is not logged.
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
    // `fields` is the snapshot's own JSON object, while releaseFields() is the table that
    // interprets it.
    apply(releaseFields(), fields, settings);
}

template <>
void AccountSettingsSnapshot::applyTo(Settings& settings) const
{
    apply(accountFields(), fields, settings);
}

// Keeps the acceptable shortcuts in their given order. `which` is the index of the list being
// filled. With A, A, B, C, D, E, F and B bound in another list, the second A and B are dropped,
// and A, C, D, E remain; F is not reached.
QList<Shortcut> SnapshotRules::admissibleShortcuts(const QList<Shortcut>& list, int which, const Settings& settings)
{
    // Refuses flags with a bit outside the permitted set. If that set were binary 1100, then 0100
    // would leave 0 and pass, while 0110 would leave 0010 and fail. No modifiers at all passes.
    const auto allowedFlags = [](quint64 flags) { return (flags & ~EventFlag::shortcutModifiers) == 0; };
    const auto allowed = [&](const Shortcut& s) {
        if (const auto* key = s.as<Shortcut::Key>())
            return allowedFlags(key->modifiers);
        // A chord of modifiers alone needs at least one code, and the codes must give a device
        // mask that is not zero.
        if (const auto* chord = s.as<Shortcut::Modifiers>())
            return !chord->codes.isEmpty() && Shortcut::deviceMask(chord->codes) != 0;
        if (const auto* chord = s.as<Shortcut::MouseChord>())
            return allowedFlags(chord->modifiers);
        // Kinds of shortcut not named above pass without a check of their own.
        return true;
    };
    const auto boundElsewhere = [&](const Shortcut& s) {
        // Skips the list being filled; otherwise a shortcut it already holds would count as taken
        // and be lost when the same snapshot is applied again.
        for (int other = 0; other < ShortcutSettings::kShortcutLists; ++other)
            if (other != which && settings.hotkeys().shortcuts(ShortcutSettings::ShortcutList(other)).contains(s))
                return true;
        return false;
    };
    QList<Shortcut> admitted;
    for (const Shortcut& s : list) {
        // The limit counts admitted shortcuts, so refused ones do not use up a place.
        if (admitted.size() == 4)
            break;
        if (allowed(s) && !admitted.contains(s) && !boundElsewhere(s))
            admitted << s;
    }
    return admitted;
}

// Checks the form of the codes, not whether such a language exists; order and duplicates are kept.
// "en", "pt-BR" and "zh-Hant-TW" pass, while "e", "english" and "en_US" are dropped.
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
