/*
 * Checks what a feedback report contains and how sending it succeeds, fails or is held back, with
 * no window drawn, and which log lines are picked for it. The fixture stands in for everything
 * around the model: tests change its fields, the links read them when called, and reports and
 * opened addresses are collected for checking. A test prepares the model, sets the text and sends,
 * then runs the event loop until the phase moves on. The log link can be blocked, and must be
 * released before the model is destroyed.
 */
#include "diagnostics/FeedbackModel.h"
#include "diagnostics/ReportLog.h"

#include "service/Env.h"
#include "support/TestClock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

using namespace vq;
using namespace vq::test;

namespace {

// Heartbeats and other lines have separate quotas, so frequent heartbeats cannot push out the
// rest. Here 40 of the 100 heartbeats and 800 of the 2,000 others remain, 840 in all.
TEST(ReportLogTest, KeepsTheNewestOfEachSortInTimeOrder)
{
    QList<ReportLog::Line> lines;
    for (int i = 0; i < 2'100; ++i) {
        // Multiples of 21 below 2,100 are the numbers 21 * 0 to 21 * 99, so the line's own number
        // tells later which sort it was.
        const bool heartbeat = i % 21 == 0; // 100 heartbeat lines among 2,000 others
        lines.append({heartbeat, QString::number(i)});
    }
    const QStringList picked = ReportLog::pick(lines);
    ASSERT_EQ(picked.size(), 840);
    int heartbeats = 0;
    for (const QString& line : picked)
        heartbeats += line.toInt() % 21 == 0;
    EXPECT_EQ(heartbeats, 40);
    EXPECT_EQ(picked.last(), QStringLiteral("2099"));
    // The two sorts are picked separately but must come out merged, so the numbers have to rise
    // strictly, which also rules out duplicates.
    for (int i = 1; i < picked.size(); ++i)
        ASSERT_LT(picked[i - 1].toInt(), picked[i].toInt());
    // The oldest heartbeat kept is the 40th newest: 21 * 60.
    EXPECT_TRUE(picked.contains(QStringLiteral("1260")));
    // 1239 is 21 * 59, the 41st newest heartbeat and the first one over the quota.
    EXPECT_FALSE(picked.contains(QStringLiteral("1239")));
}

TEST(ReportLogTest, HeartbeatsAreKnownByTheMessageAfterTheCategory)
{
    QStringList lines;
    for (int i = 0; i < 50; ++i)
        lines << QStringLiteral("10:00:%1.000+01:00 [AudioRecorder] [diag] heartbeat: +3200 bytes")
                     .arg(i, 2, 10, QLatin1Char('0'));
    lines << QStringLiteral("10:01:00.000+01:00 [Paste] pasted 12 characters");
    lines << QStringLiteral("no category [diag] heartbeat here");
    const QStringList excerpt = ReportLog::excerptOf(lines).split(QLatin1Char('\n'));
    EXPECT_EQ(excerpt.size(), 42);
    EXPECT_EQ(excerpt.first(), lines[10]);
    EXPECT_EQ(excerpt.last(), lines.last());
}

// The model is created on first use, so a test can change the fixture before that. The links
// capture this and look at facts, window and answer when they are called, so later changes count
// too.
class FeedbackTest : public ClockTest {
protected:
    FeedbackTest()
    {
        facts.accessibility = true;
        facts.microphonePermission = QStringLiteral("granted");
        facts.signedIn = true;
        facts.page = QStringLiteral("home");
        facts.languages = {QStringLiteral("en"), QStringLiteral("de")};
        facts.formatting = QStringLiteral("medium");
        facts.dictationKey = QStringLiteral("Right Ctrl");
        facts.microphoneChosen = QStringLiteral("favourite");
        facts.netTakes = QJsonObject{{QStringLiteral("takes"), QJsonArray{}}};
    }
    // A reader blocked in recentLog would keep model.reset() waiting for good, so the log is
    // released first. Resetting here, and not in the bases' destructors, keeps the clock, mutex
    // and condition alive until the model is gone.
    ~FeedbackTest() override
    {
        releaseLog(); // the model waits for its log reading as it goes
        model.reset();
    }

