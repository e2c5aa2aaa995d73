#pragma once

// PLACEHOLDER. Only the context map of the main-thread watchdog exists yet: the short state notes
// that other components leave for a hang report. The heartbeat, the sampling of the main thread,
// the trip and the hang report are not built; start() only remembers the install identifier.

#include <QHash>
#include <QString>

#include <mutex>

namespace vq {

class MainThreadWatchdog {
public:
    static MainThreadWatchdog& shared();

    // Arms the watchdog once, for the given install; later calls do nothing. Main thread.
    void start(const QString& installId);

    // Sets the note under `key`, replacing an earlier one; notes are never removed. Any thread.
    void note(const QString& key, const QString& value);
    // A copy of every note, taken under the lock.
    QHash<QString, QString> context() const;

private:
    mutable std::mutex m_lock;
    QHash<QString, QString> m_context;
    QString m_installId; // empty until started
};

} // namespace vq
