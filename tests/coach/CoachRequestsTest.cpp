// The coach request of a delivered take against the in-process fake on the manual clock: the
// plain request without a coach id, the polled stream with a rising cursor, its retries, its
// 60 s budget, a coach gone with and without a lead, streams that stop (a newer take, a closed
// card, dismissed coaching), where each answer is filed and held, and the timing report. After
// every outcome no request is left counted in flight.
#include "coach/CoachRequests.h"
#include "RecordingPresentation.h"
#include "core/Shared.h"
#include "history/HistoryStore.h"
#include "platform/linux/LocalTextDetectors.h"
#include "support/HistoryLinks.h"
#include "support/LogCapture.h"
#include "support/ServiceTest.h"

#include <QDir>
#include <QJsonArray>
#include <QTest>

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vq;
using vq::test::FakeAnswer;

namespace {

const QString kCoach = QStringLiteral("/api/v1/coach");
const QString kMetrics = QStringLiteral("/api/v1/metrics");

// The default `before` occurs in the text that fileTake files, "he go home".
QJsonObject tipJson(const char* kind = "grammar", const char* before = "he go", const char* after = "he goes")
{
    return {{QStringLiteral("kind"), QLatin1String(kind)},
            {QStringLiteral("before"), QLatin1String(before)},
            {QStringLiteral("after"), QLatin1String(after)},
            {QStringLiteral("headline"), QStringLiteral("Agreement")},
            {QStringLiteral("explanation"), QStringLiteral("He goes.")}};
}

QJsonObject asideJson(const char* kind, const char* before, const char* after)
{
    return {{QStringLiteral("kind"), QLatin1String(kind)},
            {QStringLiteral("before"), QLatin1String(before)},
            {QStringLiteral("after"), QLatin1String(after)}};
}

QJsonObject cursorJson(int attempt, const char* phase, int count)
{
    return {{QStringLiteral("attempt"), attempt},
            {QStringLiteral("phase"), QLatin1String(phase)},
            {QStringLiteral("count"), count}};
}

FakeAnswer snapshot(const char* phase, int count, std::optional<QJsonObject> lead = {}, QJsonArray also = {})
{
    // The attempt stays 0 throughout. Without a lead the key is left out, not sent as null.
    QJsonObject s{{QStringLiteral("cursor"), cursorJson(0, phase, count)}, {QStringLiteral("also"), also}};
    if (lead)
        s.insert(QStringLiteral("lead"), *lead);
    return FakeAnswer::json({{QStringLiteral("snapshot"), s}});
}

class CoachRequestsTest : public test::ServiceTest {
protected:
    CoachRequestsTest()
    {
        history.activate(QStringLiteral("account-1"));
        // Lets the presentation note how many requests are in flight when it is called. The -1
        // covers the time when `requests` does not exist.
        presentation->inFlight = [this] { return requests ? requests->inFlight() : -1; };
        CoachRequests::Links links;
        links.client = Shared<ServerClient>::pointer();
        // The links hold plain pointers to the history, the clock and the detectors, so these must
        // outlive `requests`.
        links.history = &history;
        links.languages = [] { return QStringList{QStringLiteral("en"), QStringLiteral("de")}; };
        links.presentation = presentation;
        links.clock = clock.get();
        links.detectors = &detectors;
        requests = std::make_unique<CoachRequests>(std::move(links));
    }
    // Ends the requests first, while everything their links point to is still alive.
    ~CoachRequestsTest() override { requests.reset(); }

    QUuid fileTake(const QString& text = QStringLiteral("he go home"))
    {
        return history.record(HistoryStore::Transcript(text), QByteArray(), 1.0, std::nullopt, false);
    }

    // A delivered take's request; with a coach id the stream is polled.
    QUuid coach(std::optional<QString> coachId, bool translate = false, std::optional<QString> typed = {},
                bool wantsGaps = false)
    {
        // The take is filed before it is coached, because the request needs the entry's id to know
        // where its answer belongs.
        const QUuid entry = fileTake();
        Transcription answer;
        answer.text = QStringLiteral("he go home");
        answer.coachId = std::move(coachId);
        answer.recordId = QStringLiteral("record-1");
        // `typed` is the text put in for a translated take. Asking for gaps also passes a second
        // language, "es", which is otherwise absent.
        requests->requestCoaching(answer.text, answer, entry, translate, std::move(typed), wantsGaps,
                                  wantsGaps ? std::optional(QStringLiteral("es")) : std::nullopt);
        return entry;
    }

