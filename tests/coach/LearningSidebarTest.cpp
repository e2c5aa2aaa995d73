// The learning summary's store against the fake service on the manual clock: when it loads (an
// account change at once, a take 8 s later, the last of a quick series), what a failure leaves,
// and that an account change never shows the last account's habits.
#include "coach/LearningSidebar.h"
#include "coach/LearningApi.h"
#include "core/Shared.h"
#include "support/LogCapture.h"
#include "support/ServiceTest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <gtest/gtest.h>

using namespace vq;
using vq::test::FakeAnswer;

namespace {

// Used both to prepare the fake's answers and to count the loads, so the two always mean the same
// endpoint.
const QString kPath = QStringLiteral("/api/v1/learning/sidebar");

// An entry with all its required keys and no short label, which lets the decoding test check that
// the label is optional.
QJsonObject working(const char* id, int thisWeek, int lastWeek)
{
    return {{QStringLiteral("id"), QLatin1String(id)},
            {QStringLiteral("category"), QStringLiteral("fluency")},
            {QStringLiteral("label"), QStringLiteral("Filler words")},
            {QStringLiteral("thisWeek"), thisWeek},
            {QStringLiteral("lastWeek"), lastWeek}};
}

// The defaults make a valid summary with nothing fixed. Tests that need a broken one remove a key
// from the result.
QJsonObject summary(QJsonArray workingOn, QJsonArray fixed = {})
{
    return {{QStringLiteral("belowThreshold"), false},
            {QStringLiteral("coachedWords"), 300},
            {QStringLiteral("workingOn"), workingOn},
            {QStringLiteral("fixed"), fixed}};
}

// Builds the store on links that read the fixture's fields. A test changes the account or the
// history by assigning the field and then notifying the store, in that order.
class LearningSidebarTest : public test::ServiceTest {
protected:
    // The store goes before every other member. Its signal handler writes to published, which is
    // declared after it and would otherwise be gone first.
    ~LearningSidebarTest() override { store.reset(); }

    // Kept out of the constructor because creating the store starts its first load. A test can
    // sign out or queue an answer before calling it.
    void make()
    {
        LearningSidebar::Links links;
        // Each link captures the fixture and reads the field when called, so the store sees a
        // later change without being built again.
        links.userId = [this] { return user; };
        links.newestEntry = [this] { return newest; };
        links.fetch = [this](CancelToken token) { return LearningApi::fetchSidebar(client(), std::move(token)); };
        store = std::make_unique<LearningSidebar>(std::move(links), *clock);
        QObject::connect(store.get(), &LearningSidebar::payloadChanged, [this] { ++published; });
    }
    int loads() const { return int(fake->requests(kPath).size()); }
    // The new id must be in place before the store is told, since a notice with an unchanged
    // newest entry counts as no news.
    void fileTake()
    {
        newest = QUuid::createUuid();
        store->historyMayHaveChanged();
    }