    FeedbackModel::Links links()
    {
        FeedbackModel::Links l;
        l.facts = [this] { return facts; };
        // This answers without suspending, so a send here ends as soon as its own preparations are
        // done.
        l.fileReport = [this](QByteArray body) -> QCoro::Task<ServiceResult<qint64>> {
            sent << QJsonDocument::fromJson(body).object();
            co_return answer;
        };
        l.grabMainWindow = [this] { return window; };
        // The parameter is the number of seconds asked for and hides the fixture's window image.
        // Echoing it in the text lets a test see which span was requested. The wait may block, so
        // the model has to call this away from the test's thread.
        l.recentLog = [this](double window) {
            std::unique_lock lock(logMutex);
            logReleased.wait(lock, [this] { return !logBlocked; });
            return QStringLiteral("log of %1 s").arg(window);
        };
        l.openUrl = [this](const QUrl& url) { opened << url; };
        l.supportAddress = QStringLiteral("support@voxquill.app");
        l.installId = QStringLiteral("INSTALL-1");
        l.osVersion = QStringLiteral("6.1.0");
        return l;
    }
    FeedbackModel& feedback()
    {
        if (!model)
            model = std::make_unique<FeedbackModel>(links(), *clock);
        return *model;
    }
    // The flag changes under the mutex so that a reader between checking it and falling asleep
    // cannot miss the wake-up.
    void releaseLog()
    {
        {
            std::lock_guard lock(logMutex);
            logBlocked = false;
        }
        logReleased.notify_all();
    }
    // The limit is ten seconds of real time, not of the test clock. Running out is not reported,
    // so callers check the result afterwards.
    void settle(const std::function<bool()>& done)
    {
        QDeadlineTimer deadline(10'000);
        while (!done() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    // If send() refuses, the phase never becomes sending and this returns at once.
    void sendNow()
    {
        feedback().send();
        settle([this] { return feedback().phase() != FeedbackModel::Phase::sending; });
    }

    FeedbackFacts facts;
    std::optional<QImage> window;
    ServiceResult<qint64> answer = qint64(42);
    QList<QJsonObject> sent;
    QList<QUrl> opened;
    std::mutex logMutex;
    std::condition_variable logReleased;
    bool logBlocked = false;
    std::unique_ptr<FeedbackModel> model;
};

// The refusal is in send() itself, not just in canSend(), and newlines and tabs count as blank
// too.
TEST_F(FeedbackTest, BlankTextCannotBeSent)
{
    feedback().prepare(QStringLiteral("home"));
    feedback().setText(QStringLiteral("  \n\t "));
    EXPECT_FALSE(feedback().canSend());
    feedback().send();
    EXPECT_EQ(feedback().phase(), FeedbackModel::Phase::editing);
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(FeedbackTest, AFullReportCarriesTheContextAndTheLogAndIsNumbered)
{
    // A text of 17 characters, 2.5 seconds, failed, and ended at the clock's present time.
    facts.lastTake = FeedbackFacts::LastTake{17, 2.5, true, clock->wallMs()};
    facts.microphoneInUse = QStringLiteral("USB Mic");
    feedback().prepare(QStringLiteral("dictionary"));
    feedback().setKind(FeedbackModel::Kind::idea);
    feedback().setText(QStringLiteral("  the paste came late \n"));
    sendNow();

    EXPECT_EQ(feedback().phase(), FeedbackModel::Phase::sent);
    EXPECT_EQ(feedback().reportNumber(), 42);
    ASSERT_EQ(sent.size(), 1);
    const QJsonObject report = sent[0];
    EXPECT_EQ(report.value("surface").toString(), QStringLiteral("dictionary"));
    EXPECT_EQ(report.value("whats_wrong").toString(), QStringLiteral("the paste came late"));
    // The fixture's window is empty by default, so there is no picture to send.
    EXPECT_FALSE(report.contains("screenshot"));
    const QJsonObject ctx = report.value("context").toObject();
    EXPECT_EQ(ctx.value("kind").toString(), QStringLiteral("idea"));
    EXPECT_EQ(ctx.value("app_version").toString(), Env::appVersion());
    EXPECT_EQ(ctx.value("install_id").toString(), QStringLiteral("INSTALL-1"));
    EXPECT_EQ(ctx.value("session").toString(), QStringLiteral("ready:"));
    EXPECT_EQ(ctx.value("languages").toArray(), (QJsonArray{"en", "de"}));
    EXPECT_EQ(ctx.value("microphone_in_use").toString(), QStringLiteral("USB Mic"));
    EXPECT_EQ(ctx.value("last_text_chars").toInt(), 17);
    EXPECT_EQ(ctx.value("last_duration_s").toInt(), 3); // halves away from zero
    EXPECT_TRUE(ctx.value("last_failed").toBool());
    // The log is asked for the last 1800 seconds, half an hour.
    EXPECT_EQ(ctx.value("log").toString(), QStringLiteral("log of 1800 s"));
    EXPECT_FALSE(ctx.contains("log_status"));
}

TEST_F(FeedbackTest, WithoutDiagnosticsOnlyTheThreeBaseKeysGo)
{
    feedback().prepare(QStringLiteral("home"));
    feedback().setText(QStringLiteral("hello"));
    feedback().setIncludeDiagnostics(false);
    sendNow();
    ASSERT_EQ(sent.size(), 1);
    // QJsonObject gives its keys sorted, so the expected list is alphabetical, and comparing whole
    // lists catches any extra key.
    EXPECT_EQ(sent[0].value("context").toObject().keys(), (QStringList{"app_version", "kind", "surface"}));
}

TEST_F(FeedbackTest, OptionalKeysStayOutWhenThereIsNothingToTell)
{
    // The facts here have no last take and no microphone in use. Their keys must be absent, not
    // empty or zero, while the chosen microphone is still told.
    const QJsonObject ctx = FeedbackModel::context(QStringLiteral("home"), FeedbackModel::Kind::bug, &facts,
                                                   QStringLiteral("ID"), QStringLiteral("6.1.0"), 0);
    for (const char* key : {"microphone_in_use", "last_text_chars", "last_duration_s", "last_failed", "last_age_s"})
        EXPECT_FALSE(ctx.contains(QLatin1String(key))) << key;
    EXPECT_EQ(ctx.value("microphone_chosen").toString(), QStringLiteral("favourite"));
}

TEST_F(FeedbackTest, ALogStillBeingReadAfterThreeSecondsIsNotWaitedFor)
{
    // No lock is needed yet: the model is first created on the next line, so nothing can be
    // reading the flag.
    logBlocked = true;
    feedback().prepare(QStringLiteral("home"));
    feedback().setText(QStringLiteral("slow"));
    feedback().send();
    // This lets the send get under way before the clock moves. Time advanced before its wait began
    // would not count towards the three seconds.
    QCoreApplication::processEvents();
    clock->advance(3'000);
    settle([this] { return !sent.isEmpty(); });
    ASSERT_EQ(sent.size(), 1);
    const QJsonObject ctx = sent[0].value("context").toObject();
    // The report still goes out, with the reason in place of the log. The reader stays blocked
    // until the destructor releases it.
    EXPECT_EQ(ctx.value("log_status").toString(), QStringLiteral("still_reading_after_3s"));
    EXPECT_FALSE(ctx.contains("log"));
}

TEST_F(FeedbackTest, AFailedSendCanBeTriedAgain)
{
    answer = ClientError::of(ClientError::Kind::notSignedIn);
    feedback().prepare(QStringLiteral("home"));
    feedback().setText(QStringLiteral("broken"));
    sendNow();
    EXPECT_EQ(feedback().phase(), FeedbackModel::Phase::failed);
    EXPECT_EQ(feedback().failure(), ClientError::of(ClientError::Kind::notSignedIn).description());
    EXPECT_EQ(feedback().text(), QStringLiteral("broken"));
    answer = qint64(7);
    // There is no new preparation: the text kept after the failure is sent again. Both attempts
    // reached fileReport, so two bodies are recorded.
    sendNow();
    EXPECT_EQ(feedback().phase(), FeedbackModel::Phase::sent);
    EXPECT_EQ(sent.size(), 2);
}

TEST_F(FeedbackTest, TheScreenshotBelongsToTheNewestPreparationAndIsAtMost1600Wide)
{
    QImage first(800, 800, QImage::Format_RGB32);
    first.fill(Qt::red);
    QImage wide(3000, 1001, QImage::Format_RGB32);
    wide.fill(Qt::darkCyan);
    window = first;
    feedback().prepare(QStringLiteral("home"));
    window.reset(); // hidden at the second opening: no screenshot
    feedback().prepare(QStringLiteral("style"));
    EXPECT_FALSE(feedback().hasScreenshot());

    // Opened again: whenever the earlier encodings finish, only this one's image is taken.
    window = wide;
    feedback().prepare(QStringLiteral("home"));
    settle([this] { return feedback().hasScreenshot(); });
    ASSERT_TRUE(feedback().screenshotJpeg());
    EXPECT_EQ(feedback().preview().width(), 240);
    // The height follows the width by whole-number division: 240240 / 3000 is 80.
    EXPECT_EQ(feedback().preview().height(), 1001 * 240 / 3000);
    QImage decoded;
    ASSERT_TRUE(decoded.loadFromData(*feedback().screenshotJpeg(), "JPEG"));
    EXPECT_EQ(decoded.width(), 1600);
    // 1601600 / 3000 is 533.87 and becomes 533. The odd height of 1001 makes rounding down
    // visible, as rounding to nearest would give 534.
    EXPECT_EQ(decoded.height(), 1001 * 1600 / 3000);

    feedback().setText(QStringLiteral("look"));
    feedback().setIncludeScreenshot(true);
    sendNow();
    ASSERT_EQ(sent.size(), 1);
    // The report carries the same JPEG bytes that the model holds, in Base64, not a second
    // encoding.
    EXPECT_EQ(QByteArray::fromBase64(sent[0].value("screenshot").toString().toLatin1()), *feedback().screenshotJpeg());
}

TEST_F(FeedbackTest, TheMailFallbackCarriesTheTextAsTyped)
{
    feedback().prepare(QStringLiteral("home"));
    // A sent report is trimmed, but the mail keeps the blanks at both ends. The ampersand has to
    // be escaped in the link, or it would end the body after " a ".
    feedback().setText(QStringLiteral(" a & b \n"));
    feedback().emailInstead();
    ASSERT_EQ(opened.size(), 1);
    const QUrl link = opened[0];
    EXPECT_EQ(link.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(link.path(), QStringLiteral("support@voxquill.app"));
    const QUrlQuery query(link);
    EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded), QStringLiteral("Voxquill feedback (bug)"));
    EXPECT_EQ(query.queryItemValue("body", QUrl::FullyDecoded),
              QStringLiteral(" a & b \n\n\n\u2014\nVoxquill ") + Env::appVersion() +
                  QStringLiteral("\nLinux 6.1.0\nInstall INSTALL-1"));
    // Opening the mail link does not count as sending, so the sheet can still be used.
    EXPECT_EQ(feedback().phase(), FeedbackModel::Phase::editing);
}

} // namespace
