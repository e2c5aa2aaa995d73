/*
 * Keeps typed preference values in a hash and mirrors the whole hash to one JSON file.
 * Construction runs load(), which decodes each entry on its own; after that set() and remove()
 * change the hash and call save() under the mutex, then emit changed() once it is released. The
 * typed getters convert a copy taken through object(), so they hold no lock while converting.
 * encode() and decode() must stay mirror images, or values written by one run are unread in the
 * next.
 */
#include "core/Defaults.h"

#include "core/Decoding.h"
#include "core/Files.h"
#include "core/Logger.h"
#include "core/Paths.h"
#include "core/Shared.h"

#include <QJsonDocument>

#include <algorithm>
#include <cmath>

namespace vq {

namespace {

const Logger& defaultsLog()
{
    static const Logger l(QStringLiteral("Defaults"));
    return l;
}

QJsonObject encode(const Defaults::Value& value)
{
    QJsonObject o;
    // The variant's index is cast straight to Type, so the enum and the alternatives of Value must
    // keep the same order: index 1 is both qint64 and Type::integer, written as "integer".
    o[QStringLiteral("type")] = toWire(Defaults::Type(value.index()));
    // JSON has no form for bytes or dates, so data becomes base64 text and a date becomes UTC text
    // with milliseconds; decode() picks the way back by the type name.
    std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, qint64>)
                o[QStringLiteral("value")] = QString::number(v); // exact beyond 2^53
            else if constexpr (std::is_same_v<V, QByteArray>)
                o[QStringLiteral("value")] = QString::fromLatin1(v.toBase64());
            else if constexpr (std::is_same_v<V, QDateTime>)
                o[QStringLiteral("value")] = v.toUTC().toString(Qt::ISODateWithMs);
            else
                o[QStringLiteral("value")] = QJsonValue(v);
        },
        value);
    return o;
}

// One stored value: {"type": ..., "value": ...}, the value in the form its type is written in.
Decoded<Defaults::Value> decode(const QJsonValue& entry)
{
    using Type = Defaults::Type;
    using Value = Defaults::Value;
    Json::ObjectReader read(entry, "a stored preference");
    const Type type = read.required<Type>("type");
    // A failed read answers Type{}, which is boolean, so the failure is returned before the switch
    // can take that for a real type.
    if (!read.ok())
        return *read.error();
    switch (type) {
    case Type::boolean: return read.finish(Value(read.required<bool>("value")));
    case Type::integer: {
        bool ok = false;
        // For {"type": "integer", "value": 12} the read fails and answers an empty string, which
        // does not convert either. The fail() below then changes nothing, because the reader keeps
        // its first failure.
        const qint64 n = read.required<QString>("value").toLongLong(&ok);
        if (!ok)
            read.fail("value", DecodeError::Kind::dataCorrupted, QStringLiteral("expected a whole number as text"));
        return read.finish(Value(n));
    }
    case Type::real: return read.finish(Value(read.required<double>("value")));
    case Type::string: return read.finish(Value(read.required<QString>("value")));
    case Type::data: return read.finish(Value(QByteArray::fromBase64(read.required<QString>("value").toLatin1())));
    case Type::array: return read.finish(Value(read.required<QJsonArray>("value")));
    case Type::object: return read.finish(Value(read.required<QJsonObject>("value")));
    case Type::date: {
        const QDateTime date = QDateTime::fromString(read.required<QString>("value"), Qt::ISODateWithMs);
        if (!date.isValid())
            read.fail("value", DecodeError::Kind::dataCorrupted, QStringLiteral("expected a date"));
        return read.finish(Value(date.toUTC()));
    }
    }
    return read.finish(Value());
}

// A number's whole part, held to the range of a whole number: a hand-edited 1e300 reads as the
// largest one, never as whatever an out-of-range conversion gives.
qint64 wholePart(double d)
{
    // NaN would pass through the clamp unchanged, so it reads as 0, as do the infinities. Finite
    // values lose their fraction toward zero: -2.9 gives -2.
    if (!std::isfinite(d))
        return 0;
    constexpr double limit = 9.2e18; // within qint64, whose own bound a double cannot hold exactly
    return qint64(std::clamp(d, -limit, limit));
}