    // Runs the loop, moving the manual clock on by `stepMs` after every 5 ms of real time (ample
    // for loopback traffic), until no request is in flight.
    void settleRequests(qint64 stepMs = 50)
    {
        // Real time, unlike the clock below: a request that never ends fails the check after the
        // loop instead of hanging the test.
        QDeadlineTimer guard(20'000);
        while (requests->inFlight() > 0 && !guard.hasExpired()) {
            QTest::qWait(5);
            // The step trades precision for speed. At 250 ms the 60 s budget passes in 240 rounds,
            // little more than a second of real waiting, while 10 ms is fine enough to look at the
            // spacing of polls.
            clock->advance(stepMs);
        }
        // A failure here leaves only this helper. The test that called it goes on.
        ASSERT_EQ(requests->inFlight(), 0);
        settle();
    }

    QList<QJsonObject> bodies(const QString& path) const
    {
        QList<QJsonObject> list;
        for (const test::RecordedRequest& r : fake->requests(path))
            list.append(r.json());
        return list;
    }
    QList<QJsonObject> polls() const
    {
        QList<QJsonObject> list;
        // Polls and plain requests go to the same path. The `after` cursor is what marks a poll,
        // and plainRequests counts the rest.
        for (const QJsonObject& body : bodies(kCoach)) {
            if (body.contains(QStringLiteral("after")))
                list.append(body.value(QStringLiteral("after")).toObject());
        }
        return list;
    }
    int plainRequests() const { return int(bodies(kCoach).size() - polls().size()); }
    const HistoryEntry& entry(const QUuid& id) const
    {
        for (const HistoryEntry& e : history.entries())
            if (e.id == id)
                return e;
        // An unknown id ends the test with an exception, so a wrong id cannot pass for an entry
        // without a tip.
        throw std::runtime_error("no such entry");
    }

    std::shared_ptr<test::RecordingSystemLog> log = std::make_shared<test::RecordingSystemLog>();
    ScopedShared<SystemLog> logScope{log};
    HistoryStore history{QDir::homePath() + QStringLiteral("/history"), test::historyLinks(), *clock};
    std::shared_ptr<test::RecordingPresentation> presentation = std::make_shared<test::RecordingPresentation>();
    const LocalTextDetectors detectors{QString::fromLatin1(LocalTextDetectors::kWordList), QStringLiteral("US")};
    std::unique_ptr<CoachRequests> requests;
};

} // namespace

TEST_F(CoachRequestsTest, WithoutCoachIdOnePlainRequestIsFiledHeldAndTimed)
{
    fake->on("POST", kCoach,
             FakeAnswer::json({{QStringLiteral("tip"), tipJson()},
                               {QStringLiteral("also"), QJsonArray{asideJson("vocabulary", "home", "house")}}}));
    // Asking for gaps is what puts glossOtherLanguage into the body checked below.
    const QUuid id = coach(std::nullopt, false, std::nullopt, true);
    // The request counts from the call itself, before the event loop has run.
    EXPECT_EQ(requests->inFlight(), 1);
    settleRequests();

    const QList<QJsonObject> sent = bodies(kCoach);
    ASSERT_EQ(sent.size(), 1);
    // Compared as a whole: without a coach id there is neither a `coachId` nor an `after` key, and
    // `translate` is left out instead of sent as false.
    EXPECT_EQ(sent[0],
              (QJsonObject{{QStringLiteral("text"), QStringLiteral("he go home")},
                           {QStringLiteral("recordId"), QStringLiteral("record-1")},
                           {QStringLiteral("glossOtherLanguage"), true},
                           {QStringLiteral("languages"), QStringLiteral("en,de")}}));
    ASSERT_TRUE(entry(id).tip);
    EXPECT_EQ(entry(id).tip->after, QStringLiteral("he goes"));
    EXPECT_EQ(entry(id).also.size(), 1);
    ASSERT_EQ(presentation->held.size(), 1);
    EXPECT_EQ(presentation->held[0].entryId, id);
    EXPECT_EQ(presentation->held[0].also.size(), 1);
    // The presentation looked once and saw 0, so the request comes off the count before its result
    // is handed over.
    EXPECT_EQ(presentation->inFlightSeen, QList<int>{0});

    // The coach request and the timing report. The report is sent separately, so settling the
    // coach requests does not wait for it.
    ASSERT_TRUE(fake->waitForRequests(2));
    const QList<QJsonObject> metrics = bodies(kMetrics);
    ASSERT_EQ(metrics.size(), 1);
    EXPECT_EQ(metrics[0].value(QStringLiteral("kind")).toString(), QStringLiteral("coach"));
    // Nothing was streamed, so there is no time of a first lead, and the answer's arrival is also
    // the end.
    EXPECT_FALSE(metrics[0].contains(QStringLiteral("leadMs")));
    EXPECT_EQ(metrics[0].value(QStringLiteral("doneMs")), metrics[0].value(QStringLiteral("totalMs")));
}

TEST_F(CoachRequestsTest, StreamPollsWithRisingCursorsShowsTheLeadAndEndsAtTheFinal)
{
    // No answer is set, so the fake plays its own stream: a lead, then one finding, then the final
    // result.
    const QUuid id = coach(QStringLiteral("coach-1"));
    settleRequests();

    const QList<QJsonObject> after = polls();
    ASSERT_EQ(after.size(), 3);
    // Each poll sends back the cursor of the last snapshot. The first starts from nothing, the
    // second repeats the lead's cursor and the third that of the findings. The final result
    // answers the third, so there is no fourth.
    EXPECT_EQ(after[0], cursorJson(0, "pending", 0));
    EXPECT_EQ(after[1], cursorJson(0, "lead", 0));
    EXPECT_EQ(after[2], cursorJson(0, "findings", 1));
    EXPECT_EQ(plainRequests(), 0);
    const QJsonObject body = bodies(kCoach).first();
    EXPECT_EQ(body.value(QStringLiteral("coachId")).toString(), QStringLiteral("coach-1"));
    EXPECT_EQ(body.value(QStringLiteral("languages")).toString(), QStringLiteral("en,de"));

    // The lead reached the pill while streaming; the final batch completes that card.
    EXPECT_FALSE(presentation->progressed.isEmpty());
    ASSERT_EQ(presentation->finished.size(), 1);
    ASSERT_TRUE(presentation->finished[0]);
    EXPECT_EQ(presentation->finished[0]->tip.after, QStringLiteral("Greetings from"));
    // The card is already on show, so the final result goes to `finished`. Holding it as well
    // would present the same coaching twice.
    EXPECT_TRUE(presentation->held.isEmpty());
    ASSERT_TRUE(entry(id).tip);
    EXPECT_EQ(entry(id).also.size(), 1);

    // Three polls and the timing report.
    ASSERT_TRUE(fake->waitForRequests(4));
    const QJsonObject metrics = bodies(kMetrics).value(0);
    EXPECT_TRUE(metrics.contains(QStringLiteral("leadMs")));
    EXPECT_LE(metrics.value(QStringLiteral("leadMs")).toInteger(),
              metrics.value(QStringLiteral("totalMs")).toInteger());
}

TEST_F(CoachRequestsTest, PollsAreSpacedAndAResultAtOnceEndsTheStreamWithoutLead)
{
    // A service answering at once is asked no more than four times a second.
    for (int i = 0; i < 3; ++i)
        fake->queue("POST", kCoach, snapshot("pending", i));
    // A final result with neither tip nor asides ends the stream and counts as a clean answer.
    fake->queue("POST", kCoach, FakeAnswer::json({}));
    const qint64 started = clock->monotonicMs();
    coach(QStringLiteral("coach-1"));
    settleRequests(10);
    EXPECT_EQ(polls().size(), 4);
    // Four polls have three gaps between them. Small steps of the clock keep the measured time
    // close to the real spacing.
    EXPECT_GE(clock->monotonicMs() - started, 3 * CoachRequests::kPollSpacingMs);
    EXPECT_EQ(requests->cleanAnswers(), 1);
    // Four polls and the report, which has no leadMs because no snapshot brought a lead.
    ASSERT_TRUE(fake->waitForRequests(5));
    EXPECT_FALSE(bodies(kMetrics).value(0).contains(QStringLiteral("leadMs")));
}

TEST_F(CoachRequestsTest, UnavailablePollsAreRetriedTwicePerStreamThenFail)
{
    struct Row {
        const char* name;
        QList<FakeAnswer> answers;
        int polls;
    };
    // Two retries are allowed for the whole stream. In the first row the first poll and both
    // retries fail, which makes three. In the second row the 503 and the 502 use up both retries,
    // and the snapshot that follows does not give them back, so the next 503 ends the stream at
    // four polls.
    const QList<Row> rows{
        {"three in a row", {FakeAnswer::error(503), FakeAnswer::error(503), FakeAnswer::error(503)}, 3},
        {"a success between",
         {FakeAnswer::error(503), FakeAnswer::error(502), snapshot("pending", 1), FakeAnswer::error(503)},
         4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (const FakeAnswer& a : row.answers)
            fake->queue("POST", kCoach, a);
        // Answers any poll beyond the queued ones, so a retry too many would go on polling and
        // show in the count.
        fake->on("POST", kCoach, snapshot("pending", 2));
        // Otherwise the line logged in the first row would satisfy the check in the second.
        log->clear();
        // The fake and the requests live on across the rows, so failures and polls are compared
        // with their numbers before the row.
        const int failuresBefore = requests->failures();
        const qsizetype pollsBefore = polls().size();
        const QUuid id = coach(QStringLiteral("coach-1"));
        settleRequests();
        EXPECT_EQ(polls().size() - pollsBefore, row.polls);
        EXPECT_EQ(plainRequests(), 0);
        EXPECT_EQ(requests->failures(), failuresBefore + 1);
        EXPECT_TRUE(log->contains(QStringLiteral("No coaching this time: ")));
        EXPECT_FALSE(entry(id).tip);
    }
}

TEST_F(CoachRequestsTest, RetryAfterIsWaitedOutWithinTheBudget)
{
    // The wait the service asks for, 3 s, replaces the usual short pause. It lies well within the
    // 60 s budget, so the stream goes on and no failure is counted.
    fake->queue("POST", kCoach, FakeAnswer::error(429).withHeader("Retry-After", "3"));
    fake->queue("POST", kCoach, FakeAnswer::json({}));
    const qint64 started = clock->monotonicMs();
    coach(QStringLiteral("coach-1"));
    settleRequests(100);
    EXPECT_EQ(polls().size(), 2);
    EXPECT_GE(clock->monotonicMs() - started, 3'000);
    EXPECT_EQ(requests->failures(), 0);
}

TEST_F(CoachRequestsTest, TheBudgetEndsAStreamThatNeverFinishesWithoutAPlainRequest)
{
    fake->on("POST", kCoach, snapshot("pending", 0));
    const qint64 started = clock->monotonicMs();
    coach(QStringLiteral("coach-1"));
    settleRequests(250);
    EXPECT_GE(clock->monotonicMs() - started, CoachRequests::kBudgetMs);
    // Polls keep their spacing to the end, so the budget divided by the spacing is the most there
    // can be.
    EXPECT_LE(polls().size(), int(CoachRequests::kBudgetMs / CoachRequests::kPollSpacingMs));
    // Running out of time is a failure and does not fall back to a plain request, unlike a stream
    // stopped by a newer take.
    EXPECT_EQ(plainRequests(), 0);
    EXPECT_EQ(requests->failures(), 1);
    EXPECT_EQ(presentation->inFlightSeen, QList<int>{0});
}

TEST_F(CoachRequestsTest, AStalledPollIsGivenUpFiveSecondsAfterTheBudget)
{
    fake->on("POST", kCoach, FakeAnswer::stall());
    coach(QStringLiteral("coach-1"));
    // The poll has to be with the fake before the clock moves, as this test is about a request
    // already under way.
    ASSERT_TRUE(fake->waitForRequests(1));
    // Stops 10 ms before the budget and its grace are over. The 20 ms added below go 10 ms past
    // that point.
    clock->advance(CoachRequests::kBudgetMs + CoachRequests::kPollGraceMs - 10);
    // Giving up runs on this thread from the clock's timer (the abort, the request's end, the
    // failure): once the queue stands, a poll given up too early would show.
    settle();
    EXPECT_EQ(requests->inFlight(), 1);
    EXPECT_EQ(requests->failures(), 0);
    clock->advance(20);
    ASSERT_TRUE(QTest::qWaitFor([&] { return requests->inFlight() == 0; }, 5'000));
    EXPECT_EQ(requests->failures(), 1);
    EXPECT_EQ(polls().size(), 1) << "the budget is spent: no retry";
    // The connection was really closed. A request merely forgotten by the client would stay open
    // at the service.
    EXPECT_TRUE(fake->closedBeforeAnswer(0));
}

TEST_F(CoachRequestsTest, CoachGoneKeepsAStreamedLeadAndFailsWithoutOne)
{
    // The first poll brings a lead and an aside, and the next one learns that the coach is gone.
    // What was streamed by then is kept as the result, so no failure counts.
    fake->queue("POST", kCoach,
                snapshot("findings", 1, tipJson(), QJsonArray{asideJson("vocabulary", "home", "house")}));
    fake->on("POST", kCoach, FakeAnswer::error(404, {}, QStringLiteral("coach_gone")));
    const QUuid kept = coach(QStringLiteral("coach-1"));
    settleRequests();
    ASSERT_TRUE(entry(kept).tip);
    EXPECT_EQ(entry(kept).tip->before, QStringLiteral("he go"));
    EXPECT_EQ(entry(kept).also.size(), 1);
    EXPECT_TRUE(presentation->rechecks.isEmpty());
    EXPECT_EQ(requests->failures(), 0);

    // The standing 404 now meets the very first poll. With no lead to keep this counts as a
    // failure, and no plain request takes its place.
    const QUuid lost = coach(QStringLiteral("coach-2"));
    settleRequests();
    EXPECT_FALSE(entry(lost).tip);
    EXPECT_EQ(requests->failures(), 1);
    EXPECT_EQ(plainRequests(), 0);
}

TEST_F(CoachRequestsTest, FailedOrUnfinishedPhasesAndUndecodableSnapshotsFail)
{
    // A phase of "failed", a phase of "done" that comes in a snapshot instead of a final result,
    // and a snapshot without a cursor, which cannot be decoded. Each ends its stream with one
    // failure.
    const QList<FakeAnswer> endings{
        snapshot("failed", 0),
        snapshot("done", 0),
        FakeAnswer::json({{QStringLiteral("snapshot"), QJsonObject{{QStringLiteral("lead"), tipJson()}}}}),
    };
    int failures = 0;
    for (const FakeAnswer& ending : endings) {
        fake->queue("POST", kCoach, ending);
        coach(QStringLiteral("coach-1"));
        settleRequests();
        EXPECT_EQ(requests->failures(), ++failures);
    }
    EXPECT_EQ(plainRequests(), 0);
}

TEST_F(CoachRequestsTest, ANewerTakeStopsTheOlderStreamWhichAsksPlainly)
{
    // The answer depends on the request: a plain one gets a tip, a poll gets a pending snapshot
    // 100 ms later. A stream therefore cannot finish by itself, and a tip can only come from a
    // plain request after the stream was stopped.
    fake->on("POST", kCoach, [](const test::RecordedRequest& r) {
        const QJsonObject body = r.json();
        if (!body.contains(QStringLiteral("after")))
            return FakeAnswer::json({{QStringLiteral("tip"), tipJson()}});
        return snapshot("pending", 0).after(100);
    });
    const QUuid older = coach(QStringLiteral("coach-old"));
    // The older stream must be under way before the newer take arrives, or there would be nothing
    // to stop.
    ASSERT_TRUE(fake->waitForRequests(1));
    const QUuid newer = coach(QStringLiteral("coach-new"));
    // The newer stream never ends on its own; dismissing coaching stops it.
    QDeadlineTimer guard(10'000);
    // settleRequests would wait for no requests at all, but the newer stream stays open, so this
    // loop ends at one.
    while (requests->inFlight() > 1 && !guard.hasExpired()) {
        QTest::qWait(5);
        clock->advance(50);
    }
    ASSERT_EQ(requests->inFlight(), 1);
    ASSERT_TRUE(entry(older).tip);
    EXPECT_EQ(presentation->held.size(), 1);
    EXPECT_TRUE(presentation->pendingEnded.size() >= 1);
    // Counts plain requests that name the older coach. The stopped stream asks exactly once, and
    // still sends its coach id.
    int olderPlain = 0;
    for (const QJsonObject& body : bodies(kCoach))
        olderPlain += !body.contains(QStringLiteral("after")) &&
            body.value(QStringLiteral("coachId")).toString() == QStringLiteral("coach-old");
    EXPECT_EQ(olderPlain, 1);

    // The takes began under another generation, so this change stands for coaching being
    // dismissed. The newer stream then stops and asks plainly as well.
    presentation->currentGeneration = 1;
    settleRequests();
    ASSERT_TRUE(entry(newer).tip);
    // The one card held is still the older take's. The newer answer is filed in the history
    // without being shown.
    EXPECT_EQ(presentation->held.size(), 1) << "a dismissed generation holds nothing";
}

TEST_F(CoachRequestsTest, ClosedStreamsAndDismissedGenerationsFileButHoldNothing)
{
    struct Row {
        const char* name;
        // True closes the card of this take, false dismisses coaching by moving on the generation.
        bool close;
    };
    for (const Row row : {Row{"card closed", true}, Row{"coaching dismissed", false}}) {
        SCOPED_TRACE(row.name);
        presentation->progressed.clear();
        presentation->held.clear();
        // Polls repeat the same lead without end, so only the stop can lead to the plain request.
        // Its answer also says something in English, which could be celebrated.
        fake->on("POST", kCoach, [](const test::RecordedRequest& r) {
            if (!r.json().contains(QStringLiteral("after")))
                return FakeAnswer::json(
                    {{QStringLiteral("tip"), tipJson()}, {QStringLiteral("saidInEnglish"), QJsonArray{"okay"}}});
            return snapshot("lead", 0, tipJson()).after(100);
        });
        const int cleanBefore = requests->cleanAnswers();
        const int failuresBefore = requests->failures();
        const QUuid id = coach(QStringLiteral("coach-1"));
        QDeadlineTimer guard(10'000);
        // The lead has to be on show before it can be closed or dismissed.
        while (presentation->progressed.isEmpty() && !guard.hasExpired()) {
            QTest::qWait(5);
            clock->advance(50);
        }
        ASSERT_FALSE(presentation->progressed.isEmpty());
        if (row.close) {
            // Stands in for the user closing the card: its id moves from the shown ones to the
            // closed ones.
            presentation->onShow.remove(presentation->progressed.first());
            presentation->closed.insert(presentation->progressed.first());
        } else {
            ++presentation->currentGeneration;
        }
        // Taken before the plain answer arrives, so that a celebration caused by it would show as
        // a difference.
        const QStringList celebratedBefore = presentation->celebrated;
        settleRequests();
        ASSERT_TRUE(entry(id).tip);
        EXPECT_TRUE(presentation->held.isEmpty());
        // The mark of the closed card is taken away once its answer has come, so it does not pile
        // up.
        EXPECT_TRUE(presentation->closed.isEmpty());
        // The answer has a tip, so it is not clean, and a stop asked for by the user is no failure
        // either.
        EXPECT_EQ(requests->cleanAnswers(), cleanBefore);
        EXPECT_EQ(requests->failures(), failuresBefore);
        if (!row.close) {
            EXPECT_EQ(presentation->celebrated, celebratedBefore);
        }
    }
}

TEST_F(CoachRequestsTest, CleanAnswersTranslationCardsAndGaps)
{
    struct Row {
        const char* name;
        QJsonObject answer;
        std::optional<QString> typed;
        bool wantsGaps;
        // The last four fields are expected counts: clean answers, translation cards, held
        // coaching cards and gap notes.
        int clean;
        int translations;
        int held;
        int gapNotes;
    };
    const QJsonObject english{{QStringLiteral("language"), QStringLiteral("en")}};
    const QJsonObject gapOnly{{QStringLiteral("tip"), tipJson("gap", "perro", "dog")}};
    const QJsonObject spanish{{QStringLiteral("language"), QStringLiteral("es")}, {QStringLiteral("tip"), tipJson()}};
    const QJsonObject british{{QStringLiteral("language"), QStringLiteral("en-GB")}};
    const QJsonObject britishTip{{QStringLiteral("language"), QStringLiteral("en-GB")},
                                 {QStringLiteral("tip"), tipJson()}};
    const QJsonObject glossed{{QStringLiteral("tip"), tipJson("gap", "perro", "dog")},
                              {QStringLiteral("also"), QJsonArray{asideJson("grammar", "he go", "he goes")}}};
    // "en-GB" counts as English, so it gets no translation card, and with a tip it is held as
    // ordinary coaching. Spanish gets a translation card instead, even with a tip. An answer
    // without a tip is clean only if the take was not translated. A gap tip is not held when gaps
    // were not asked for, yet it does not make the answer clean.
    const QList<Row> rows{
        {"clean English", english, {}, false, 1, 0, 0, 0},
        {"translated English", english, QStringLiteral("the dog"), false, 0, 0, 0, 0},
        {"gap words only", gapOnly, {}, false, 0, 0, 0, 0},
        {"translated Spanish", spanish, QStringLiteral("the dog"), false, 0, 1, 0, 0},
        {"translated en-GB without tip", british, QStringLiteral("the dog"), false, 0, 0, 0, 0},
        {"translated en-GB with tip", britishTip, QStringLiteral("the dog"), false, 0, 0, 1, 0},
        {"glossed gap lead", glossed, {}, true, 0, 0, 1, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        *presentation = test::RecordingPresentation{};
        // The assignment above also wiped this link, so it is set again for the fresh recorder.
        presentation->inFlight = [this] { return requests->inFlight(); };
        requests->resetCounts();
        // Replaces the standing answer of the row before.
        fake->on("POST", kCoach, FakeAnswer::json(row.answer));
        // The translate flag goes with the typed text: a row that has one is a translated take.
        const QUuid id = coach(std::nullopt, row.typed.has_value(), row.typed, row.wantsGaps);
        settleRequests();
        EXPECT_EQ(requests->cleanAnswers(), row.clean);
        EXPECT_EQ(presentation->translations.size(), row.translations);
        EXPECT_EQ(presentation->held.size(), row.held);
        EXPECT_EQ(presentation->gaps.size(), row.gapNotes);
        // What the history holds for gap words that were not asked for is left out of this check.
        if (row.answer.contains(QStringLiteral("tip")) && QLatin1String(row.name) != QLatin1String("gap words only")) {
            EXPECT_TRUE(entry(id).tip);
        }
    }
    // The glossed take's lead gave way to its grammar aside.
    EXPECT_EQ(presentation->held.value(0).tip.kind, CoachTipKind::grammar);
    // The recorder is replaced in each row, so this reads the last one. Its gap tip became a gap
    // note, and the grammar aside moved up to be the card's tip.
    EXPECT_EQ(presentation->gaps.value(0).value(0).english, QStringLiteral("dog"));
}

// ---- Scores

namespace {

// A take of `words` words, one of them a phone number and one an e-mail address.
QString takeOf(int words)
{
    QStringList list{QStringLiteral("call"), QStringLiteral("+14155550100"), QStringLiteral("or"),
                     QStringLiteral("mail"), QStringLiteral("ana@example.org")};
    // The five words above count towards `words`, so takeOf(20) adds fifteen. The final mid
    // shortens the list when fewer than five are asked for.
    while (list.size() < words)
        list.append(QStringLiteral("word"));
    return list.mid(0, words).join(QLatin1Char(' '));
}

// Runs the loop until `done` (a guard of real time for loopback traffic, not a clock).
template <class F>
bool waitUntil(F done)
{
    QDeadlineTimer guard(10'000);
    while (!done() && !guard.hasExpired())
        QTest::qWait(5);
    // Asked once more after the loop, so a condition met just as the guard ran out still counts.
    return done();
}

const QString kScore = QStringLiteral("/api/v1/score");

} // namespace

TEST_F(CoachRequestsTest, ATakeOfTwentyWordsIsScoredRedactedWithItsWordsAsSaidAndTheScoreIsKept)
{
    // 19 and 20 words stand on either side of the shortest take that is scored. The other two rows
    // are long enough and differ in one condition each, so the length cannot be what stops them.
    const struct {
        const char* name;
        int words;
        bool scoresOn;
        bool detectorsRun;
        bool sent;
    } cases[] = {{"19 words", 19, true, true, false},
                 {"20 words", 20, true, true, true},
                 {"scores off", 40, false, true, false},
                 {"no detectors: nothing half-redacted", 40, true, false, false}};
    for (const auto& c : cases) {
        // The fake keeps its requests from one row to the next, so only the difference counts.
        const qsizetype before = fake->requests(kScore).size();
        CoachRequests::Links links;
        links.client = Shared<ServerClient>::pointer();
        links.history = &history;
        links.clock = clock.get();
        // The fixture and the tests below leave this link unset and still get as far as scoring,
        // so an unset link counts as on.
        links.progressScores = [on = c.scoresOn] { return on; };
        // Without detectors the text cannot be redacted, so nothing may be sent at all.
        links.detectors = c.detectorsRun ? &detectors : nullptr;
        CoachRequests scoring(std::move(links));
        // Only the entry's id matters here. The scored text is passed separately and differs from
        // the text filed.
        const QUuid entry = fileTake();
        scoring.requestScore(takeOf(c.words), 2.9996, entry);
        if (!c.sent) {
            // Gives a request sent by mistake time to arrive before the count is checked.
            settle();
            EXPECT_EQ(fake->requests(kScore).size(), before) << c.name;
            continue;
        }
        // `this->` is needed because the local `entry`, an id, hides the fixture's method of that
        // name. Waiting for the stored score also keeps `scoring` alive until its answer has been
        // filed.
        ASSERT_TRUE(waitUntil([&] { return this->entry(entry).scoreId.has_value(); })) << c.name;
        const QList<QJsonObject> sent = bodies(kScore);
        ASSERT_EQ(sent.size(), before + 1) << c.name;
        // The phone number and the address are replaced, and the words around them stay. The first
        // 33 characters end within the first filler word.
        EXPECT_EQ(sent.last().value(QStringLiteral("text")).toString().left(33),
                  QStringLiteral("call [number] or mail [email] wor"));
        EXPECT_EQ(sent.last().value(QStringLiteral("words")).toInt(), c.words) << "the words as said";
        // 2.9996 s are 2999.6 ms, cut off and not rounded to 3000.
        EXPECT_EQ(sent.last().value(QStringLiteral("audioMs")).toInt(), 2999);
    }
}

// The phone-number matcher is loaded at the first score: where it is missing, nothing is sent and
// the log line says why.
TEST_F(CoachRequestsTest, AMissingPhoneNumberMatcherSkipsTheScoreSayingWhy)
{
    const QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    // The empty folder is the only place given to look for the matcher, so it is not found even on
    // a machine that has it installed.
    const LocalTextDetectors noMatcher(QString::fromLatin1(LocalTextDetectors::kWordList), QStringLiteral("US"),
                                       {empty.path()});
    CoachRequests::Links links;
    links.client = Shared<ServerClient>::pointer();
    links.history = &history;
    links.clock = clock.get();
    links.detectors = &noMatcher;
    CoachRequests scoring(std::move(links));
    const QUuid entry = fileTake();
    // 25 words are enough for a score, so the missing matcher is the only reason left for sending
    // nothing.
    scoring.requestScore(takeOf(25), 5.0, entry);
    settle();
    EXPECT_TRUE(fake->requests(kScore).isEmpty());
    EXPECT_TRUE(log->contains(QStringLiteral("No score this time: personal details could not be taken out of the "
                                             "text (the phone-number matcher could not be loaded: "
                                             "voxquill-phone.so is not installed")));
    // The missing score leaves the take itself in the history, only without a score id.
    EXPECT_FALSE(this->entry(entry).scoreId.has_value());
}

TEST_F(CoachRequestsTest, AFailedScoreLogsOneLineAndLeavesTheEntryWithoutAScore)
{
    fake->on("POST", kScore, FakeAnswer::error(500));
    const QUuid entry = fileTake();
    requests->requestScore(takeOf(25), 5.0, entry);
    // The failure reaches the log only after the fake has answered, so the test waits for the line
    // and then lets the loop settle before looking at the entry.
    ASSERT_TRUE(waitUntil([&] { return log->contains(QStringLiteral("No score this time: ")); }));
    settle();
    EXPECT_FALSE(this->entry(entry).scoreId.has_value());
}
