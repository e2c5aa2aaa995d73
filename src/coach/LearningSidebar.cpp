/*
 * Keeps the sidebar's payload current with one fetch task that counts at a time. Account and
 * history changes lead to refresh, which sets a due time and queues run; run sleeps until then,
 * loads and publishes. Replacing m_pending retires the earlier run, and m_life ends the current
 * one at destruction.
 */
#include "coach/LearningSidebar.h"

#include "core/Shared.h"

namespace vq {

LearningSidebar::LearningSidebar(Links links, Clock& clock) : m_links(std::move(links)), m_clock(clock)
{
    // The history as it is now is no news; the account as it is now is.
    if (m_links.newestEntry)
        m_newest = m_links.newestEntry();
    m_account = m_links.userId ? m_links.userId() : std::nullopt;
    refresh(0);
}

LearningSidebar::~LearningSidebar()
{
    m_pending.cancel();
    m_life.cancel();
}

LearningSidebar& LearningSidebar::shared() { return Shared<LearningSidebar>::get(); }

void LearningSidebar::refresh(qint64 delayMs)
{
    const qint64 due = m_clock.continuousMs() + std::max<qint64>(delayMs, 0);
    // A delayed refresh must not cancel an immediate one still under way, so just its due time is
    // kept for run to pick up. A second one overwrites the first.
    if (delayMs > 0 && m_atOnce) {
        m_followUpMs = due;
        return;
    }
    m_pending.cancel();
    m_pending = m_life.child();
    m_dueMs = due;
    m_atOnce = delayMs <= 0;
    m_followUpMs.reset();
    // The task starts on the next turn of the loop, so a refresh replaced before then (the launch's
    // right after the creation's) never sends its request.
    QMetaObject::invokeMethod(
        this,
        [this, token = m_pending] {
            if (!token.isCancelled())
                m_tasks.add(run(token));
        },
        Qt::QueuedConnection);
}

void LearningSidebar::accountMayHaveChanged()
{
    const std::optional<QString> account = m_links.userId ? m_links.userId() : std::nullopt;
    if (account == m_account)
        return;
    m_account = account;
    // Cleared before the new fetch, so the previous account's summary does not stay up while
    // waiting.
    if (m_payload != LearningSidebarPayload::empty())
        publish(LearningSidebarPayload::empty());
    refresh(0);
}

void LearningSidebar::historyMayHaveChanged()
{
    const std::optional<QUuid> newest = m_links.newestEntry ? m_links.newestEntry() : std::nullopt;
    if (newest == m_newest)
        return;
    m_newest = newest;
    refresh(kAfterTakeMs);
}

QCoro::Task<void> LearningSidebar::run(CancelToken token)
{
    for (;;) {
        const qint64 wait = m_dueMs - m_clock.continuousMs();
        if (wait > 0 && !co_await continuousSleepUnlessCancelled(wait, token, m_clock))
            co_return;
        if (token.isCancelled())
            co_return;
        try {
            co_await load(token);
        } catch (const Cancelled&) {
            co_return;
        }
        if (token.isCancelled())
            co_return;
        // From here a delayed refresh replaces this run instead of becoming its follow-up. With
        // the load done at 2000 and a follow-up due at 9000, the next pass sleeps 7000 ms.
        m_atOnce = false;
        if (!m_followUpMs)
            co_return;
        m_dueMs = *m_followUpMs;
        m_followUpMs.reset();
    }
}

QCoro::Task<void> LearningSidebar::load(CancelToken token)
{
    if (!m_account || !m_links.fetch) {
        publish(LearningSidebarPayload::empty());
        co_return;
    }
    ServiceResult<LearningSidebarPayload> answer = co_await m_links.fetch(token);
    // A late answer may belong to the previous account, so it must not reach publish.
    token.throwIfCancelled();
    if (answer) {
        publish(std::move(answer).value());
    } else {
        m_log.debug("sidebar unavailable: ", answer.error().description());
        publish(LearningSidebarPayload::empty());
    }
}

void LearningSidebar::publish(LearningSidebarPayload payload)
{
    m_payload = std::move(payload);
    Q_EMIT payloadChanged();
}

} // namespace vq
