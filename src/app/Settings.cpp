/*
 * Loads the preferences at construction and defines how each type of value is stored. load() walks
 * the preference table and picks a stored::read overload by the type of each entry's fallback;
 * assign() picks stored::write by the type of the field. A read and write pair must therefore
 * agree on one stored form, and a new preference type needs both overloads. Loading fills the
 * fields directly and emits no signal, while later changes go through assign().
 */
#include "app/Settings.h"

#include "core/Defaults.h"
#include "core/Shared.h"
#include "style/DictationLanguage.h"

#include <cmath>

namespace vq {

Settings::Settings(Defaults& defaults) : m_defaults(defaults) { load(); }

Settings::~Settings() = default;

Settings& Settings::shared() { return Shared<Settings>::get(); }

void Settings::load()
{
    // The fold visits the entries in table order and assigns through each entry's field function,
    // bypassing assign() so that nothing is announced or written back.
    std::apply(
        [this](const auto&... entries) {
            ((entries.field(*this) = stored::read(m_defaults, entries.key, entries.fallback)), ...);
        },
        preferences());
    // Translating into English needs another spoken language; the only write made while loading.
    const QString& translateKey = preference<&Settings::m_translateEnabled>().key;
    // Must follow the loop: the translate entry comes before the preferred languages in the table,
    // so the two can only be compared once both are loaded. The stored value is corrected too, or
    // the next launch would meet the same mismatch.
    if (!SpokenLanguages::other(m_preferredLanguages) && m_defaults.boolValue(translateKey)) {
        m_translateEnabled = false;
        m_defaults.set(translateKey, false);
    }
}

// Finds the entry by the address of the list it keeps, since `which` is known only at run time and
// all eight entries share one type. The result is dereferenced unchecked, so every ShortcutList
// case must have its shortcutEntry in the table.
const Preference<QList<Shortcut>>& Settings::shortcutPreference(ShortcutList which) const
{
    const Preference<QList<Shortcut>>* match = nullptr;
    // The field functions take a mutable Settings; here only addresses are compared and nothing is
    // changed.
    Settings& self = const_cast<Settings&>(*this);
    std::apply(
        [&](const auto&... entries) {
            // The type test has to be `if constexpr`: for entries of other types the address
            // comparison below would not compile.
            const auto visit = [&](const auto& entry) {
                if constexpr (std::is_same_v<std::decay_t<decltype(entry)>, Preference<QList<Shortcut>>>)
                    if (&entry.field(self) == &m_shortcuts[size_t(which)])
                        match = &entry;
            };
            (visit(entries), ...);
        },
        preferences());
    return *match;
}

// Loading never leaves the dictation list empty, but setDictation() with an empty list does, so
// the default is still needed here.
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
    // The languages are stored and announced first, so a slot called directly by
    // preferredLanguagesChanged can still see translating on. Turning it off afterwards is a
    // second full assignment with its own signals and write.
    assign(preference<&Settings::m_preferredLanguages>(), value);
    if (m_translateEnabled && !SpokenLanguages::other(m_preferredLanguages))
        setTranslateEnabled(false);
}

void Settings::resetAccountPreferences()
{
    std::apply(
        [this](const auto&... entries) {
            const auto reset = [this](const auto& entry) {
                // Calling assign() directly skips the follow-up in setPreferredLanguages(), which
                // is not needed here: translating has its own account entry and goes back to false
                // through it. The default is written under the key; the key is not removed.
                if (entry.scope == PreferenceScope::account && value(entry) != entry.fallback)
                    assign(entry, entry.fallback);
            };
            (reset(entries), ...);
        },
        preferences());
}

// --- stored forms --------------------------------------------------------------------------

