#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>

namespace vq {

// What the desktop's keyring answered. The codes are negative, stable and logged in decimal.
enum class SecretStatus : qint32 {
    ok = 0,
    // No item with these attributes.
    notFound = -25300,
    // The item or its keyring is locked (or no keyring exists yet) and no prompt was allowed.
    locked = -25308,
    // The person dismissed the keyring's prompt.
    dismissed = -128,
    // No keyring service could be reached (no session bus, or nothing serving secrets on it).
    unavailable = -25291,
    // The stored bytes are not what the caller expects (set by callers, never by a store).
    badData = -26275,
    // Any other failure of the keyring.
    failed = -25293,
};

// One secret item, found by its two attributes.
struct SecretKey {
    QString service;
    QString account;
    bool operator==(const SecretKey&) const = default;
};

struct SecretRequest {
    enum class Kind {
        lookup,
        store,
        remove
    };
    Kind kind = Kind::lookup;
    SecretKey key;
    // store: the bytes to keep, and the label the keyring's own tools show for a new item.
    QByteArray secret;
    QString label;
};

struct SecretResult {
    SecretStatus status = SecretStatus::failed;
    // lookup with status ok: the stored bytes; none when the keyring handed back no data.
    std::optional<QByteArray> secret;
};

// The desktop's keyring. Secrets are never kept anywhere else: there is no plain-text fallback.
// Every call may come from any thread. A store never logs what a secret holds.
class SecretStore {
public:
    virtual ~SecretStore() = default;

    // Runs `request` without any prompt: a locked item or keyring answers `locked` and stays
    // locked. Blocks the calling thread for one short exchange with the keyring; it never waits
    // behind a queued request whose prompt is open. Removing an item that does not exist is ok.
    virtual SecretResult perform(const SecretRequest& request) = 0;

    // Queues `request` with the keyring's prompts allowed (unlocking a keyring, creating the
    // first one). Queued requests run one at a time, in the order queued, off the caller's
    // thread; `done` (when set) gets the result on the store's own thread.
    virtual void enqueue(SecretRequest request, std::function<void(SecretResult)> done) = 0;

    // Opens the connection to the keyring off the caller's thread and returns at once, so the
    // first request finds it open instead of waiting for it. A connection that fails is tried
    // again by the next request. A store with nothing to open does nothing.
    virtual void connectAhead() { }

    // The desktop's keyring (the Secret Service on the session bus), unless a test installed
    // another store.
    static SecretStore& shared();
};

// The Secret Service store, with its own worker thread "com.voxquill.keychain".
std::shared_ptr<SecretStore> makeSecretStore();

} // namespace vq
