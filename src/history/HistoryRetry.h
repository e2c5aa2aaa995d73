#pragma once

#include "core/KeptTasks.h"
#include "core/Task.h"
#include "delivery/Transcription.h"
#include "history/HistoryEntry.h"
#include "service/ClientError.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QUuid>

#include <functional>

namespace vq {

class HistoryStore;

// Sends the recording of a failed take again from the history list and completes its entry.
// It outlives the rows: a retry whose row left the screen still completes its entry, and a row
// made again for the entry finds the retry in flight.
class HistoryRetry : public QObject {
    Q_OBJECT
public:
    // What a retry reads from the settings at the moment it starts.
    struct Options {
        FormattingLevel format = FormattingLevel::off;
        bool translate = false;
        bool keepAudio = true;
        WritingStyles styles;
        QMap<QString, StyleCategory> styleApps;
        QStringList languages;
    };
    struct Links {
        std::function<QCoro::Task<ServiceResult<Transcription>>(TranscriptionRequest, CancelToken)> transcribe;
        std::function<Options()> options;
        // The request's metadata for a take dictated into the application with this id.
        std::function<DictationMeta(const std::optional<QString>& appId)> meta;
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
