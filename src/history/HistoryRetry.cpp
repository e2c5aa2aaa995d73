/*
 * Sends the recording of a failed take again and puts the answer into the store. Starting a retry
 * marks the entry as in flight and hands a coroutine to the kept tasks; the coroutine reads the
 * file, waits for the transcript, completes the entry and then settles the mark. The two id sets
 * hold what a row can ask about.
 */
#include "history/HistoryRetry.h"

#include "core/Files.h"

namespace vq {

HistoryRetry::HistoryRetry(HistoryStore& store, Links links) : m_store(store), m_links(std::move(links)) { }

HistoryRetry::~HistoryRetry() { m_life.cancel(); }

void HistoryRetry::retry(const HistoryEntry& entry)
{
    if (!entry.hasAudio || !m_store.accountDirectory() || m_retrying.contains(entry.id))
        return;
    const QString path = *m_store.accountDirectory() + QStringLiteral("/audio/") + entry.idString() +
        QStringLiteral(".wav");
    // Marked before run starts: a QCoro task runs at once up to its first suspension, so an
    // unreadable file is settled inside this very call.
    m_retrying.insert(entry.id);
    m_failed.remove(entry.id);
    Q_EMIT stateChanged(entry.id);
    m_tasks.add(run(entry, path, m_life));
}

QCoro::Task<void> HistoryRetry::run(HistoryEntry entry, QString path, CancelToken life)
{
    Result<QByteArray, Files::Error> wav = Files::readAll(path);
    if (!wav) {
        settle(entry.id, true);
        co_return;
    }
    const bool keepAudio = m_links.keepAudio ? m_links.keepAudio() : true;
    std::optional<ServiceResult<HistoryStore::Transcript>> answer;
    try {
        answer.emplace(co_await m_links.transcribe(std::move(*wav), entry.appId, life.child()));
    } catch (const Cancelled&) {
        co_return;
    }
    if (life.isCancelled())
        co_return;
    if (!*answer) {
        settle(entry.id, true);
        co_return;
    }
    const HistoryStore::Transcript& heard = **answer;
    if (heard.text.isEmpty()) {
        // No words: the take stays in the list as one without speech, and so does its
        // recording (by the keep-audio setting).
        m_store.completeNoSpeech(entry.id, keepAudio);
    } else {
        m_store.completeRetry(entry.id, heard, keepAudio);
    }
    // Comes last, so that whoever hears stateChanged already finds the completed entry.
    settle(entry.id, false);
}

void HistoryRetry::settle(const QUuid& id, bool failed)
{
    m_retrying.remove(id);
    if (failed)
        m_failed.insert(id);
    Q_EMIT stateChanged(id);
}

} // namespace vq