namespace stored {

namespace {

std::optional<QString> readString(const Defaults& defaults, const QString& key)
{
    const auto value = defaults.object(key);
    // A value of another type counts as missing; a stored number is not turned into text.
    if (const QString* s = value ? std::get_if<QString>(&*value) : nullptr)
        return *s;
    return std::nullopt;
}

// The JSON value stored as data under `key`, if it parses.
std::optional<QJsonValue> readJson(const Defaults& defaults, const QString& key)
{
    const auto data = defaults.data(key);
    return data ? Json::parse(*data).toOptional() : std::nullopt;
}

// An enumeration stored as its wire text: exactly one case's text, else the fallback.
template <WireEnum E>
E readWire(const Defaults& defaults, const QString& key, E fallback)
{
    const auto raw = readString(defaults, key);
    return raw ? fromWire<E>(*raw).value_or(fallback) : fallback;
}

// Failure is told by the optional holding a value, whatever its text. The old stored value then
// stays, although assign() has already put the new one in the field and announced it.
std::optional<QString> writeData(Defaults& defaults, const QString& key, const std::optional<QByteArray>& json,
                                 const QString& error = {})
{
    if (!json)
        return error;
    defaults.set(key, *json);
    return std::nullopt;
}

} // namespace

// Accepts a real bool and also the numbers 0 and 1, whole or floating. So 1 and 1.0 read as true,
// while 2, 0.5 or a text give the fallback instead of counting as true.
bool read(const Defaults& defaults, const QString& key, bool fallback)
{
    const auto value = defaults.object(key);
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

QStringList read(const Defaults& defaults, const QString& key, const QStringList& fallback)
{
    // Only a missing result gives the fallback; an empty list returned here is kept, unlike with
    // the shortcuts below.
    return defaults.stringArray(key).value_or(fallback);
}

// An empty list reads as the fallback: the dictate gesture is never empty after loading.
QList<Shortcut> read(const Defaults& defaults, const QString& key, const QList<Shortcut>& fallback)
{
    const auto json = readJson(defaults, key);
    // Missing data, a failed decode and a stored empty list all become an empty list, so one test
    // covers them. A cleared dictate gesture therefore returns as the default at the next load,
    // while the other gestures have an empty fallback and stay cleared.
    const QList<Shortcut> list = json ? Json::decode<QList<Shortcut>>(*json).valueOr({}) : QList<Shortcut>{};
    return list.isEmpty() ? fallback : list;
}

WritingStyles read(const Defaults& defaults, const QString& key, const WritingStyles& fallback)
{
    const auto json = readJson(defaults, key);
    return json ? WritingStyles::fromJson(*json).valueOr(fallback) : fallback;
}

// The overrides map: one JSON object, application id to category raw value. One member that
// names no category fails the whole map.
QMap<QString, StyleCategory> read(const Defaults& defaults, const QString& key,
                                  const QMap<QString, StyleCategory>& fallback)
{
    const auto json = readJson(defaults, key);
    return json ? Json::decode<QMap<QString, StyleCategory>>(*json).valueOr(fallback) : fallback;
}

OnboardingProfile read(const Defaults& defaults, const QString& key, const OnboardingProfile& fallback)
{
    const auto data = defaults.data(key);
    return data ? Json::parseAs<OnboardingProfile>(*data).valueOr(fallback) : fallback;
}

CoachDisplay read(const Defaults& defaults, const QString& key, CoachDisplay fallback)
{
    return readWire(defaults, key, fallback);
}

CoachDwell read(const Defaults& defaults, const QString& key, CoachDwell fallback)
{
    return readWire(defaults, key, fallback);
}

TipLedger read(const Defaults& defaults, const QString& key, const TipLedger& fallback)
{
    const auto data = defaults.data(key);
    return data ? Json::parseAs<TipLedger>(*data).valueOr(fallback) : fallback;
}

FormattingLevel read(const Defaults& defaults, const QString& key, FormattingLevel fallback)
{
    return readWire(defaults, key, fallback);
}

BarAnchor read(const Defaults& defaults, const QString& key, BarAnchor fallback)
{
    return readWire(defaults, key, fallback);
}

std::optional<QDateTime> read(const Defaults& defaults, const QString& key, const std::optional<QDateTime>& fallback)
{
    const auto date = defaults.date(key);
    return date ? date : fallback;
}

QList<AudioDevice> read(const Defaults& defaults, const QString& key, const QList<AudioDevice>& fallback)
{
    const auto data = defaults.data(key);
    return data ? Json::parseAs<QList<AudioDevice>>(*data).valueOr(fallback) : fallback;
}

std::optional<QRect> read(const Defaults& defaults, const QString& key, const std::optional<QRect>& fallback)
{
    const auto object = defaults.dictionary(key);
    if (!object)
        return fallback;
    int parts[4] = {};
    const char* names[4] = {"x", "y", "width", "height"};
    for (int i = 0; i < 4; ++i) {
        const QJsonValue v = object->value(QLatin1String(names[i]));
        // A missing or non-numeric member becomes 0.5, which the whole-number test rejects as
        // well.
        const double d = v.toDouble(0.5);
        // Beyond any screen, and far enough inside an int that x + width cannot overflow.
        constexpr double limit = 1 << 24;
        // Written as a negated <= so that NaN fails too. The range test has to come before the
        // cast to int, which is undefined for a double outside int's range. At the limit, x +
        // width is 16777216 + 16777216 = 33554432.
        if (!v.isDouble() || !(std::abs(d) <= limit) || d != std::trunc(d))
            return fallback;
        parts[i] = int(d);
    }
    if (parts[2] <= 0 || parts[3] <= 0)
        return fallback;
    return QRect(parts[0], parts[1], parts[2], parts[3]);
}

std::optional<QString> write(Defaults& defaults, const QString& key, bool value)
{
    defaults.set(key, value);
    return std::nullopt;
}

std::optional<QString> write(Defaults& defaults, const QString& key, const QStringList& value)
{
    defaults.set(key, QJsonArray::fromStringList(value));
    return std::nullopt;
}

std::optional<QString> write(Defaults& defaults, const QString& key, const QList<Shortcut>& value)
{
    return writeData(defaults, key, Json::text(Shortcut::toJson(value)));
}

std::optional<QString> write(Defaults& defaults, const QString& key, const WritingStyles& value)
{
    return writeData(defaults, key, Json::text(value.toJson()));
}

std::optional<QString> write(Defaults& defaults, const QString& key, const QMap<QString, StyleCategory>& value)
{
    QJsonObject o;
    // Map keys are unique, so no member overwrites another.
    for (auto it = value.begin(); it != value.end(); ++it)
        o[it.key()] = toWire(it.value());
    return writeData(defaults, key, Json::text(o));
}

std::optional<QString> write(Defaults& defaults, const QString& key, const OnboardingProfile& value)
{
    return writeData(defaults, key, value.toJson());
}

std::optional<QString> write(Defaults& defaults, const QString& key, CoachDisplay value)
{
    // Enumerations are stored as plain text, not as encoded data, because readWire() looks for a
    // string value.
    defaults.set(key, toWire(value));
    return std::nullopt;
}

std::optional<QString> write(Defaults& defaults, const QString& key, CoachDwell value)
{
    defaults.set(key, toWire(value));
    return std::nullopt;
}

std::optional<QString> write(Defaults& defaults, const QString& key, const TipLedger& value)
{
    // The ledger's encoding can fail, and this text is what assign() then logs.
    return writeData(defaults, key, value.toJson(), QStringLiteral("the last showing is not a finite number"));
}

std::optional<QString> write(Defaults& defaults, const QString& key, FormattingLevel value)
{
    defaults.set(key, toWire(value));
    return std::nullopt;
}

std::optional<QString> write(Defaults& defaults, const QString& key, BarAnchor value)
{
    defaults.set(key, toWire(value));
    return std::nullopt;
}

std::optional<QString> write(Defaults& defaults, const QString& key, const std::optional<QDateTime>& value)
{
    // No value is stored as no key: the next read finds nothing and answers the fallback, which
    // the table sets to an empty optional.
    if (value)
        defaults.set(key, *value);
    else
        defaults.remove(key);
    return std::nullopt;
}

std::optional<QString> write(Defaults& defaults, const QString& key, const QList<AudioDevice>& value)
{
    return writeData(defaults, key, AudioDevice::listToJson(value));
}

std::optional<QString> write(Defaults& defaults, const QString& key, const std::optional<QRect>& value)
{
    // As with the date, an unset frame is stored by removing its key.
    if (!value) {
        defaults.remove(key);
        return std::nullopt;
    }
    // The member names must match those in the read above. The size is not checked here, so an
    // empty frame is written but gives the fallback at the next load.
    defaults.set(key,
                 QJsonObject{{QStringLiteral("x"), value->x()},
                             {QStringLiteral("y"), value->y()},
                             {QStringLiteral("width"), value->width()},
                             {QStringLiteral("height"), value->height()}});
    return std::nullopt;
}

} // namespace stored

} // namespace vq
