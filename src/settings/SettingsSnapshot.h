#pragma once

#include "core/Decoding.h"
#include "core/WireValue.h"
#include "hotkeys/Shortcut.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>

namespace vq {

class Settings;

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

    // Every field of the scope, from the values `settings` holds now.
    static SettingsSnapshotOf from(const Settings& settings);
    // Writes the present fields into `settings` in the order of keys(), each through its
    // preference's setter and only when it differs. A field whose value its type rejects is
    // skipped on its own; an empty dictation list is skipped; shortcut lists keep only what the
    // binding rules allow, and language lists only plausible codes.
    void applyTo(Settings& settings) const;
};

using SettingsSnapshot = SettingsSnapshotOf<SettingsScope::release>;
using AccountSettingsSnapshot = SettingsSnapshotOf<SettingsScope::account>;

template <>
const QStringList& SettingsSnapshot::keys();
template <>
const QStringList& AccountSettingsSnapshot::keys();
template <>
SettingsSnapshot SettingsSnapshot::from(const Settings& settings);
template <>
AccountSettingsSnapshot AccountSettingsSnapshot::from(const Settings& settings);
template <>
void SettingsSnapshot::applyTo(Settings& settings) const;
template <>
void AccountSettingsSnapshot::applyTo(Settings& settings) const;

// The rules a value from afar passes before it reaches a preference.
namespace SnapshotRules {
// A shortcut list for `which`: shortcuts with modifiers other than Ctrl, Alt, Shift and Super,
// modifier chords of other keys, repeats, shortcuts already bound to another gesture, and all
// past the fourth are dropped.
QList<Shortcut> admissibleShortcuts(const QList<Shortcut>& list, int which, const Settings& settings);
// Language codes shaped as language tags ("fr", "pt-BR", "zh-Hant-TW"); others are dropped.
QStringList plausibleLanguages(const QStringList& codes);
} // namespace SnapshotRules

} // namespace vq
