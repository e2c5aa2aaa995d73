#pragma once

#include "core/Decoding.h"
#include "core/WireValue.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>

namespace vq {

// The two sets of preferences the account keeps: "release" holds the device-scope preferences
// (shortcuts, styles, coach display, tips...), "account" the account-scope ones (spoken
// languages, coaching, formatting...).
enum class SettingsScope {
    release,
    account
};

template <>
struct WireTable<SettingsScope> {
    static constexpr const char* name = "settings scope";
    static constexpr WireRow<SettingsScope> rows[] = {{SettingsScope::release, "release"},
                                                      {SettingsScope::account, "account"}};
};

// The preferences of one scope as the service stores them: the scope's known keys that are
// present, each value as it travels. Every key may be missing; keys of no field of the scope
// are not kept, and a write carries only the present fields. Reading a value into its
// preference (with the preference's own rules) is the settings sync's business.
template <SettingsScope S>
struct SettingsSnapshotOf {
    static constexpr SettingsScope scope = S;
    QJsonObject fields;

    // The keys of the scope's fields.
    static const QStringList& keys();

    bool operator==(const SettingsSnapshotOf&) const = default;
    static Decoded<SettingsSnapshotOf> fromJson(const QJsonValue& json)
    {
        Json::ObjectReader read(json, "settings");
        SettingsSnapshotOf snapshot;
        for (const QString& key : keys()) {
            if (std::optional<QJsonValue> value = read.optional<QJsonValue>(key))
                snapshot.fields.insert(key, *value);
        }
        return read.finish(std::move(snapshot));
    }
    QJsonObject toJson() const { return fields; }
};

using SettingsSnapshot = SettingsSnapshotOf<SettingsScope::release>;
using AccountSettingsSnapshot = SettingsSnapshotOf<SettingsScope::account>;

template <>
const QStringList& SettingsSnapshot::keys();
template <>
const QStringList& AccountSettingsSnapshot::keys();

} // namespace vq