bool truthy(const QString& s)
{
    const QString t = s.trimmed().toLower();
    return t == QLatin1String("true") || t == QLatin1String("yes") || t == QLatin1String("1");
}

} // namespace

Defaults::Defaults(QString filePath) : m_path(std::move(filePath)) { load(); }

Defaults::~Defaults() = default;

QString Defaults::defaultFilePath() { return Paths::configDir() + QStringLiteral("/defaults.json"); }

Defaults& Defaults::shared()
{
    return Shared<Defaults>::get([] { return std::make_shared<Defaults>(defaultFilePath()); });
}

void Defaults::load()
{
    if (m_path.isEmpty())
        return;
    const Result<QByteArray, Files::Error> bytes = Files::readAll(m_path);
    if (!bytes && bytes.error() == Files::Error::notFound)
        return;
    // A read error other than notFound and text that is not JSON both become null here, and so
    // share the way out below.
    const QJsonValue file = bytes ? Json::parse(*bytes).valueOr(QJsonValue()) : QJsonValue();
    const QJsonValue values = file.toObject().value(QStringLiteral("values"));
    // An object without "values" is an empty store, but "values" as null, a list or a scalar
    // refuses the whole file.
    if (!file.isObject() || !(values.isObject() || values.isUndefined())) {
        const auto aside = Files::moveAside(m_path);
        defaultsLog().error("The preferences file could not be read; it was moved to ",
                            aside.value_or(QStringLiteral("(nowhere)")), " and preferences start from their defaults.");
        return;
    }
    // A value that does not read is left out and the others load. The next write would drop it
    // from the file, so the file as it was is kept beside it first.
    QStringList unread;
    const QJsonObject entries = values.toObject();
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        Decoded<Value> value = decode(it.value());
        if (value.ok())
            m_values.insert(it.key(), std::move(value).value());
        else
            unread << it.key() + QStringLiteral(" (") + value.error().description() + QLatin1Char(')');
    }
    if (unread.isEmpty())
        return;
    // *bytes is there to read: after a failed read `file` is null, not an object, and load() has
    // already returned. The original also stays in place until the next save().
    const auto kept = Files::copyAside(m_path, *bytes);
    defaultsLog().error(
        "Some preferences could not be read and start from their defaults: ", unread.join(QStringLiteral(", ")),
        "; the file as it was is kept at ", kept.value_or(QStringLiteral("(nowhere)")), ".");
}

// The caller must hold m_mutex, as set(), remove() and flush() do. The file is rebuilt from the
// whole hash, so a successful write also carries changes that an earlier failed one left in
// memory.
bool Defaults::save()
{
    if (m_path.isEmpty())
        return true;
    QJsonObject values;
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
        values.insert(it.key(), encode(it.value()));
    QJsonObject root;
    root[QStringLiteral("format")] = 1;
    root[QStringLiteral("values")] = values;
    const Result<void, Files::Error> written = Files::writeAtomically(
        m_path, QJsonDocument(root).toJson(QJsonDocument::Indented));
    if (!written) {
        defaultsLog().error("The preferences file could not be written: ", Files::describe(written.error()),
                            "; the file on the disk keeps the values it had.");
        return false;
    }
    return true;
}

bool Defaults::flush()
{
    std::lock_guard lock(m_mutex);
    return save();
}

// Answers a copy made under the lock, so a caller can look into it with std::get_if while another
// thread changes the key.
std::optional<Defaults::Value> Defaults::object(const QString& key) const
{
    std::lock_guard lock(m_mutex);
    auto it = m_values.constFind(key);
    if (it == m_values.cend())
        return std::nullopt;
    return *it;
}

std::optional<Defaults::Type> Defaults::typeOf(const QString& key) const
{
    auto value = object(key);
    if (!value)
        return std::nullopt;
    // Rests on the same order of enum and variant as encode().
    return Type(value->index());
}

