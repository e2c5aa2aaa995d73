/*
 * Supplies the watchdog with callbacks for following the main loop, sampling the main thread,
 * posting a report and ending the process. live() fills in the links and returns them by value;
 * the callbacks run later, when the watchdog calls them. followMainLoop() merges the dispatcher's
 * signals and the application's event filters into a single waiting flag. postBlocking() shares no
 * state with the rest: its network manager, reply and event loop last for one call.
 */
#include "shell/WatchdogLinks.h"

#include "diagnostics/CrashRecorder.h"
#include "diagnostics/MainThreadSampler.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>

#include <cstdlib>

namespace vq::WatchdogLinks {

namespace {

// Tells of every event the main thread handles, through the application's event filters (Qt's
// events and the desktop's own): the loop's dispatcher says when it goes to wait, but not when a
// wait ends in a handler.
class LoopFollower final : public QObject, public QAbstractNativeEventFilter {
public:
    LoopFollower(QObject* parent, std::function<void(bool)> waits) : QObject(parent), m_waits(std::move(waits)) { }

    bool eventFilter(QObject*, QEvent*) override
    {
        m_waits(false);
        // False lets the event go on to its receiver; true would swallow it for the whole
        // application.
        return false;
    }
    bool nativeEventFilter(const QByteArray&, void*, qintptr*) override
    {
        m_waits(false);
        return false;
    }

private:
    std::function<void(bool)> m_waits;
};

} // namespace

bool followMainLoop(std::function<void(bool waits)> waits)
{
    QCoreApplication* app = QCoreApplication::instance();
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    // The dispatcher's instance() is that of the calling thread, so off the main thread it would
    // be another loop, and an event filter has to live in the application's thread.
    if (!app || !dispatcher || QThread::currentThread() != app->thread())
        return false;
    // The application owns the follower, and the connections below use it as context, so they end
    // with it. `waits` is copied, not moved, because both lambdas need it as well.
    auto* follower = new LoopFollower(app, waits);
    app->installEventFilter(follower);
    app->installNativeEventFilter(follower);
    // A typical round is true before blocking, false on waking, then false again as events pass
    // the filters; repeated values are normal.
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, follower, [waits] { waits(true); });
    QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, follower, [waits] { waits(false); });
    return true;
}

MainThreadWatchdog::Links live(const QUrl& endpoint, const QString& breadcrumbFolder)
{
    MainThreadSampler::prepare();
    MainThreadWatchdog::Links links;
    links.threadInfo = [] { return MainThreadSampler::basicInfo(); };
    links.sampleStack = [] { return MainThreadSampler::sampleStack(); };
    links.send = [endpoint](const QByteArray& body) { return postBlocking(endpoint, body); };
    links.abortProcess = [] {
        // Reported as a hang already: the abort is not a crash of its own.
        CrashRecorder::disarm();
        std::abort();
    };
    links.followLoop = &followMainLoop;
    links.startHeartbeat = [](std::function<void()> beat) {
        // Parented to the application and driven by the main thread's loop, so the beats stop
        // while that loop is stuck. That needs the call to come from the main thread.
        auto* timer = new QTimer(QCoreApplication::instance());
        timer->setInterval(1000);
        timer->setTimerType(Qt::CoarseTimer);
        QObject::connect(timer, &QTimer::timeout, timer, std::move(beat));
        timer->start();
    };
    links.breadcrumbFolder = breadcrumbFolder;
    return links;
}

bool postBlocking(const QUrl& endpoint, const QByteArray& body, int timeoutMs, int waitMs)
{
    if (!endpoint.isValid())
        return false;
    // A manager of this thread's own: the main thread's one may be the thing that hangs.
    QNetworkAccessManager manager;
    QNetworkRequest request(endpoint);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setTransferTimeout(timeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    // Declared after the manager and so destroyed before it: the manager is the reply's parent and
    // would otherwise delete it too.
    std::unique_ptr<QNetworkReply> reply(manager.post(request, body));
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // With the defaults Qt gives up a stalled transfer after 3000 ms, which finishes the reply
    // with an error; this limit, at 3500 ms, ends the wait if that does not happen.
    limit.start(waitMs);
    // A reply that has already finished will not signal again, and the loop would then run until
    // the limit.
    if (!reply->isFinished())
        loop.exec();
    if (!reply->isFinished()) {
        reply->abort();
        return false;
    }
    // Without an HTTP answer the attribute is empty and reads as 0, which falls outside the range:
    // 204 passes, 0 and 404 do not.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return reply->error() == QNetworkReply::NoError && status >= 200 && status <= 299;
}

} // namespace vq::WatchdogLinks
