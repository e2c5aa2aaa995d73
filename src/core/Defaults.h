#pragma once

#include "core/WireValue.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>
#include <optional>
#include <variant>

namespace vq {

// The typed preferences store: one JSON file that keeps the type of every value (bool, integer,
// double, string, data, array, object, date), because reading rules depend on the stored type. Every
// change is written at once, atomically; the folder is 0700 and the file 0600. A file that cannot
// be read is moved aside (and logged), never overwritten silently.
class Defaults : public QObject {
    Q_OBJECT
public:
    using Value = std::variant<bool, qint64, double, QString, QByteArray, QJsonArray, QJsonObject, QDateTime>;
    enum class Type {
        boolean,
        integer,
        real,
        string,
        data,
        array,
        object,
        date
    };

    // Loads `filePath` (when it exists). An empty path keeps the store in memory only.
    explicit Defaults(QString filePath = {});
    ~Defaults() override;

    // The process-wide store at $XDG_CONFIG_HOME/Voxquill/defaults.json.
    static Defaults& shared();
    static QString defaultFilePath();

    const QString& filePath() const { return m_path; }

    // The stored value as it is, with its type.
    std::optional<Value> object(const QString& key) const;
    bool contains(const QString& key) const { return object(key).has_value(); }
    std::optional<Type> typeOf(const QString& key) const;
    QStringList keys() const;

    void set(const QString& key, Value value);
    // Exact overloads, so a bool or a double never lands as an integer.
    void set(const QString& key, bool v) { set(key, Value(v)); }
    void set(const QString& key, int v) { set(key, Value(qint64(v))); }
    void set(const QString& key, qint64 v) { set(key, Value(v)); }
    void set(const QString& key, double v) { set(key, Value(v)); }
    void set(const QString& key, const QString& v) { set(key, Value(v)); }
    void set(const QString& key, const QByteArray& v) { set(key, Value(v)); }
    void set(const QString& key, const QJsonArray& v) { set(key, Value(v)); }
    void set(const QString& key, const QJsonObject& v) { set(key, Value(v)); }
    // Kept to the millisecond, in UTC.
    void set(const QString& key, const QDateTime& v) { set(key, Value(v.toUTC())); }
    void remove(const QString& key);

    // Typed reads that convert the way a desktop preferences store does:
    // a bool is true for true, a non-zero number, or "true"/"yes"/"1" (any case); otherwise false.
    bool boolValue(const QString& key) const;
    // A number (truncated), a bool (0 or 1) or a numeric string; otherwise 0.
    qint64 integer(const QString& key) const;
    // A number, a bool or a numeric string; otherwise 0.
    double doubleValue(const QString& key) const;
    // A string, or a number's text; otherwise nothing.
    std::optional<QString> string(const QString& key) const;
    std::optional<QByteArray> data(const QString& key) const;
    std::optional<QJsonArray> array(const QString& key) const;
    std::optional<QJsonObject> dictionary(const QString& key) const;
    // A date only; otherwise nothing.
    std::optional<QDateTime> date(const QString& key) const;
    // An array of strings only; otherwise nothing.
    std::optional<QStringList> stringArray(const QString& key) const;

    // Writes the file now (changes are already written as they happen; this retries a failure).
    bool flush();

Q_SIGNALS:
    // Once per changed key, after the change is stored.
    void changed(const QString& key);

private:
    // The stored value when it has exactly this type.
    template <class T>
    std::optional<T> exactly(const QString& key) const
    {
        const std::optional<Value> value = object(key);
        if (const T* v = value ? std::get_if<T>(&*value) : nullptr)
            return *v;
        return std::nullopt;
    }

    void load();
    bool save();

    QString m_path;
    mutable std::recursive_mutex m_mutex;
    QHash<QString, Value> m_values;
};

// The type each value is stored with in the preferences file.
template <>
struct WireTable<Defaults::Type> {
    static constexpr const char* name = "preference type";
    static constexpr WireRow<Defaults::Type> rows[] = {
        {Defaults::Type::boolean, "bool"},  {Defaults::Type::integer, "integer"}, {Defaults::Type::real, "double"},
        {Defaults::Type::string, "string"}, {Defaults::Type::data, "data"},       {Defaults::Type::array, "array"},
        {Defaults::Type::object, "object"}, {Defaults::Type::date, "date"},
    };
};

} // namespace vq
