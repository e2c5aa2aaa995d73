#pragma once

#include "core/Clock.h"
#include "core/KeptTasks.h"
#include "core/Pending.h"
#include "core/Task.h"
#include "core/WireValue.h"
#include "service/ClientError.h"

#include <QByteArray>
#include <QImage>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace vq {

class SerialQueue;

// What the full context of a feedback report tells about the application, read on the main
// thread at the moment of sending. The shell fills it from the live models.
struct FeedbackFacts {
    bool accessibility = false;
    QString microphonePermission; // "notDetermined", "granted", "blocked"
    bool signedIn = false;
    QString page; // the main window's tab
    bool habitOpen = false;
    QStringList languages;
    QString formatting;
    bool coaching = false;
    bool progressScores = false;
    bool contextAccuracy = false;
    QString dictationKey; // the dictate shortcuts as the person reads them
    QString microphoneChosen; // "fallback", "favourite", "system_default"
    std::optional<QString> microphoneInUse;
    bool lidClosed = false;
    bool advancedDiagnostics = false;
    bool duckAudio = false;
    bool pointerMic = false;
    QJsonObject netTakes;
    // The newest history entry, whatever its state.
    struct LastTake {
        qsizetype textChars = 0;
        double durationSeconds = 0;
        bool failed = false;
        qint64 createdAtMs = 0; // wall clock
    };
    std::optional<LastTake> lastTake;
};

// The state of the feedback sheet, and the report it sends: what the person wrote, the kind, the
// page they were on, optionally a screenshot of the main window and, unless they turn it off, a
// diagnostic context with an excerpt of the recent log. Main thread.
class FeedbackModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application owns the feedback model.")
    Q_PROPERTY(QString kind READ kindName WRITE setKindName NOTIFY changed)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed)
    Q_PROPERTY(bool includeDiagnostics READ includeDiagnostics WRITE setIncludeDiagnostics NOTIFY changed)
    Q_PROPERTY(bool includeScreenshot READ includeScreenshot WRITE setIncludeScreenshot NOTIFY changed)
    Q_PROPERTY(bool canSend READ canSend NOTIFY changed)
    Q_PROPERTY(QString phase READ phaseName NOTIFY changed)
    Q_PROPERTY(qint64 reportNumber READ reportNumber NOTIFY changed)
    Q_PROPERTY(QString failure READ failure NOTIFY changed)
    Q_PROPERTY(bool hasScreenshot READ hasScreenshot NOTIFY changed)
public:
    enum class Kind {
        bug,
        idea,
        other
    };
    enum class Phase {
        editing,
        sending,
        sent,
        failed
    };

    static constexpr double kLogWindowSeconds = 1800;
    static constexpr qint64 kLogWaitMs = 3'000;
    static constexpr int kPreviewWidth = 240;
    static constexpr int kReportImageWidth = 1600;
    static constexpr int kJpegQuality = 70;

    struct Links {
        std::function<FeedbackFacts()> facts;
        std::function<QCoro::Task<ServiceResult<qint64>>(QByteArray report)> fileReport;
        // An image of the main window when it is open and visible.
        std::function<std::optional<QImage>()> grabMainWindow;
        // The log excerpt of the last `windowSeconds` (runs off the main thread).
        std::function<QString(double windowSeconds)> recentLog;
        std::function<void(const QUrl&)> openUrl;
        QString supportAddress;
        QString installId;
        QString osVersion;
    };

    // Unwired: sending fails as signed out (the shell installs the live model).
    FeedbackModel() : FeedbackModel(Links{}) { }
    // The clock's wall time is when a report is sent, which the last take's age counts to.
    explicit FeedbackModel(Links links, Clock& clock = Clock::shared(), QObject* parent = nullptr);
    ~FeedbackModel() override;

    static FeedbackModel& shared();

    // Resets the model for a new report on page `surface`, starts reading the log and, when the
    // main window shows, encoding its screenshot.
    void prepare(const QString& surface);
    bool canSend() const;
    // Starts sending; the outcome arrives in phase().
    Q_INVOKABLE void send();
    // Opens a new mail with the text and the application's version in the person's mail program.
    Q_INVOKABLE void emailInstead();

    Kind kind() const { return m_kind; }
    void setKind(Kind kind);
    QString kindName() const;
    void setKindName(const QString& name);
    const QString& text() const { return m_text; }
    void setText(const QString& text);
    bool includeDiagnostics() const { return m_includeDiagnostics; }
    void setIncludeDiagnostics(bool on);
    bool includeScreenshot() const { return m_includeScreenshot; }
    void setIncludeScreenshot(bool on);
    Phase phase() const { return m_phase; }
    QString phaseName() const { return phaseName(m_phase); }
    static QString phaseName(Phase phase);
    qint64 reportNumber() const { return m_reportNumber; }
    const QString& failure() const { return m_failure; }
    const QString& surface() const { return m_surface; }
    bool hasScreenshot() const { return !m_preview.isNull(); }
    const QImage& preview() const { return m_preview; }
    const std::optional<QByteArray>& screenshotJpeg() const { return m_screenshotJpeg; }

    // The context object: "surface", "kind", "app_version", and with `facts` every fact in order.
    static QJsonObject context(const QString& surface, Kind kind, const FeedbackFacts* facts, const QString& installId,
                               const QString& osVersion, qint64 nowMs);
    // The report object as sent.
    static QJsonObject report(const QString& surface, const QJsonObject& context, const QString& trimmedText,
                              const std::optional<QByteArray>& jpeg);
    // The mail link of emailInstead().
    QUrl mailLink() const;
    // `image` scaled to `width` pixels, its height in proportion (whole-number division, at least 1).
    static QImage scaled(const QImage& image, int width);
    // JPEG bytes of `image`, at most 1600 pixels wide.
    static std::optional<QByteArray> jpeg(const QImage& image);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> deliver(QString surface, Kind kind, bool full, QString text, std::optional<QByteArray> jpeg,
                              CancelToken token);
    void setPhase(Phase phase);

    Links m_links;
    Clock& m_clock;
    Kind m_kind = Kind::bug;
    QString m_text;
    bool m_includeDiagnostics = true;
    bool m_includeScreenshot = false;
    Phase m_phase = Phase::editing;
    qint64 m_reportNumber = 0;
    QString m_failure;
    QImage m_preview;
    std::optional<QByteArray> m_screenshotJpeg;
    std::optional<Pending<QString>> m_logRead;
    qint64 m_generation = 0;
    QString m_surface = QStringLiteral("app_shell");

    // Work handed back from other threads lands here while the model lives.
    struct Inbox;
    std::shared_ptr<Inbox> m_inbox;
    CancelToken m_lifetime;
    KeptTasks m_tasks;
    // The threads reading the log and encoding the screenshot: made at the first preparation,
    // and ended (their work finished) before anything else of the model goes.
    // The recent log, read on the log thread.
    Pending<QString> readLog();
    static SerialQueue& worker(std::unique_ptr<SerialQueue>& queue, const QString& label);
    std::unique_ptr<SerialQueue> m_logReader;
    std::unique_ptr<SerialQueue> m_imageEncoder;
};

template <>
struct WireTable<FeedbackModel::Kind> {
    static constexpr const char* name = "feedback kind";
    static constexpr WireRow<FeedbackModel::Kind> rows[] = {
        {FeedbackModel::Kind::bug, "bug"}, {FeedbackModel::Kind::idea, "idea"}, {FeedbackModel::Kind::other, "other"}};
};

} // namespace vq
