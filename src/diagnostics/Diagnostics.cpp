/*
 * Gathers diagnostic reports and passes them to the post link: the state at launch, audio start
 * failures, and the breadcrumbs and crash records found on disk. Each report ends in send(), which
 * wraps it in an envelope carrying the install id. The destructor may run while a coroutine is
 * suspended, so those that need members after a wait copy the lifetime token first and check that
 * copy on resuming.
 */
#include "diagnostics/Diagnostics.h"

#include "core/Clock.h"
#include "core/Defaults.h"
#include "core/Encoding.h"
#include "core/Files.h"
#include "core/Paths.h"
#include "core/Pending.h"
#include "core/Shared.h"
#include "diagnostics/CrashRecorder.h"
#include "diagnostics/ReportEnvelope.h"
#include "platform/MicrophoneDevices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUuid>

#include <thread>

namespace vq {

Diagnostics::Diagnostics() : Diagnostics(Links{}) { }

// Without an application object m_home stays on the constructing thread, and queued reports then
// run on that thread's event loop.
Diagnostics::Diagnostics(Links links) : m_links(std::move(links)), m_home(std::make_unique<QObject>())
{
    // Reports asked for on other threads start on the application's thread, wherever this was made.
    if (QCoreApplication* app = QCoreApplication::instance())
        m_home->moveToThread(app->thread());
}

// Suspended coroutines see this through their own copies of the token and stop before they touch a
// member.
Diagnostics::~Diagnostics() { m_lifetime.cancel(); }

Diagnostics& Diagnostics::shared() { return Shared<Diagnostics>::get(); }

// Created on first use. With a defaults link the id is stored there under the key; without one it
// lasts only as long as this object. An empty stored string counts as missing and is replaced.
QString Diagnostics::installId()
{
    const QString key = QStringLiteral("diagnostics.installId");
    if (m_links.defaults) {
        if (const auto stored = m_links.defaults->string(key); stored && !stored->isEmpty())
            return *stored;
    } else if (!m_ownInstallId.isEmpty()) {
        return m_ownInstallId;
    }
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    if (m_links.defaults)
        m_links.defaults->set(key, id);
    else
        m_ownInstallId = id;
    return id;
}

QString Diagnostics::crashDirectory() { return Paths::dataDir() + QStringLiteral("/crashes"); }

QJsonObject Diagnostics::describeAudio(MicrophoneDevices& microphones)
{
    const qint64 started = Clock::shared().monotonicMs();
    QStringList inputs;
    for (const MicrophoneInfo& input : microphones.inputs())
        inputs.append(input.name);
    const std::optional<MicrophoneInfo> chosen = microphones.defaultInput();
    Json::ObjectWriter audio;
    audio.required("inputs", inputs).required("defaultInput", chosen ? chosen->name : QString());
    // Read after both queries, so the time covers the list of inputs and the default input
    // together.
    audio.required("halMs", Clock::shared().monotonicMs() - started);
    return audio.finish();
}

// Does nothing without a post link. A failed post is logged and not repeated. The arguments are
// taken by value because the coroutine has to own them across the wait.
QCoro::Task<void> Diagnostics::send(QString kind, QString detail)
{
    if (!m_links.post)
        co_return;
    const QByteArray body = ReportEnvelope::current(installId()).body(kind, detail);
    // Copied before the wait: afterwards m_lifetime itself may be gone, and m_log with it.
    const CancelToken lifetime = m_lifetime;
    const ServiceResult<void> sent = co_await m_links.post(body);
    if (!sent && !lifetime.isCancelled())
        m_log.error(kind, " report failed: ", sent.error().description());
}

// A missing link gives the same "halTimeout" object as a late answer, so callers always have
// something to put under "audio".
QCoro::Task<QJsonObject> Diagnostics::audioEnvironment(qint64 timeoutMs)
{
    const QJsonObject timedOut = Json::ObjectWriter().required("halTimeout", true).finish();
    if (!m_links.audioEnvironment)
        co_return timedOut;
    // The query runs on a thread of its own and is never cancelled: a late answer is dropped.
    // Pending resumes its waiter on the waiter's own thread, whichever thread sets it.
    Pending<QJsonObject> answer;
    // The thread holds copies of the query and of the answer and nothing of this object, so it may
    // outlast both the wait and the reporter.
    std::thread([query = m_links.audioEnvironment, answer] { answer.set(query()); }).detach();
    const std::optional<QJsonObject> environment = co_await answer.wait(timeoutMs, m_lifetime);
    co_return environment.value_or(timedOut);
}

QCoro::Task<void> Diagnostics::reportLaunch()
{
    const CancelToken lifetime = m_lifetime;
    co_await reportLaunchHealth();
    // reportPendingHangs() reads m_links at once, so it must not start after the destructor has
    // run.
    if (lifetime.isCancelled())
        co_return;
    co_await reportPendingHangs();
}

QCoro::Task<void> Diagnostics::reportLaunchHealth()
{
    const CancelToken lifetime = m_lifetime;
    // A missing link counts as not granted.
    const bool granted = m_links.accessibilityGranted && m_links.accessibilityGranted();
    QString microphone = m_links.microphoneStatus ? m_links.microphoneStatus() : QString();
    static const QStringList known{QStringLiteral("notDetermined"), QStringLiteral("restricted"),
                                   QStringLiteral("denied"), QStringLiteral("authorized")};
    // Only the four known words go out as they are; any other answer, and the empty string of a
    // missing link, becomes "unknown".
    if (!known.contains(microphone))
        microphone = QStringLiteral("unknown");
    const QJsonObject environment = co_await audioEnvironment(kAudioEnvironmentTimeoutMs);
    // The check has to come before send(), which reads members from its first line.
    if (lifetime.isCancelled())
        co_return;
    Json::ObjectWriter detail;
    detail.required("accessibilityGranted", granted).required("microphoneStatus", microphone);
    detail.required("audio", environment);
    const QString launch = DiagnosticText::compact(detail.finish());
    co_await send(QStringLiteral("launch"), launch);
}

QString Diagnostics::audioStartDetail(const QList<AudioStartFailure>& failures, const std::optional<QString>& recovered,
                                      const QJsonObject& environment)
{
    Json::ObjectWriter detail;
    detail.required("caught", true).required("context", QStringLiteral("audio-start"));
    detail.required("failures", failures).required("audio", environment).optional("recovered", recovered);
    // Applied to the finished JSON text, so it covers the failures and the device names alike.
    return DiagnosticText::withoutHome(DiagnosticText::compact(detail.finish()));
}

// The lambda copies both arguments because it runs after this call has returned. m_home is its
// context object, which decides the thread and lets Qt discard the call once m_home is destroyed.
void Diagnostics::reportAudioStartFailure(const QList<AudioStartFailure>& failures,
                                          const std::optional<QString>& recovered)
{
    // Started on the main thread, whichever thread asks; dropped when the reporter is gone first.
    QMetaObject::invokeMethod(
        m_home.get(), [this, failures, recovered] { m_tasks.add(sendAudioStart(failures, recovered)); },
        Qt::QueuedConnection);
}

// Takes its arguments by value: the lambda that starts it, and the copies held there, can be gone
// before the wait ends.
QCoro::Task<void> Diagnostics::sendAudioStart(QList<AudioStartFailure> failures, std::optional<QString> recovered)
{
    const CancelToken lifetime = m_lifetime;
    const QJsonObject environment = co_await audioEnvironment(kAudioEnvironmentTimeoutMs);
    if (lifetime.isCancelled())
        co_return;
    // Uncaught exceptions are sent under the same kind; "caught" in the detail tells the two
    // apart.
    co_await send(QStringLiteral("exception"), audioStartDetail(failures, recovered, environment));
}

QCoro::Task<void> Diagnostics::reportPendingHangs()
{
    const QDir folder(m_links.breadcrumbFolder);
    if (!m_links.breadcrumbFolder.isEmpty() && folder.exists()) {
        // Listed once, in name order: a breadcrumb written while a send is awaited is left for a
        // later call.
        const QStringList names = folder.entryList(QDir::Files | QDir::Hidden, QDir::Name);
        for (const QString& name : names) {
            if (QFileInfo(name).suffix() != QLatin1String("json"))
                continue; // not ours to send or delete
            const QString path = folder.filePath(name);
            const QByteArray bytes = Files::readAll(path).valueOr(QByteArray());
            const QString text = QString::fromUtf8(bytes);
            // A file that could not be read also arrives here as an empty text, and is removed
            // without a report.
            if (text.isEmpty()) {
                QFile::remove(path);
                continue;
            }
            // The kind for text that is not a JSON object or has no string under "kind". A
            // breadcrumb from CrashRecorder names its own, "exception".
            QString kind = QStringLiteral("hang");
            if (const QJsonDocument json = QJsonDocument::fromJson(bytes); json.isObject()) {
                if (const QJsonValue named = json.object().value(QStringLiteral("kind")); named.isString())
                    kind = named.toString();
            }
            const CancelToken lifetime = m_lifetime;
            co_await send(kind, text);
            // Tried once: a breadcrumb never comes back, whatever became of the send.
            QFile::remove(path);
            // Removing the file needs only locals, so it can precede this check; another round
            // would read m_lifetime, and the crash records need m_links.
            if (lifetime.isCancelled())
                co_return;
        }
    }
    // Reached without a breadcrumb folder too: the two folders are independent of each other.
    co_await reportCrashRecords();
}

QCoro::Task<void> Diagnostics::reportCrashRecords()
{
    const QDir folder(m_links.crashFolder);
    if (m_links.crashFolder.isEmpty() || !folder.exists())
        co_return;
    const QString own = m_links.ownCrashRecord ? m_links.ownCrashRecord() : QString();
    const QStringList names = folder.entryList({QStringLiteral("crash-*.record")}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        const QString path = folder.filePath(name);
        // This process still has its own record open for a crash to come; removing it would lose
        // that crash for the next launch. Absolute paths make a relative and a full spelling of
        // the same file compare equal.
        if (!own.isEmpty() && QFileInfo(path).absoluteFilePath() == QFileInfo(own).absoluteFilePath())
            continue;
        // An empty record is a process that ended without crashing.
        if (const auto record = CrashRecorder::parse(Files::readAll(path).valueOr(QByteArray()))) {
            // The home folder is replaced before the cut, since a cut through the middle of its
            // path would leave a piece that no longer matches. After the cut the text may end in
            // the middle of the JSON.
            const QString text = DiagnosticText::firstCharacters(
                DiagnosticText::withoutHome(DiagnosticText::compact(CrashRecorder::detail(*record))), kCrashTextLimit);
            const CancelToken lifetime = m_lifetime;
            co_await send(QStringLiteral("crash"), text);
            if (lifetime.isCancelled()) {
                // Returning here skips the removal below, so the record is removed first and is
                // not sent again at the next launch.
                QFile::remove(path);
                co_return;
            }
        }
        // Also reached by records without a signal line, which are removed unsent.
        QFile::remove(path);
    }
}

} // namespace vq
