#pragma once

#include "platform/SecretStore.h"

#include <QString>

#include <functional>

namespace vq {

// The session's two items in the desktop's keyring: the service's token and the signed-in
// user's id, each found by the attributes service "com.voxquill.app" and its account name.
// No state but its keyring: whether a call may show the keyring's prompt travels with the call,
// so a call without UI never prompts, whatever runs on other threads.
class Keychain {
public:
    // The items of `store`, which must outlive every call (queued ones included).
    explicit Keychain(SecretStore& store) : m_store(store) { }

    static const QString service; // "com.voxquill.app"
    static const QString tokenItem; // "session-token"
    static const QString userIdItem; // "session-user-id"

    // The result of a read.
    class Read {
    public:
        enum class Kind {
            value,
            refused,
            notFound
        };

        // The item exists and holds valid UTF-8.
        static Read value(QString text) { return Read(Kind::value, std::move(text), SecretStatus::ok); }
        // The keyring refused (locked, prompt dismissed, unreachable...), or the item held no
        // data or bytes that are not UTF-8 (then `badData`).
        static Read refused(SecretStatus status) { return Read(Kind::refused, {}, status); }
        // No such item.
        static Read notFound() { return Read(Kind::notFound, {}, SecretStatus::notFound); }

        Kind kind() const { return m_kind; }
        bool isValue() const { return m_kind == Kind::value; }
        bool isRefused() const { return m_kind == Kind::refused; }
        bool isNotFound() const { return m_kind == Kind::notFound; }
        // The text of a value (empty otherwise).
        const QString& text() const { return m_text; }
        // The keyring's status of a refusal (ok for a value, notFound for a missing item).
        SecretStatus status() const { return m_status; }

        bool operator==(const Read&) const = default;

    private:
        Read(Kind kind, QString text, SecretStatus status) : m_kind(kind), m_text(std::move(text)), m_status(status) { }
        Kind m_kind;
        QString m_text;
        SecretStatus m_status;
    };

    // Each call blocks its thread until the keyring answered; with `allowUI` that includes any
    // prompt the person must answer, so such calls belong off the main thread.
    Read read(const QString& account, bool allowUI) const;
    // True when the item now holds `value` (updated in place, or added when missing).
    bool set(const QString& value, const QString& account, bool allowUI) const;
    // Removes the item; removing a missing item is ok. Returns the keyring's status.
    SecretStatus remove(const QString& account, bool allowUI) const;

    // The queued forms, with the keyring's prompts allowed: they run one at a time in the order
    // queued, and the caller goes on at once. `done` runs on the keyring's own thread.
    void readQueued(const QString& account, std::function<void(Read)> done) const;
    void setQueued(const QString& value, const QString& account, std::function<void(SecretStatus)> done = {}) const;
    void removeQueued(const QString& account, std::function<void(SecretStatus)> done = {}) const;

    // How the answer of a lookup reads: UTF-8 text, a refusal, or a missing item.
    static Read readOf(const SecretResult& result);

private:
    SecretResult perform(SecretRequest request, bool allowUI) const;

    SecretStore& m_store;
};

} // namespace vq
