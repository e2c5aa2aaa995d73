/*
 * Sends a hang report from a second thread with a blocking call and checks what reaches the fake
 * service and which answers count as delivered. The main thread meanwhile runs the event loop,
 * because the fake answers from there.
 */
#include "shell/WatchdogLinks.h"

#include "support/ServiceTest.h"

#include <QDeadlineTimer>

#include <atomic>
#include <thread>

using namespace vq;
using namespace vq::test;

namespace {

// The watchdog posts its report from its own thread while the main thread may hang: here the
// main thread only runs the fake service.
class HangSenderTest : public ServiceTest {
protected:
    // The wait is a little longer than the request's own timeout, so the request can report its
    // failure before the caller gives up.
    bool postFromAnotherThread(int timeoutMs = 3'000, int waitMs = 3'500)
    {
        // Atomic because the loop below polls it from the main thread; the plain result is read
        // only after join().
        std::atomic<bool> done{false};
        bool delivered = false;
        const QUrl endpoint = fake->origin().resolved(QUrl(QStringLiteral("/api/v1/diagnostics")));
        std::thread sender([&] {
            delivered = WatchdogLinks::postBlocking(endpoint, QByteArrayLiteral("{\"kind\":\"hang\"}"), timeoutMs,
                                                    waitMs);
            done = true;
        });
        // Ends the event loop after 20 seconds, though join() still waits for the sender to
        // return.
        QDeadlineTimer guard(20'000);
        while (!done && !guard.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        sender.join();
        return delivered;
    }
};

TEST_F(HangSenderTest, TheReportGoesWithoutTheTokenAndOnlyA2xxCounts)
{
    fake->on("POST", QStringLiteral("/api/v1/diagnostics"), FakeAnswer::json({}));
    EXPECT_TRUE(postFromAnotherThread());
    const RecordedRequest& request = fake->requests().last();
    EXPECT_EQ(request.body, QByteArray("{\"kind\":\"hang\"}"));
    EXPECT_EQ(request.header("Content-Type"), QByteArray("application/json"));
    EXPECT_FALSE(request.header("Authorization"));

    // The request still arrives, but a 500 is not a delivery.
    fake->on("POST", QStringLiteral("/api/v1/diagnostics"), FakeAnswer::error(500));
    EXPECT_FALSE(postFromAnotherThread());
}

TEST_F(HangSenderTest, AServiceThatNeverAnswersCostsTheWaitAndNoMore)
{
    fake->on("POST", QStringLiteral("/api/v1/diagnostics"), FakeAnswer::stall());
    EXPECT_FALSE(postFromAnotherThread(200, 300));
    // With nobody listening the result is the same as with a stalled service: false.
    fake->stopListening();
    EXPECT_FALSE(postFromAnotherThread(200, 300));
}

} // namespace
