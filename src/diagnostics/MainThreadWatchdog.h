#pragma once

#include "core/Clock.h"
#include "core/Logger.h"
#include "diagnostics/ReportEnvelope.h"

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace vq {

// Watches the main thread from a thread of its own. The main thread's event loop tells each time
// it goes to wait for events and each time it handles one (where the loop cannot be followed, the
// main thread stamps a heartbeat every second instead); a loop that waits is never silent, and
// the watching's thread sleeps until it handles an event, so a process at rest is not woken for
// the watching. After 10 s of silence the watchdog samples the
// main thread's stack once a second, and past 15 s it trips: it lets go of the keyboard and mouse
// grabs (a frozen main thread must not keep the person's keys), writes a hang breadcrumb, tries to
// send a hang report, puts a lowered output volume back and ends the process, unless the main
// thread answers meanwhile, in which case the hang is reported as recovered, the grabs come back
// and watching goes on.
//
// Other components leave short state notes with note(); they travel with the hang report.
class MainThreadWatchdog {
public:
    static constexpr double kSampleAfterSeconds = 10.0;
    static constexpr double kTripAfterSeconds = 15.0;
    static constexpr int kMaxSamples = 8;
    static constexpr double kRestoreVolumeSeconds = 1.0;

    // The main thread's CPU time so far and its run state (1 running, 2 stopped, 3 waiting,
    // 4 uninterruptible, 5 halted).
    struct ThreadInfo {
        double cpu = 0;
        int runState = 0;
    };

    // What the watchdog uses of the rest of the process; the shell wires the live ones. Every
    // link is called on the watchdog's thread and must not wait for the main thread.
    struct Links {
        std::function<std::optional<ThreadInfo>()> threadInfo;
        // The main thread's stack now, innermost first, each frame described; empty when it
        // cannot be read.
        std::function<QStringList()> sampleStack;
        // Posts one report body; true when the service took it. Bounded (a few seconds).
        std::function<bool(const QByteArray& body)> send;
        // Lets go of every keyboard and mouse grab, and takes them again once the main thread is
        // back.
        std::function<void()> releaseInput;
        std::function<void()> resumeInput;
        // Puts a ducked output volume back, waiting at most the given seconds.
        std::function<void(double seconds)> restoreVolume;
        // Ends the process at once (abort).
        std::function<void()> abortProcess;
        // Follows the main thread's event loop: `waits(true)` as it goes to wait for events,
        // `waits(false)` each time it handles one, on the main thread. False when the loop cannot be
        // followed.
        std::function<bool(std::function<void(bool waits)> waits)> followLoop;
        // Starts the 1 s heartbeat on the main thread; it calls `beat` each time. Only where the
        // loop is not followed.
        std::function<void(std::function<void()> beat)> startHeartbeat;
        // Where hang breadcrumbs go.
        QString breadcrumbFolder;
        // Run the watching on a thread of the watchdog's own (tests drive pass() instead).
        bool ownThread = true;
        // Seconds of silence before sampling starts and before the trip; only test processes
        // shorten them.
        double sampleAfterSeconds = kSampleAfterSeconds;
        double tripAfterSeconds = kTripAfterSeconds;
    };

    // Unwired: start() only arms the context (the shell wires the live watchdog first).
    MainThreadWatchdog();
    explicit MainThreadWatchdog(Links links, Clock& clock = Clock::shared());
    ~MainThreadWatchdog();
    MainThreadWatchdog(const MainThreadWatchdog&) = delete;
    MainThreadWatchdog& operator=(const MainThreadWatchdog&) = delete;

    static MainThreadWatchdog& shared();

    // Arms the watchdog once, for the given install; later calls do nothing. Main thread.
    void start(const QString& installId);

    // Sets the note under `key`, replacing an earlier one; notes are never removed. Any thread.
    void note(const QString& key, const QString& value);
    // A copy of every note, taken under the lock.
    QHash<QString, QString> context() const;

    // The heartbeat (main thread).
    void beat();
    // The main thread's event loop goes to wait for events, or handles one (main thread): both
    // count as an answer, and no silence is counted while it waits.
    void loopWaits(bool waits);
    // One pass of the watching (the watchdog's thread, once a second).
    void pass();

    // The "hangs" folder under the application's data folder: hang and exception breadcrumbs.
    static QString breadcrumbDirectory();
    // The hang object as the breadcrumb and the report carry it.
    static QString hangDetail(int secondsUnresponsive, const QString& trippedAt, const QString& outcome,
                              const QHash<QString, QString>& held, const QJsonArray& samples);

private:
    void run();
    void takeSample(double silence);
    void trip(double after, double since, const QHash<QString, QString>& held);
    void survive(const QString& file, const QString& report);
    bool send(const QString& detail);
    bool answeredSince(double since) const;

    Links m_links;
    Clock& m_clock;
    Logger m_log{QStringLiteral("Watchdog")};

    mutable std::mutex m_lock; // guards the six fields below
    double m_lastBeat = 0;
    bool m_loopWaits = false;
    // The watching's thread sleeps until the loop handles an event.
    bool m_parked = false;
    bool m_started = false;
    bool m_stopping = false;
    QHash<QString, QString> m_context;

    // Written by start() before the thread starts; read by the watching alone afterwards.
    ReportEnvelope m_report;
    // The watching's own state.
    QJsonArray m_samples;
    std::optional<double> m_lastCpu;

    // Main thread: a heartbeat still queued when the watchdog goes finds this gone.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    std::condition_variable m_wake;
    std::thread m_thread;
};

} // namespace vq
