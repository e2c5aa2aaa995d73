#pragma once

#include "platform/SecretStore.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace vq::test {

// An in-memory keyring. It can be locked, unreachable or made to fail writes; queued requests
// (the ones that may prompt) wait until the test runs them with runQueued(), so a test sees what
// happened before and after. Every request is recorded.
class FakeSecretStore final : public SecretStore {
public:
    struct Call {
        SecretRequest::Kind kind;
        QString account;
        bool prompting;
        std::thread::id thread;
    };
    enum class PromptAnswer {
        unlock,
        dismiss
    };

    SecretResult perform(const SecretRequest& request) override;
    void enqueue(SecretRequest request, std::function<void(SecretResult)> done) override;

    // Runs the queued requests, in order, on the calling thread; returns how many ran.
    int runQueued();
    int queuedCount() const;

    // The items, by account name under any service.
    void put(const QString& account, const QByteArray& bytes, const QString& service = defaultService());
    std::optional<QByteArray> item(const QString& account, const QString& service = defaultService()) const;
    bool has(const QString& account, const QString& service = defaultService()) const
    {
        return item(account, service).has_value();
    }

    // A locked keyring refuses every request without prompts that touches an existing item (and
    // every new item); a prompting request shows a prompt, answered with `promptAnswer`.
    void setLocked(bool locked);
    bool isLocked() const;
    void setPromptAnswer(PromptAnswer answer);
    void setUnavailable(bool unavailable);
    // Writes (stores) or removals answer this status instead of taking effect; ok undoes it.
    void failStores(SecretStatus status);
    void failRemoves(SecretStatus status);
    // A lookup of an existing item hands back no data at all.
    void setNoData(bool noData);

    // Back to an empty, unlocked, working keyring with nothing recorded.
    void reset();

    std::vector<Call> calls() const;
    int prompts() const;
    // How many requests of `kind` for `account` were made (prompting or not).
    int count(SecretRequest::Kind kind, const QString& account) const;
    void clearCalls();

    static QString defaultService() { return QStringLiteral("com.voxquill.app"); }

private:
    struct Queued {
        SecretRequest request;
        std::function<void(SecretResult)> done;
    };
    SecretResult handle(const SecretRequest& request, bool prompting);

    mutable std::mutex m_mutex;
    QHash<QString, QByteArray> m_items; // "service\naccount"
    bool m_locked = false;
    bool m_unavailable = false;
    bool m_noData = false;
    PromptAnswer m_answer = PromptAnswer::unlock;
    SecretStatus m_storeFailure = SecretStatus::ok;
    SecretStatus m_removeFailure = SecretStatus::ok;
    int m_prompts = 0;
    std::vector<Call> m_calls;
    std::vector<Queued> m_queue;
};

} // namespace vq::test
