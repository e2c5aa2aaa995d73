/*
 * Simulates a keyring in memory, with one handler behind both ways in. A direct request is
 * answered at once and may not prompt, while an enqueued one waits with its callback until the
 * test drains the queue, and may prompt. The handler records the request, applies the faults the
 * test has set, and only then touches the items. One mutex guards all state and isn't recursive,
 * so nothing may enter the handler or another locking method while holding it.
 */
#include "fakes/FakeSecretStore.h"

namespace vq::test {

namespace {
// The line break keeps the two parts apart: without it "ab" + "c" and "a" + "bc" would share one
// key.
QString keyOf(const QString& service, const QString& account) { return service + QLatin1Char('\n') + account; }
} // namespace

SecretResult FakeSecretStore::perform(const SecretRequest& request) { return handle(request, false); }

void FakeSecretStore::enqueue(SecretRequest request, std::function<void(SecretResult)> done)
{
    std::lock_guard lock(m_mutex);
    m_queue.push_back({std::move(request), std::move(done)});
}

int FakeSecretStore::runQueued()
{
    int ran = 0;
    for (;;) {
        // The request leaves the queue under the lock but is handled after the lock is released,
        // because handle() locks the same mutex.
        Queued next;
        {
            std::lock_guard lock(m_mutex);
            if (m_queue.empty())
                return ran;
            next = std::move(m_queue.front());
            m_queue.erase(m_queue.begin());
        }
        SecretResult result = handle(next.request, true);
        // The callback runs unlocked, so it may call back into the store. A request it enqueues is
        // picked up by this same loop and counted in the result.
        if (next.done)
            next.done(std::move(result));
        ++ran;
    }
}

int FakeSecretStore::queuedCount() const
{
    std::lock_guard lock(m_mutex);
    return int(m_queue.size());
}

// The order of the checks decides the answer: unavailable hides a lock, and a lock hides the set
// store and remove failures. The call is recorded first, so refused requests count too.
SecretResult FakeSecretStore::handle(const SecretRequest& request, bool prompting)
{
    std::lock_guard lock(m_mutex);
    m_calls.push_back({request.kind, request.key.account, prompting, std::this_thread::get_id()});
    if (m_unavailable)
        return {SecretStatus::unavailable, {}};
    const QString key = keyOf(request.key.service, request.key.account);
    const bool exists = m_items.contains(key);
    // Looking up or removing an absent item passes a locked keyring without a prompt. A store is
    // held back even when its key is new.
    const bool touchesLocked = m_locked && (exists || request.kind == SecretRequest::Kind::store);
    if (touchesLocked) {
        if (!prompting)
            return {SecretStatus::locked, {}};
        ++m_prompts;
        if (m_answer == PromptAnswer::dismiss)
            return {SecretStatus::dismissed, {}};
        // The unlock outlasts this request: later ones pass without a prompt until
        // setLocked(true).
        m_locked = false;
    }
    switch (request.kind) {
    case SecretRequest::Kind::lookup:
        if (!exists)
            return {SecretStatus::notFound, {}};
        // Status ok without bytes is a different answer from notFound.
        if (m_noData)
            return {SecretStatus::ok, std::nullopt};
        return {SecretStatus::ok, m_items.value(key)};
    case SecretRequest::Kind::store:
        if (m_storeFailure != SecretStatus::ok)
            return {m_storeFailure, {}};
        m_items.insert(key, request.secret);
        return {SecretStatus::ok, {}};
    case SecretRequest::Kind::remove:
        if (m_removeFailure != SecretStatus::ok)
            return {m_removeFailure, {}};
        // Removing an absent key still answers ok.
        m_items.remove(key);
        return {SecretStatus::ok, {}};
    }
    return {SecretStatus::failed, {}};
}

void FakeSecretStore::put(const QString& account, const QByteArray& bytes, const QString& service)
{
    std::lock_guard lock(m_mutex);
    // Works on the items directly, so a test can set them up while the store is locked or failing,
    // and no call is recorded.
    m_items.insert(keyOf(service, account), bytes);
}

std::optional<QByteArray> FakeSecretStore::item(const QString& account, const QString& service) const
{
    std::lock_guard lock(m_mutex);
    const QString key = keyOf(service, account);
    if (!m_items.contains(key))
        return std::nullopt;
    return m_items.value(key);
}

void FakeSecretStore::setLocked(bool locked)
{
    std::lock_guard lock(m_mutex);
    m_locked = locked;
}

bool FakeSecretStore::isLocked() const
{
    std::lock_guard lock(m_mutex);
    return m_locked;
}

void FakeSecretStore::setPromptAnswer(PromptAnswer answer)
{
    std::lock_guard lock(m_mutex);
    m_answer = answer;
}

void FakeSecretStore::setUnavailable(bool unavailable)
{
    std::lock_guard lock(m_mutex);
    m_unavailable = unavailable;
}

void FakeSecretStore::failStores(SecretStatus status)
{
    std::lock_guard lock(m_mutex);
    m_storeFailure = status;
}

void FakeSecretStore::failRemoves(SecretStatus status)
{
    std::lock_guard lock(m_mutex);
    m_removeFailure = status;
}

void FakeSecretStore::setNoData(bool noData)
{
    std::lock_guard lock(m_mutex);
    m_noData = noData;
}

std::vector<FakeSecretStore::Call> FakeSecretStore::calls() const
{
    std::lock_guard lock(m_mutex);
    return m_calls;
}

int FakeSecretStore::prompts() const
{
    std::lock_guard lock(m_mutex);
    return m_prompts;
}

int FakeSecretStore::count(SecretRequest::Kind kind, const QString& account) const
{
    std::lock_guard lock(m_mutex);
    int n = 0;
    for (const auto& c : m_calls)
        n += c.kind == kind && c.account == account;
    return n;
}

void FakeSecretStore::reset()
{
    std::lock_guard lock(m_mutex);
    m_items.clear();
    m_locked = m_unavailable = m_noData = false;
    m_answer = PromptAnswer::unlock;
    m_storeFailure = m_removeFailure = SecretStatus::ok;
    m_prompts = 0;
    m_calls.clear();
    // Requests still waiting are dropped and their callbacks are not run.
    m_queue.clear();
}

void FakeSecretStore::clearCalls()
{
    std::lock_guard lock(m_mutex);
    // Items, faults, queued requests and the prompt count all stay.
    m_calls.clear();
}

} // namespace vq::test
