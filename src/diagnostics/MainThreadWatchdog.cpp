/*
 * Decides from the age of the last main-thread stamp whether the main thread hangs, and handles a
 * hang on a thread of its own. Stamps come in through beat() or loopWaits(), and run() calls
 * pass() about once a second to measure the silence since the latest. A long silence collects
 * samples, and a longer one goes to trip(), which ends in survive() or in the abort link. The
 * stamp, the flags and the notes are shared under m_lock, while the samples belong to the watching
 * alone.
 */
#include "diagnostics/MainThreadWatchdog.h"

#include "core/Encoding.h"
#include "core/Files.h"
#include "core/Paths.h"
#include "core/Shared.h"

#include <QFile>
#include <QJsonDocument>

#include <cmath>
#include <pthread.h>

namespace vq {

namespace {

// Scales, rounds and scales back: 12.34 with one decimal becomes 123.4, then 123, then 12.3.
double rounded(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale; // halves away from zero
}

} // namespace

MainThreadWatchdog::MainThreadWatchdog() : MainThreadWatchdog(Links{}) { }

MainThreadWatchdog::MainThreadWatchdog(Links links, Clock& clock) : m_links(std::move(links)), m_clock(clock)
{
    // Without a first stamp, silence would be counted from zero uptime and the first pass could
    // trip at once.
    m_lastBeat = m_clock.uptimeSeconds();
}

MainThreadWatchdog::~MainThreadWatchdog()
{
    {
        // The flag changes under the lock so that run() cannot test it, miss the notification and
        // then sleep on. The lock is released before the join, because run() needs it to leave.
        std::lock_guard lock(m_lock);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

MainThreadWatchdog& MainThreadWatchdog::shared() { return Shared<MainThreadWatchdog>::get(); }

QString MainThreadWatchdog::breadcrumbDirectory() { return Paths::dataDir() + QStringLiteral("/hangs"); }

void MainThreadWatchdog::start(const QString& installId)
{
    {
        std::lock_guard lock(m_lock);
        if (m_started)
            return;
        m_started = true;
        m_lastBeat = m_clock.uptimeSeconds();
    }
    // Must be filled before the thread is created: the watching reads it without the lock.
    m_report = ReportEnvelope::current(installId);
    // The callbacks hold only a weak reference to m_alive, so one that runs after the watchdog is
    // destroyed finds it expired and does not touch `this`.
    const bool followed = m_links.followLoop &&
        m_links.followLoop([this, alive = std::weak_ptr<int>(m_alive)](bool waits) {
            if (alive.lock())
                loopWaits(waits);
        });
    if (!followed && m_links.startHeartbeat)
        m_links.startHeartbeat([this, alive = std::weak_ptr<int>(m_alive)] {
            if (alive.lock())
                beat();
        });
    // With neither a followed loop nor a heartbeat nothing would renew the stamp, and a healthy
    // process would trip, so no thread starts then.
    if (m_links.ownThread && (followed || m_links.startHeartbeat))
        m_thread = std::thread(&MainThreadWatchdog::run, this);
    m_log.info("Watchdog armed (", QString::number(m_links.tripAfterSeconds, 'f', 1), "s)");
}

void MainThreadWatchdog::note(const QString& key, const QString& value)
{
    std::lock_guard lock(m_lock);
    m_context.insert(key, value);
}

QHash<QString, QString> MainThreadWatchdog::context() const
{
    std::lock_guard lock(m_lock);
    return m_context;
}

void MainThreadWatchdog::beat()
{
    const double now = m_clock.uptimeSeconds();
    std::lock_guard lock(m_lock);
    m_lastBeat = now;
}

void MainThreadWatchdog::loopWaits(bool waits)
{
    const double now = m_clock.uptimeSeconds();
    std::lock_guard lock(m_lock);
    m_lastBeat = now;
    m_loopWaits = waits;
    // The watching sleeps while the loop waits, and watches again from the first event handled.
    if (!waits && m_parked) {
        m_parked = false;
        m_wake.notify_all();
    }
}

bool MainThreadWatchdog::answeredSince(double since) const
{
    std::lock_guard lock(m_lock);
    // `since` is the stamp the pass started from, so only a strictly later one is an answer. A
    // waiting loop counts too, as it is ready for events.
    return m_lastBeat > since || m_loopWaits;
}

void MainThreadWatchdog::run()
{
    pthread_setname_np(pthread_self(), "watchdog");
    for (;;) {
        {
            std::unique_lock lock(m_lock);
            // True only when stopping; a plain timeout gives false and leads on to the next pass.
            if (m_wake.wait_for(lock, std::chrono::seconds(1), [this] { return m_stopping; }))
                return;
        }
        pass();
        // A loop that waits for events cannot hang: nothing to watch until it handles one, so a
        // process at rest does not wake this thread every second.
        std::unique_lock lock(m_lock);
        if (m_loopWaits) {
            // Set under the same lock that read m_loopWaits, so a loopWaits(false) comes either
            // before this test or after the wait has begun, and its wake-up is not lost.
            m_parked = true;
            m_wake.wait(lock, [this] { return m_stopping || !m_parked; });
            if (m_stopping)
                return;
        }
    }
}

void MainThreadWatchdog::pass()
{
    double beatAt = 0;
    bool waits = false;
    {
        // Both values are copied under one lock so that they describe the same moment. It is
        // released before the sampling and the trip, which lock again themselves.
        std::lock_guard lock(m_lock);
        beatAt = m_lastBeat;
        waits = m_loopWaits;
    }
    const double silence = waits ? 0 : m_clock.uptimeSeconds() - beatAt;
    // With the default limits, a silence of 9.9 s clears the samples, 10.0 s takes one, and only
    // more than 15 s trips. Clearing keeps an earlier stall out of the next report.
    if (silence < m_links.sampleAfterSeconds) {
        m_samples = QJsonArray();
        m_lastCpu.reset();
        return;
    }
    // Sampled before the trip test, so the report also holds the stack of the pass that trips.
    takeSample(silence);
    if (silence > m_links.tripAfterSeconds) {
        trip(silence, beatAt, context());
        // Back from a trip: the main thread answered. The next episode starts afresh.
        m_samples = QJsonArray();
        m_lastCpu.reset();
    }
}

void MainThreadWatchdog::takeSample(double silence)
{
    // Read before the stack: the run state is the thread's own, not the sampling's.
    const std::optional<ThreadInfo> info = m_links.threadInfo ? m_links.threadInfo() : std::nullopt;
    const QStringList frames = m_links.sampleStack ? m_links.sampleStack() : QStringList();
    Json::ObjectWriter sample;
    sample.required("silence", rounded(silence, 1)).required("frames", frames);
    if (info) {
        // The first sample of an episode has no difference. CPU times of 4.210 and then 5.205 give
        // 0.995, a busy thread; a difference near 0 means a blocked one. When a reading fails,
        // m_lastCpu stays, so the next difference spans the gap.
        if (m_lastCpu)
            sample.required("cpuSinceLast", rounded(info->cpu - *m_lastCpu, 3));
        sample.required("runState", info->runState);
        m_lastCpu = info->cpu;
    }
    m_samples.append(sample.finish());
    // The oldest go first, so a long episode keeps its latest stacks.
    while (m_samples.size() > kMaxSamples)
        m_samples.removeFirst();
}

QString MainThreadWatchdog::hangDetail(int secondsUnresponsive, const QString& trippedAt, const QString& outcome,
                                       const QHash<QString, QString>& held, const QJsonArray& samples)
{
    Json::ObjectWriter detail;
    detail.required("secondsUnresponsive", secondsUnresponsive).required("trippedAt", trippedAt);
    detail.required("outcome", outcome);
    // Notes and samples are left out when empty, rather than written as empty values.
    if (!held.isEmpty()) {
        Json::ObjectWriter notes;
        for (auto it = held.begin(); it != held.end(); ++it)
            notes.required(it.key(), it.value());
        detail.required("held", notes.finish());
    }
    if (!samples.isEmpty())
        detail.required("samples", samples);
    return DiagnosticText::compact(detail.finish());
}

// Runs the steps from most to least urgent and asks answeredSince() after each slow one, so that a
// main thread that comes back, even late, keeps the process alive. `since` stays the stamp seen by
// the pass throughout.
void MainThreadWatchdog::trip(double after, double since, const QHash<QString, QString>& held)
{
    const int seconds = int(after);
    m_log.fault("Main thread unresponsive for ", seconds,
                "s — aborting, unless it answers first, so the event tap and panels are released");
    // The keys first: everything below may take seconds, and the person's keyboard must not wait.
    if (m_links.releaseInput)
        m_links.releaseInput();
    const qint64 wallMs = m_clock.wallMs();
    const QString trippedAt = DiagnosticText::isoSeconds(wallMs);
    // Seconds and time are fixed once, so the "aborted" and "recovered" texts describe the same
    // hang and differ only in outcome.
    const auto detail = [&](const QString& outcome) {
        return hangDetail(seconds, trippedAt, outcome, held, m_samples);
    };

    const QString folder = m_links.breadcrumbFolder;
    const QString file = folder + QStringLiteral("/hang-") + QString::number(wallMs / 1000) + QStringLiteral(".json");
    const QString aborted = detail(QStringLiteral("aborted"));
    // Written before the send, and already as "aborted", so that a record stays on disk if the
    // process ends during the steps below.
    if (!folder.isEmpty()) {
        Files::makePrivateDir(folder);
        (void)Files::writeAtomically(file, aborted.toUtf8());
    }
    if (answeredSince(since))
        return survive(file, detail(QStringLiteral("recovered")));
    // The file goes only once the report was taken; otherwise it remains as the sole record.
    if (send(aborted))
        QFile::remove(file);
    if (answeredSince(since))
        return survive(file, detail(QStringLiteral("recovered")));
    if (m_links.restoreVolume)
        m_links.restoreVolume(kRestoreVolumeSeconds);
    if (answeredSince(since))
        return survive(file, detail(QStringLiteral("recovered")));
    if (m_links.abortProcess)
        m_links.abortProcess();
}

// Rewrites the breadcrumb under the same name, so "recovered" replaces "aborted" on disk. The
// report is sent even if the "aborted" one already went out, which corrects it.
void MainThreadWatchdog::survive(const QString& file, const QString& report)
{
    m_log.fault("Main thread answered again; not aborting");
    if (!m_links.breadcrumbFolder.isEmpty())
        (void)Files::writeAtomically(file, report.toUtf8());
    if (send(report))
        QFile::remove(file);
    if (m_links.resumeInput)
        m_links.resumeInput();
}

bool MainThreadWatchdog::send(const QString& detail)
{
    // Unwired counts as not sent, so the callers keep the breadcrumb.
    if (!m_links.send)
        return false;
    return m_links.send(m_report.body(QStringLiteral("hang"), detail));
}

} // namespace vq
