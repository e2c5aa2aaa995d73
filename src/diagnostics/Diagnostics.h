#pragma once

#include "core/Decoding.h"
#include "core/KeptTasks.h"
#include "core/Logger.h"
#include "core/Task.h"
#include "service/ClientError.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace vq {

// One failed capture attempt: "rung", "error" and, for the engine, "formats".
using AudioStartFailure = QMap<QString, QString>;

// Reports the application's health to the service: a launch report at every start, a report when
// the microphone would not start, and what earlier processes left behind (hang and exception
// breadcrumbs, crash records). Every report is one POST to "api/v1/diagnostics"; none is queued,
// retried or shown to the person: a failed one is logged and lost. Only the files written before
// a process ended outlive a failed send, and each of them is tried once.
class Defaults;
class MicrophoneDevices;

class Diagnostics {
public:
    // What the reporter needs of its neighbours; the shell wires the live ones. A link left empty
    // reads as "nothing known".
    struct Links {
        // Sends one envelope (with the session's token when one is known).
        std::function<QCoro::Task<ServiceResult<void>>(QByteArray body)> post;
        std::function<bool()> accessibilityGranted;
        // "notDetermined", "restricted", "denied" or "authorized".
        std::function<QString()> microphoneStatus;
        // The audio environment; may block, so it runs off the main thread under a time limit.
        std::function<QJsonObject()> audioEnvironment;
        // Where hang and exception breadcrumbs are kept, and where crash records are.
        QString breadcrumbFolder;
        QString crashFolder;
        // The crash record this process itself writes into (never reported by this process).
        std::function<QString()> ownCrashRecord;
        // Where the install id is kept (it must outlive the reporter); none: an id of this
        // reporter's own, kept nowhere.
        Defaults* defaults = nullptr;
    };

    static constexpr qint64 kAudioEnvironmentTimeoutMs = 3'000;
    static constexpr qsizetype kCrashTextLimit = 200'000;

    // Without links: reports are built and dropped (the shell installs the live reporter).
    Diagnostics();
    explicit Diagnostics(Links links);
    virtual ~Diagnostics();

    // Hands over the failed attempts of one capture start, in the order tried, and the attempt
    // that finally worked (none when all failed). Returns at once; never fails. Any thread.
    virtual void reportAudioStartFailure(const QList<AudioStartFailure>& failures,
                                         const std::optional<QString>& recovered);

    // What a launch reports: reportLaunchHealth(), then reportPendingHangs(); the second is not
    // started when the reporter went meanwhile.
    QCoro::Task<void> reportLaunch();
    // The "launch" report: accessibility, microphone permission and the audio environment.
    QCoro::Task<void> reportLaunchHealth();
    // Sends every breadcrumb file ("*.json") of the breadcrumb folder as a report of its "kind"
    // ("hang" when it names none) and deletes it, sent or not; then every crash record left by
    // an earlier process, as a "crash" report.
    QCoro::Task<void> reportPendingHangs();

    // A random UUID kept under "diagnostics.installId", made on first use.
    QString installId();

    // The "crashes" folder under the application's data folder: crash records.
    static QString crashDirectory();
    // The audio environment of a report: "inputs" (names), "defaultInput" (name, "" for none) and
    // "halMs" (how long asking took). May block on the sound server.
    static QJsonObject describeAudio(MicrophoneDevices& microphones);

    // The detail of an "exception" report about a failed microphone start.
    static QString audioStartDetail(const QList<AudioStartFailure>& failures, const std::optional<QString>& recovered,
                                    const QJsonObject& environment);
    // The environment, or {"halTimeout": true} when it did not answer within `timeoutMs`.
    QCoro::Task<QJsonObject> audioEnvironment(qint64 timeoutMs);
    // Sends one report; a failure costs one error line.
    QCoro::Task<void> send(QString kind, QString detail);

    // Waits for the audio-start reports under way (tests).
    int reportsUnderway() const { return int(m_tasks.running()); }

    // Unwired (reports are dropped) but keeping its install id in the shared preferences,
    // unless the shell or a test installed another.
    static Diagnostics& shared();

private:
    QCoro::Task<void> sendAudioStart(QList<AudioStartFailure> failures, std::optional<QString> recovered);
    QCoro::Task<void> reportCrashRecords();

    Links m_links;
    QString m_ownInstallId; // without a preferences store
    Logger m_log{QStringLiteral("Diagnostics")};
    // Made on the constructing (main) thread: reports asked for elsewhere start there, and a
    // request still on its way when the reporter goes is dropped with it.
    std::unique_ptr<QObject> m_home;
    // Cancelled when the reporter goes: a report still under way stops at its next step.
    CancelToken m_lifetime;
    KeptTasks m_tasks;
};

} // namespace vq