QStringList Defaults::keys() const
{
    std::lock_guard lock(m_mutex);
    return m_values.keys();
}

void Defaults::set(const QString& key, Value value)
{
    {
        std::lock_guard lock(m_mutex);
        auto it = m_values.find(key);
        // The comparison includes the type: replacing integer 1 with true is a change, while
        // storing an equal value of the same type neither writes nor signals.
        if (it != m_values.end() && *it == value)
            return;
        m_values.insert(key, std::move(value));
        // A failed write does not undo the change: readers see the new value, changed() is still
        // emitted, and flush() can try again.
        save();
    }
    // Emitted with the mutex free, so a slot that waits for another thread using the store does
    // not block it.
    Q_EMIT changed(key);
}

void Defaults::remove(const QString& key)
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_values.remove(key))
            return;
        save();
    }
    Q_EMIT changed(key);
}

bool Defaults::boolValue(const QString& key) const
{
    auto value = object(key);
    if (!value)
        return false;
    if (auto* b = std::get_if<bool>(&*value))
        return *b;
    if (auto* i = std::get_if<qint64>(&*value))
        return *i != 0;
    if (auto* d = std::get_if<double>(&*value))
        return *d != 0.0;
    // Text is matched as a word, not as a number: the string "2" is false while the integer 2 is
    // true.
    if (auto* s = std::get_if<QString>(&*value))
        return truthy(*s);
    return false;
}

qint64 Defaults::integer(const QString& key) const
{
    auto value = object(key);
    if (!value)
        return 0;
    if (auto* b = std::get_if<bool>(&*value))
        return *b ? 1 : 0;
    if (auto* i = std::get_if<qint64>(&*value))
        return *i;
    if (auto* d = std::get_if<double>(&*value))
        return wholePart(*d);
    if (auto* s = std::get_if<QString>(&*value)) {
        bool ok = false;
        // Going through a double lets "12.9" give 12 and "1e3" give 1000; "12px" does not convert
        // and gives 0.
        const double d = s->trimmed().toDouble(&ok);
        return ok ? wholePart(d) : 0;
    }
    return 0;
}

double Defaults::doubleValue(const QString& key) const
{
    auto value = object(key);
    if (!value)
        return 0;
    if (auto* b = std::get_if<bool>(&*value))
        return *b ? 1 : 0;
    if (auto* i = std::get_if<qint64>(&*value))
        return double(*i);
    if (auto* d = std::get_if<double>(&*value))
        return *d;
    if (auto* s = std::get_if<QString>(&*value)) {
        bool ok = false;
        const double d = s->trimmed().toDouble(&ok);
        return ok ? d : 0;
    }
    return 0;
}

std::optional<QString> Defaults::string(const QString& key) const
{
    auto value = object(key);
    if (!value)
        return std::nullopt;
    if (auto* s = std::get_if<QString>(&*value))
        return *s;
    if (auto* i = std::get_if<qint64>(&*value))
        return QString::number(*i);
    if (auto* d = std::get_if<double>(&*value))
        return LogLine::of(*d).text();
    // A bool has no text here: true reads as nothing, not as "1".
    return std::nullopt;
}

// This read and the next three convert nothing: a key holding another type answers as if it were
// missing.
std::optional<QByteArray> Defaults::data(const QString& key) const { return exactly<QByteArray>(key); }

std::optional<QJsonArray> Defaults::array(const QString& key) const { return exactly<QJsonArray>(key); }

std::optional<QJsonObject> Defaults::dictionary(const QString& key) const { return exactly<QJsonObject>(key); }

std::optional<QDateTime> Defaults::date(const QString& key) const { return exactly<QDateTime>(key); }

std::optional<QStringList> Defaults::stringArray(const QString& key) const
{
    auto a = array(key);
    if (!a)
        return std::nullopt;
    // One element that is not a string makes the whole list nothing, while a stored empty array
    // gives an empty list.
    return Json::decode<QStringList>(QJsonValue(*a)).toOptional();
}

} // namespace vq
