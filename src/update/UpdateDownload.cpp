/*
 * Runs one GET as a coroutine and streams its body into the caller's device. Arriving data goes
 * through the `take` lambda, which enforces the size limit, while a timer enforces the time limit.
 * Either one sets a flag and aborts the reply; the abort raises finished, which wakes the
 * coroutine, and the flags then choose the refusal. `out` must stay open until the coroutine ends.
 */
#include "update/UpdateDownload.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <memory>

namespace vq {

namespace {

bool isLoopback(const QString& host)
{
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

struct Transfer {
    qint64 written = 0;
    bool tooLarge = false;
    bool timedOut = false;
    bool writeFailed = false;
    qint64 toldAtMs = 0; // when the progress was last told
};

} // namespace

bool UpdateDownload::isAllowedUrl(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == u"https" || (scheme == u"http" && isLoopback(url.host()));
}

QCoro::Task<UpdateResult<qint64>> UpdateDownload::get(QUrl url, QIODevice* out, Limits limits, CancelToken token,
                                                      Clock& clock, Progress progress)
{
    if (!isAllowedUrl(url))
        co_return UpdateRefusal{
            // User name and password are stripped, as this text ends up in a message.
            QStringLiteral("%1 is not an https address").arg(url.toDisplayString(QUrl::RemoveUserInfo))};
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setRawHeader("User-Agent",
                         QStringLiteral("Voxquill/%1 (Linux)")
                             .arg(QCoreApplication::applicationVersion().isEmpty()
                                      ? QStringLiteral("0.0.0")
                                      : QCoreApplication::applicationVersion())
                             .toUtf8());
    QNetworkReply* reply = manager.get(request);
    // Declared after `manager`, so the reply is destroyed first and the manager does not delete it
    // again as its child.
    const std::unique_ptr<QNetworkReply> owned(reply);
    auto transfer = std::make_shared<Transfer>();
    AsyncEvent finished;
    QObject::connect(reply, &QNetworkReply::finished, reply, [finished]() mutable { finished.set(); });
    transfer->toldAtMs = clock.monotonicMs();
    auto take = [reply, out, transfer, limits, progress = std::move(progress), &clock] {
        const QByteArray chunk = reply->readAll();
        if (chunk.isEmpty() || transfer->tooLarge || transfer->writeFailed)
            return;
        // Checked before writing, so `out` gets no more than maxBytes. With a limit of 100 and 90
        // written, a chunk of 10 passes, and one of 11 ends the download with none of it written.
        if (transfer->written + chunk.size() > limits.maxBytes) {
            // Set before abort(), which can emit finished at once.
            transfer->tooLarge = true;
            reply->abort();
            return;
        }
        if (out->write(chunk) != chunk.size()) {
            transfer->writeFailed = true;
            reply->abort();
            return;
        }
        transfer->written += chunk.size();
        if (progress && clock.monotonicMs() - transfer->toldAtMs >= kProgressIntervalMs) {
            transfer->toldAtMs = clock.monotonicMs();
            progress(transfer->written);
        }
    };
    QObject::connect(reply, &QNetworkReply::readyRead, reply, take);
    const QPointer<QNetworkReply> guarded = reply;
    // Covers the whole transfer, not the gaps between chunks, so a slow but steady download is
    // ended too.
    const Clock::TimerId timer = clock.startTimer(limits.timeoutMs, [guarded, transfer] {
        transfer->timedOut = true;
        if (guarded)
            guarded->abort();
    });
    bool cancelled = false;
    try {
        co_await finished.wait(token);
    } catch (const Cancelled&) {
        // Noted here and rethrown below, so that the timer is cancelled on both paths.
        cancelled = true;
    }
    clock.cancelTimer(timer);
    if (cancelled) {
        reply->abort();
        throw Cancelled{};
    }
    // Picks up bytes still unread when the reply finished.
    if (!transfer->timedOut)
        take();
    if (transfer->tooLarge)
        co_return UpdateRefusal{QStringLiteral("the download is larger than expected")};
    if (transfer->timedOut)
        co_return UpdateRefusal{QStringLiteral("the download took too long")};
    if (transfer->writeFailed)
        co_return UpdateRefusal{QStringLiteral("the download cannot be saved")};
    // Status 0 means no HTTP answer came, so the network error is reported. An answer such as 404
    // sets an error too, but is reported by its status.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError && status == 0)
        co_return UpdateRefusal{QStringLiteral("the download failed: %1").arg(reply->errorString())};
    if (status != 200)
        co_return UpdateRefusal{QStringLiteral("the download failed with status %1").arg(status)};
    co_return transfer->written;
}

} // namespace vq
