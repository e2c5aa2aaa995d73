#pragma once

#include "core/KeptTasks.h"
#include "core/Task.h"
#include "history/HistoryEntry.h"
#include "history/HistoryStore.h"
#include "service/ClientError.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QUuid>

#include <functional>

namespace vq {

// Sends the recording of a failed take again from the history list and completes its entry.
// It outlives the rows: a retry whose row left the screen still completes its entry, and a row
// made again for the entry finds the retry in flight.
class HistoryRetry : public QObject {
    Q_OBJECT
public:
    struct Links {
        // Transcribes the recording of a take dictated into the application with this id (none
        // when it is not known): the transcript as the history keeps it, an empty text when
        // nothing was said.
        std::function<QCoro::Task<ServiceResult<HistoryStore::Transcript>>(QByteArray wav, std::optional<QString> appId,
                                                                           CancelToken)>
            transcribe;
        // The keep-audio setting at the moment a retry starts.
        std::function<bool()> keepAudio;
    };

    HistoryRetry(HistoryStore& store, Links links);
    ~HistoryRetry() override;

    // Starts a retry of the entry: nothing without a recording or an account folder, or while
    // one of this entry is in flight.
    void retry(const HistoryEntry& entry);

    bool isRetrying(const QUuid& id) const { return m_retrying.contains(id); }
    // The entry's last retry failed (until the next one starts).
    bool hasFailed(const QUuid& id) const { return m_failed.contains(id); }

Q_SIGNALS:
    void stateChanged(const QUuid& id);

private:
    QCoro::Task<void> run(HistoryEntry entry, QString path, CancelToken life);
    void settle(const QUuid& id, bool failed);

    HistoryStore& m_store;
    Links m_links;
    QSet<QUuid> m_retrying;
    QSet<QUuid> m_failed;
    CancelToken m_life;
    KeptTasks m_tasks;
};

} // namespace vq
