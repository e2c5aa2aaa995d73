#pragma once

#include "core/DefaultsRow.h"
#include "core/Logger.h"

#include <QObject>

#include <functional>
#include <tuple>
#include <vector>

namespace vq {

class PreferenceStore;

// One live preference as the store's registry sees it: its key and scope, and the way back to
// its default. The typed preference below is the only kind.
class PreferenceEntry {
public:
    virtual const QString& key() const = 0;
    virtual PreferenceScope scope() const = 0;
    // Assigns the default when the value differs from it (so a value at its default is neither
    // announced nor written).
    virtual void putBackDefault() = 0;

protected:
    PreferenceEntry() = default;
    ~PreferenceEntry() = default;
};

// The preferences store the features' preference objects are built on: it reads each preference
// from `Defaults` when the preference is made, writes it back under its own key on every
// assignment, announces every assignment before the value is stored (willChange), and keeps the
// registry of every live preference, in the order they were made, that the account reset goes
// through. It knows no feature's value type. Main thread only.
class PreferenceStore : public QObject {
    Q_OBJECT

public:
    // `defaults` must outlive the store, and the store every preference made on it.
    explicit PreferenceStore(Defaults& defaults);
    ~PreferenceStore() override;

    Defaults& defaults() const { return m_defaults; }

    // Every live preference, in the order they were made.
    const std::vector<PreferenceEntry*>& entries() const { return m_entries; }

    // Puts the account-bound preferences back to their defaults, in the registry's order,
    // assigning only those that differ; the device's preferences are kept.
    void resetAccountPreferences();

    // The registry's side of a preference's life, and its announcement (Preference<T> calls these).
    void enrol(PreferenceEntry& entry);
    void withdraw(PreferenceEntry& entry);
    void announce() { Q_EMIT willChange(); }
    // The write of an assignment: logs a value that could not be encoded (the stored one stays).
    template <class Row>
    void write(const Row& row, const typename Row::Value& value)
    {
        if (const auto error = row.write(m_defaults, value))
            m_log.error("Could not save ", row.key, ": ", *error);
    }

Q_SIGNALS:
    // Before every assignment is stored, also of an equal value.
    void willChange();

private:
    Defaults& m_defaults;
    const Logger m_log{QStringLiteral("Settings")};
    std::vector<PreferenceEntry*> m_entries;
};

// One preference of a feature: its row (key, scope, default; read and written in its type's
// StoredForm, which lives beside the type) and its value, read from the store when it is made.
// An assignment announces, stores, notifies (the owner's own signal, with the stored value) and
// writes, also of an equal value.
template <class T, class Form = StoredForm<T>>
class Preference final : public PreferenceEntry {
public:
    using Value = T;
    using Row = DefaultsRow<T, Form>;

    Preference(PreferenceStore& store, Row row, std::function<void(const T&)> notify)
        : m_store(store), m_row(std::move(row)), m_value(m_row.read(store.defaults())), m_notify(std::move(notify))
    {
        m_store.enrol(*this);
    }
    ~Preference() { m_store.withdraw(*this); }
    Preference(const Preference&) = delete;
    Preference& operator=(const Preference&) = delete;

    const T& value() const { return m_value; }
    const Row& row() const { return m_row; }

    void assign(const T& value)
    {
        m_store.announce();
        m_value = value;
        if (m_notify)
            m_notify(m_value);
        m_store.write(m_row, m_value);
    }

    // A correction made while loading: stores and writes the value, announcing nothing.
    void settle(const T& value)
    {
        m_value = value;
        m_store.write(m_row, m_value);
    }

    const QString& key() const override { return m_row.key; }
    PreferenceScope scope() const override { return m_row.scope; }
    void putBackDefault() override
    {
        if (m_value != m_row.fallback)
            assign(m_row.fallback);
    }

private:
    PreferenceStore& m_store;
    const Row m_row;
    T m_value;
    const std::function<void(const T&)> m_notify;
};

} // namespace vq
