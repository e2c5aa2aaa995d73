/*
 * Holds one feedback report from an empty form to the service's answer. Preparing resets the form
 * and starts two background jobs, the log excerpt and the screenshot JPEG; sending takes a
 * snapshot of the fields, waits briefly for the log, builds the JSON and moves the phase to sent
 * or failed. Screenshot results return through an inbox that shares a lock with the destructor,
 * and a generation number discards those of an earlier preparation. After a wait, the sending
 * coroutine checks its cancel token before it touches the model again.
 */
#include "diagnostics/FeedbackModel.h"

#include "core/Encoding.h"
#include "core/SerialQueue.h"
#include "core/Shared.h"
#include "service/Env.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>

#include <cmath>
#include <mutex>

namespace vq {

// Posts work from another thread to the model's thread, and drops it once the model is gone.
struct FeedbackModel::Inbox {
    std::mutex mutex;
    QObject* target = nullptr;

    // The lock is held while queuing, so the destructor cannot clear the target between the check
    // and the call. Work queued but not yet run is discarded by Qt when the target object is
    // destroyed.
    void post(std::function<void()> work)
    {
        std::lock_guard lock(mutex);
        if (target)
            QMetaObject::invokeMethod(target, std::move(work), Qt::QueuedConnection);
    }
};

FeedbackModel::FeedbackModel(Links links, Clock& clock, QObject* parent)
    : QObject(parent), m_links(std::move(links)), m_clock(clock), m_inbox(std::make_shared<Inbox>())
{
    m_inbox->target = this;
}

FeedbackModel::~FeedbackModel()
{
    {
        // Waits out a post already in progress; after this block no worker can queue anything more
        // for the model.
        std::lock_guard lock(m_inbox->mutex);
        m_inbox->target = nullptr;
    }
    // deliver() holds a copy of this token and tests it after each wait, before it uses a member.
    m_lifetime.cancel();
}

FeedbackModel& FeedbackModel::shared() { return Shared<FeedbackModel>::get(); }

QString FeedbackModel::kindName() const { return toWire(m_kind); }

// A name that matches no kind leaves the current one in place and emits nothing.
void FeedbackModel::setKindName(const QString& name)
{
    if (const auto kind = fromWire<Kind>(name))
        setKind(*kind);
}

void FeedbackModel::setKind(Kind kind)
{
    m_kind = kind;
    Q_EMIT changed();
}

void FeedbackModel::setText(const QString& text)
{
    m_text = text;
    Q_EMIT changed();
}

void FeedbackModel::setIncludeDiagnostics(bool on)
{
    m_includeDiagnostics = on;
    Q_EMIT changed();
}

void FeedbackModel::setIncludeScreenshot(bool on)
{
    m_includeScreenshot = on;
    Q_EMIT changed();
}

void FeedbackModel::setPhase(Phase phase)
{
    m_phase = phase;
    Q_EMIT changed();
}

QString FeedbackModel::phaseName(Phase phase)
{
    switch (phase) {
    case Phase::editing: return QStringLiteral("editing");
    case Phase::sending: return QStringLiteral("sending");
    case Phase::sent: return QStringLiteral("sent");
    case Phase::failed: return QStringLiteral("failed");
    }
    return {};
}

// Text of blanks alone does not count. A failed report may be sent again, since the sending phase
// is the only one that blocks.
bool FeedbackModel::canSend() const { return !m_text.trimmed().isEmpty() && m_phase != Phase::sending; }

void FeedbackModel::prepare(const QString& surface)
{
    m_surface = surface;
    m_kind = Kind::bug;
    m_text.clear();
    m_includeDiagnostics = true;
    m_includeScreenshot = false;
    m_phase = Phase::editing;
    m_preview = QImage();
    m_screenshotJpeg.reset();
    Q_EMIT changed();
    // Counted up even when no window is grabbed, so an image still being encoded for the previous
    // preparation is rejected on arrival: it carries 1 while the model is at 2.
    const qint64 generation = ++m_generation;

    // The log is read from now on, so that it is usually ready when the person sends. A reading
    // left from an earlier preparation runs on and is not used.
    m_logRead = readLog();

    const std::optional<QImage> window = m_links.grabMainWindow ? m_links.grabMainWindow() : std::nullopt;
    if (!window || window->isNull())
        return;
    // Encoding and scaling run on the worker with its own copy of the image; only the finished
    // results cross back.
    worker(m_imageEncoder, QStringLiteral("com.voxquill.feedback-shot"))
        .async([image = *window, inbox = m_inbox, generation, this] {
            std::optional<QByteArray> bytes = jpeg(image);
            QImage preview = scaled(image, kPreviewWidth);
            // Runs only while the model lives; `this` is not touched before.
            inbox->post([this, generation, bytes = std::move(bytes), preview = std::move(preview)] {
                if (generation != m_generation)
                    return; // a newer preparation asked for its own
                m_screenshotJpeg = bytes;
                m_preview = preview;
                Q_EMIT changed();
            });
        });
}

// Without a log source the result is set at once to an empty string, so a report does not sit out
// its time limit.
Pending<QString> FeedbackModel::readLog()
{
    Pending<QString> log;
    if (m_links.recentLog)
        worker(m_logReader, QStringLiteral("com.voxquill.feedback-log")).async([read = m_links.recentLog, log] {
            log.set(read(kLogWindowSeconds));
        });
    else
        log.set(QString());
    return log;
}

SerialQueue& FeedbackModel::worker(std::unique_ptr<SerialQueue>& queue, const QString& label)
{
    if (!queue)
        queue = std::make_unique<SerialQueue>(label);
    return *queue;
}

void FeedbackModel::send()
{
    if (!canSend())
        return;
    // Set before the coroutine starts, so canSend() refuses a second call while this report is
    // under way.
    setPhase(Phase::sending);
    // Stays empty when the encoding failed or has not finished; the report then goes without a
    // screenshot.
    std::optional<QByteArray> jpegNow;
    if (m_includeScreenshot)
        jpegNow = m_screenshotJpeg;
    m_tasks.add(deliver(m_surface, m_kind, m_includeDiagnostics, m_text.trimmed(), std::move(jpegNow), m_lifetime));
}

// Takes its arguments by value because the coroutine outlives the call, and edits made meanwhile
// must not change the report.
QCoro::Task<void> FeedbackModel::deliver(QString surface, Kind kind, bool full, QString text,
                                         std::optional<QByteArray> jpegBytes, CancelToken token)
{
    // Facts are absent when diagnostics are turned off or no source is linked; the context then
    // has just its three basic keys and no log.
    std::optional<FeedbackFacts> facts;
    if (full && m_links.facts)
        facts = m_links.facts();
    QJsonObject ctx = context(surface, kind, facts ? &*facts : nullptr, m_links.installId, m_links.osVersion,
                              m_clock.wallMs());
    if (facts) {
        // Uses the reading begun in prepare(), or starts one if the model was never prepared.
        const Pending<QString> log = m_logRead ? *m_logRead : readLog();
        const std::optional<QString> excerpt = co_await log.wait(kLogWaitMs, token);
        // A cancelled token means the model may be gone, so this return comes before any member is
        // used.
        if (token.isCancelled())
            co_return;
        Json::ObjectWriter more(std::move(ctx));
        // An excerpt, even an empty one, goes under "log"; running out of kLogWaitMs (3,000 ms)
        // sends a status instead, so a slow reading does not hold up the report.
        if (excerpt)
            more.required("log", *excerpt);
        else
            more.required("log_status", QStringLiteral("still_reading_after_3s"));
        ctx = more.finish();
    }
    const QByteArray body = QJsonDocument(report(surface, ctx, text, jpegBytes)).toJson(QJsonDocument::Compact);
    if (!m_links.fileReport) {
        m_failure = ClientError::of(ClientError::Kind::notSignedIn).description();
        setPhase(Phase::failed);
        co_return;
    }
    const ServiceResult<qint64> filed = co_await m_links.fileReport(body);
    if (token.isCancelled())
        co_return;
    if (filed) {
        m_reportNumber = *filed;
        setPhase(Phase::sent);
    } else {
        m_failure = filed.error().description();
        setPhase(Phase::failed);
    }
}

QJsonObject FeedbackModel::context(const QString& surface, Kind kind, const FeedbackFacts* facts,
                                   const QString& installId, const QString& osVersion, qint64 nowMs)
{
    Json::ObjectWriter ctx;
    ctx.required("surface", surface).required("kind", kind).required("app_version", Env::appVersion());
    if (!facts)
        return ctx.finish();
    const FeedbackFacts& f = *facts;
    ctx.required("build", QStringLiteral("release"));
    ctx.required("macos", osVersion); // the service's name for the system's version
    ctx.required("install_id", installId);
    ctx.required("accessibility", f.accessibility);
    ctx.required("microphone_permission", f.microphonePermission);
    // Whether someone is signed in, never who.
    ctx.required("session", f.signedIn ? QStringLiteral("ready:") : QStringLiteral("signed_out"));
    ctx.required("page", f.page);
    ctx.required("habit_open", f.habitOpen);
    ctx.required("languages", f.languages);
    ctx.required("formatting", f.formatting);
    ctx.required("coaching", f.coaching);
    ctx.required("progress_scores", f.progressScores);
    ctx.required("context_accuracy", f.contextAccuracy);
    ctx.required("dictation_key", f.dictationKey);
    ctx.required("microphone_chosen", f.microphoneChosen);
    ctx.optional("microphone_in_use", f.microphoneInUse);
    ctx.required("lid_closed", f.lidClosed);
    ctx.required("advanced_diagnostics", f.advancedDiagnostics);
    ctx.required("duck_audio", f.duckAudio);
    ctx.required("pointer_mic", f.pointerMic);
    ctx.required("net_takes", f.netTakes);
    if (f.lastTake) {
        ctx.required("last_text_chars", f.lastTake->textChars);
        // Rounded to the nearest second, halves away from zero: 2.5 gives 3, 2.4 gives 2.
        ctx.required("last_duration_s", qint64(std::round(f.lastTake->durationSeconds)));
        ctx.required("last_failed", f.lastTake->failed);
        // Whole seconds, the remainder dropped: 90,500 ms gives 90.
        ctx.required("last_age_s", (nowMs - f.lastTake->createdAtMs) / 1000);
    }
    return ctx.finish();
}

QJsonObject FeedbackModel::report(const QString& surface, const QJsonObject& context, const QString& trimmedText,
                                  const std::optional<QByteArray>& jpegBytes)
{
    Json::ObjectWriter object;
    object.required("surface", surface).required("context", context).required("whats_wrong", trimmedText);
    // The key is left out entirely when there is no image.
    if (jpegBytes)
        object.required("screenshot", QString::fromLatin1(jpegBytes->toBase64()));
    return object.finish();
}

QUrl FeedbackModel::mailLink() const
{
    const QString body = m_text + QStringLiteral("\n\n\u2014\n") +
        QStringList{QStringLiteral("Voxquill ") + Env::appVersion(), QStringLiteral("Linux ") + m_links.osVersion,
                    QStringLiteral("Install ") + m_links.installId}
            .join(QLatin1Char('\n'));
    QUrl link;
    link.setScheme(QStringLiteral("mailto"));
    link.setPath(m_links.supportAddress);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"),
                       QStringLiteral("Voxquill feedback (") + toWire(m_kind) + QLatin1Char(')'));
    query.addQueryItem(QStringLiteral("body"), body);
    link.setQuery(query);
    return link;
}

void FeedbackModel::emailInstead()
{
    // Does nothing without a support address or an opener.
    const QUrl link = mailLink();
    if (link.isValid() && !m_links.supportAddress.isEmpty() && m_links.openUrl)
        m_links.openUrl(link);
}

QImage FeedbackModel::scaled(const QImage& image, int width)
{
    if (image.isNull() || width < 1)
        return {};
    // The product is taken in 64 bits to avoid overflow. A 1920 by 1080 image at width 1600 gets
    // 1080 * 1600 / 1920 = 900; a very flat one is raised to 1.
    const qint64 height = std::max<qint64>(1, qint64(image.height()) * width / std::max(1, image.width()));
    return image.scaled(width, int(height), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

std::optional<QByteArray> FeedbackModel::jpeg(const QImage& image)
{
    QImage source = image;
    // Only wider images are scaled; narrower ones keep their size.
    if (image.width() > kReportImageWidth) {
        if (QImage smaller = scaled(image, kReportImageWidth); !smaller.isNull())
            source = smaller;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Saving fails, for example, when the image is null or Qt has no JPEG writer.
    if (!source.save(&buffer, "JPEG", kJpegQuality))
        return std::nullopt;
    return bytes;
}

} // namespace vq