    // The log is declared before its scope, which is initialised from it and puts it in place of
    // the shared system log.
    std::shared_ptr<test::RecordingSystemLog> log = std::make_shared<test::RecordingSystemLog>();
    ScopedShared<SystemLog> logScope{log};
    std::optional<QString> user = QStringLiteral("user-1");
    std::optional<QUuid> newest = QUuid::createUuid();
    std::unique_ptr<LearningSidebar> store;
    int published = 0;
};

// Spins the loop until the store published `n` times (loopback traffic, real time as a guard).
#define AWAIT_PUBLISHED(n)                                                                                             \
    do {                                                                                                               \
        ASSERT_TRUE(QTest::qWaitFor([&] { return published >= (n); }, 5000)) << "published " << published;             \
        EXPECT_EQ(published, (n));                                                                                     \
    } while (false)

TEST_F(LearningSidebarTest, CreatedSignedInItLoadsAtOnceAndSignedOutItPublishesEmptyWithoutARequest)
{
    make();
    AWAIT_PUBLISHED(1);
    EXPECT_EQ(loads(), 1);
    EXPECT_FALSE(store->payload().belowThreshold) << "the fake's summary";
    ASSERT_EQ(store->payload().workingOn.size(), 2);
    EXPECT_EQ(store->payload().workingOn.at(0).id, QStringLiteral("filler-um"));
    ASSERT_EQ(store->payload().fixed.size(), 1);
    EXPECT_EQ(store->payload().fixed.at(0).shortLabel, QStringLiteral("Run-ons"));

    // A second store starts signed out. The fake keeps its requests from the first half, so a load
    // count still at 1 means the new store sent none.
    store.reset();
    published = 0;
    user.reset();
    make();
    AWAIT_PUBLISHED(1);
    EXPECT_EQ(store->payload(), LearningSidebarPayload::empty());
    EXPECT_EQ(loads(), 1) << "no request signed out";
}

// Creating the store already asks for a load, and a refresh straight after must join it. The
// minute that follows would bring out a second load still waiting on a timer.
TEST_F(LearningSidebarTest, LaunchRightAfterCreationLoadsOnce)
{
    make();
    store->refresh(0);
    AWAIT_PUBLISHED(1);
    clock->advance(60'000);
    QCoreApplication::processEvents();
    EXPECT_EQ(loads(), 1);
    EXPECT_EQ(published, 1);
}

TEST_F(LearningSidebarTest, ThreeTakesWithinEightSecondsLoadOnceEightSecondsAfterTheLast)
{
    make();
    AWAIT_PUBLISHED(1);
    store->historyMayHaveChanged(); // the history as it was: no news
    clock->advance(20'000);
    EXPECT_EQ(loads(), 1) << "the history's first value loads nothing";

    // Counted from the first take, the takes come at 0, 3 and 6 s, so the load is due at 14 s. A
    // delay that did not start again with each take would run out at 8 s and be caught by the
    // check just before the due time.
    fileTake();
    clock->advance(3000);
    fileTake();
    clock->advance(3000);
    fileTake();
    clock->advance(LearningSidebar::kAfterTakeMs - 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(loads(), 1);
    clock->advance(1);
    AWAIT_PUBLISHED(2);
    EXPECT_EQ(loads(), 2);
    // Nothing is left over from the first two takes: another minute brings no further load.
    clock->advance(60'000);
    QCoreApplication::processEvents();
    EXPECT_EQ(loads(), 2);
}

// A failed load still publishes, and what it publishes is the empty summary, not the last good
// one. A server error, a body that is not JSON and a missing required key all end the same way.
TEST_F(LearningSidebarTest, AFailedLoadEmptiesTheSummaryAndSaysSoAtDebugLevel)
{
    QJsonObject noFixed = summary({working("a", 1, 2)});
    noFixed.remove(QStringLiteral("fixed"));
    const struct {
        const char* what;
        FakeAnswer answer;
    } cases[] = {
        {"a 500", FakeAnswer::error(500, QStringLiteral("Broken."))},
        {"a body that is not JSON", FakeAnswer::raw(200, "<html>", "text/html")},
        {"a body without \"fixed\"", FakeAnswer::json(noFixed)},
    };
    make();
    AWAIT_PUBLISHED(1);
    ASSERT_FALSE(store->payload().workingOn.isEmpty());
    // Counts publications across the cases. Each case adds two, one for the failure and one for
    // the recovery, so the three cases take it from 1 to 7.
    int expected = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so an entry left by an earlier failure can't satisfy the check
        // below.
        log->clear();
        // The queued answer serves one request only. The refresh after it gets the fake's usual
        // summary again.
        fake->queue("GET", kPath, c.answer);
        store->refresh(0);
        AWAIT_PUBLISHED(expected + 1);
        ++expected;
        EXPECT_EQ(store->payload(), LearningSidebarPayload::empty());
        bool logged = false;
        // Only the level, the category and the start of the text are fixed, because the rest
        // depends on the kind of failure.
        for (const auto& e : log->entries())
            logged = logged ||
                (e.level == LogLevel::debug && e.category == QStringLiteral("LearningSidebar") &&
                 e.text.startsWith(QStringLiteral("sidebar unavailable: ")));
        EXPECT_TRUE(logged);
        // The next load brings it back.
        store->refresh(0);
        AWAIT_PUBLISHED(expected + 1);
        ++expected;
        EXPECT_FALSE(store->payload().workingOn.isEmpty());
    }
}

// Two loads are due here for different reasons: one at once for the new account and one after the
// delay for the history. The second must neither cancel nor postpone the first.
TEST_F(LearningSidebarTest, AnAccountChangeEmptiesAtOnceAndATakeLandingAfterItDoesNotHoldBackItsLoad)
{
    make();
    AWAIT_PUBLISHED(1);
    ASSERT_FALSE(store->payload().workingOn.isEmpty());

    // Another account: the session publishes first, then the history moves to the account's
    // entries. The new summary stalls a moment on the way.
    fake->queue("GET", kPath, FakeAnswer::stall());
    user = QStringLiteral("user-2");
    store->accountMayHaveChanged();
    EXPECT_EQ(store->payload(), LearningSidebarPayload::empty()) << "the last account's habits go at once";
    // The history's news comes while the account's load is still under way, which is the order
    // that could hold that load back.
    newest = QUuid::createUuid();
    store->historyMayHaveChanged();
    ASSERT_TRUE(fake->waitForRequests(int(fake->requests().size()) + 1));
    EXPECT_EQ(loads(), 2) << "the account's load runs at once";
    // Read after the account change, so that the emptying above isn't mistaken for the publication
    // of the answer.
    const int before = published;
    fake->releaseStalled(FakeAnswer::json(summary({working("b", 2, 0)})));
    AWAIT_PUBLISHED(before + 1);
    ASSERT_EQ(store->payload().workingOn.size(), 1);
    EXPECT_EQ(store->payload().workingOn.at(0).id, QStringLiteral("b"));

    // The history's news still loads again, its full delay after it came.
    clock->advance(LearningSidebar::kAfterTakeMs);
    AWAIT_PUBLISHED(before + 2);
    EXPECT_EQ(loads(), 3);
}

// The first load is held at the service, so the sign-out comes while its answer is still open. The
// one publication is the empty summary.
TEST_F(LearningSidebarTest, SigningOutMidLoadDropsTheAnswerAndPublishesEmptyWithoutARequest)
{
    fake->queue("GET", kPath, FakeAnswer::stall());
    make();
    ASSERT_TRUE(fake->waitForRequests(1));
    user.reset();
    store->accountMayHaveChanged();
    AWAIT_PUBLISHED(1);
    EXPECT_EQ(store->payload(), LearningSidebarPayload::empty());
    // The answer carries an entry of its own, so the summary would no longer be empty if the store
    // took it.
    fake->releaseStalled(FakeAnswer::json(summary({working("late", 1, 1)})));
    ASSERT_TRUE(settleNetwork()) << "the late answer arrived and was handled";
    EXPECT_EQ(store->payload(), LearningSidebarPayload::empty()) << "the signed-out account's answer is dropped";
    EXPECT_EQ(loads(), 1);
    // The same account again is no news.
    store->accountMayHaveChanged();
    EXPECT_EQ(loads(), 1);
}

// One bad entry fails the whole summary, unlike the overview's cards, which are dropped one by
// one. Unknown keys are ignored, as "extra" shows.
TEST(LearningSidebarPayloadTest, DecodingIsStrictAboutRequiredValuesAndKeepsOptionalOnes)
{
    QJsonObject noShort = working("a", 1, 2);
    QJsonObject noThisWeek = working("a", 1, 2);
    noThisWeek.remove(QStringLiteral("thisWeek"));
    QJsonObject textCount = working("a", 1, 2);
    // A count sent as text is an error, even when the text is a number.
    textCount[QStringLiteral("lastWeek")] = QStringLiteral("2");
    const QJsonObject fixedSince{{QStringLiteral("id"), QStringLiteral("f")},
                                 {QStringLiteral("category"), QStringLiteral("c")},
                                 {QStringLiteral("label"), QStringLiteral("L")},
                                 {QStringLiteral("weeksClean"), 4},
                                 {QStringLiteral("since"), QStringLiteral("2025-03-01")},
                                 {QStringLiteral("extra"), true}};

    // The entry has no short label and still decodes, with the label left as an empty optional.
    const auto decoded = LearningSidebarPayload::fromJson(summary({noShort}, {fixedSince}));
    ASSERT_TRUE(decoded) << decoded.error().description().toStdString();
    EXPECT_EQ(decoded->workingOn.at(0).shortLabel, std::nullopt);
    EXPECT_EQ(decoded->workingOn.at(0).lastWeek, 2);
    EXPECT_EQ(decoded->fixed.at(0).since, QStringLiteral("2025-03-01"));
    EXPECT_EQ(decoded->fixed.at(0).weeksClean, 4);

    for (const QJsonObject& bad : {noThisWeek, textCount})
        EXPECT_FALSE(LearningSidebarPayload::fromJson(summary({bad}))) << QJsonDocument(bad).toJson().toStdString();
    // The lists may be empty, but this flag has to be there.
    QJsonObject noThreshold = summary({});
    noThreshold.remove(QStringLiteral("belowThreshold"));
    EXPECT_FALSE(LearningSidebarPayload::fromJson(noThreshold));
}

} // namespace
