/*
 * Checks how the history store fills in missing totals from the service's statistics. When an
 * account without a totals file is activated, the store rebuilds the totals from its entries at
 * once and asks the service as well; the answer arrives through the event loop and raises each
 * number that is smaller. The tests script the fake service's answer, then compare the totals in
 * memory, the saved totals.json and the log. The last test calls HistoryApi::fetchStats directly,
 * with no store.
 */
#include "history/HistoryFixture.h"

#include "history/HistoryApi.h"
#include "support/ServiceTest.h"

#include <QJsonObject>

#include <gtest/gtest.h>

using namespace vq;
using namespace vq::test;

namespace {

// The store asks the fake service for the account's statistics when its totals are missing.
class HistoryStatsTest : public HistoryFixture<ServiceTest> {
protected:
    // Adds fetchStats to the fixture's links, so the store reaches the fake service through the
    // test's client.
    HistoryStore::Links withService()
    {
        HistoryStore::Links l = links();
        l.fetchStats = [this](CancelToken token) { return HistoryApi::fetchStats(client(), std::move(token)); };
        return l;
    }
    static FakeAnswer stats(qint64 words, qint64 dictations, qint64 seconds, qint64 suggestions, QStringList days)
    {
        return FakeAnswer::json({{QStringLiteral("words"), words},
                                 {QStringLiteral("dictations"), dictations},
                                 {QStringLiteral("seconds"), seconds},
                                 {QStringLiteral("suggestions"), suggestions},
                                 {QStringLiteral("activeDays"), QJsonArray::fromStringList(days)}});
    }
    QList<RecordedRequest> statsRequests() const { return fake->requests(QStringLiteral("/api/v1/stats")); }
    // Called before an account is activated, this gives it readable totals, so the store has no
    // reason to ask the service.
    void writeTotals(const QString& account, const HistoryTotals& totals)
    {
        put(accountDir(account) + QStringLiteral("/totals.json"), QJsonDocument(totals.toJson()).toJson());
    }
};

} // namespace

TEST_F(HistoryStatsTest, MissingTotalsAskTheServiceOnceAndKeepTheLargerOfEach)
{
    HistoryEntry one = made(5, QStringLiteral("one two three"));
    HistoryEntry two = made(6, QStringLiteral("four five"));
    seed({one, two});
    // The history holds 2 takes and 5 words while the service reports 1 dictation and 40 words, so
    // the merge has to go both ways.
    fake->on("GET", QStringLiteral("/api/v1/stats"), stats(40, 1, 9, 0, {QStringLiteral("2025-12-01")}));

    HistoryStore& s = start(withService());
    s.activate(kAccount);
    EXPECT_EQ(s.totals().dictations, 2); // rebuilt at once
    ASSERT_TRUE(fake->waitForRequests(1));
    EXPECT_EQ(statsRequests().first().bearerToken(), QByteArray(kToken));
    // The request having arrived does not mean that its answer has been applied, so the loop runs
    // until the words change, for at most five seconds.
    QDeadlineTimer guard(5000);
    while (s.totals().words != 40 && !guard.hasExpired())
        settle();

    EXPECT_EQ(s.totals().words, 40); // raised
    EXPECT_EQ(s.totals().dictations, 2); // kept
    EXPECT_DOUBLE_EQ(s.totals().seconds, 9.0);
    // The days are joined, not replaced: one comes from the service, the other from the seeded
    // takes.
    EXPECT_EQ(s.totals().activeDays, (QStringList{QStringLiteral("2025-12-01"), QStringLiteral("2026-01-15")}));
    EXPECT_TRUE(log->contains(QStringLiteral("Reseeded totals from the server")));
    const auto saved = HistoryTotals::fromJson(
        QJsonDocument::fromJson(read(accountDir() + QStringLiteral("/totals.json"))).object());
    EXPECT_EQ(saved.value(), s.totals());

    // Next start: the file is there, the service is not asked again.
    start(withService()).activate(kAccount);
    settle();
    EXPECT_EQ(statsRequests().size(), 1);
}

TEST_F(HistoryStatsTest, AnAnswerNoLargerThanTheTotalsChangesNothing)
{
    HistoryStore& s = start(withService());
    s.activate(kAccount); // new account: zero totals, the fake's default answer is all zero
    // Shows that the service was asked, so the unchanged totals below are the result of its answer
    // and not of a missing request.
    ASSERT_TRUE(fake->waitForRequests(1));
    settle();
    EXPECT_EQ(s.totals(), HistoryTotals{});
    EXPECT_FALSE(log->contains(QStringLiteral("Reseeded")));
}

TEST_F(HistoryStatsTest, AnAnswerForAnotherAccountIsDropped)
{
    const QString other = QStringLiteral("account-2");
    const HistoryTotals otherTotals{5, 1, 2, 0, {QStringLiteral("2026-01-10")}};
    writeTotals(other, otherTotals);
    // Holds back the first account's answer until the other account is active.
    fake->queue("GET", QStringLiteral("/api/v1/stats"), FakeAnswer::stall());

    HistoryStore& s = start(withService());
    s.activate(kAccount);
    ASSERT_TRUE(fake->waitForRequests(1));
    s.activate(other); // readable totals: no request of its own
    fake->releaseStalled(stats(1000, 1000, 1000, 1000, {QStringLiteral("2025-01-01")}));
    // A dropped answer gives no signal to wait for, so the loop gets twenty turns in which a wrong
    // merge could show.
    for (int i = 0; i < 20; ++i)
        settle();
    EXPECT_EQ(statsRequests().size(), 1);
    EXPECT_EQ(s.totals(), otherTotals);
    EXPECT_FALSE(log->contains(QStringLiteral("Reseeded")));
    const auto firstSaved = HistoryTotals::fromJson(
        QJsonDocument::fromJson(read(accountDir() + QStringLiteral("/totals.json"))).object());
    // The first account's file still has the zeros saved at its activation, so the late answer was
    // not written there either.
    EXPECT_EQ(firstSaved.value(), HistoryTotals{});
}

TEST_F(HistoryStatsTest, TheStatsAnswerNeedsEveryField)
{
    // With the other fields missing, the answer is a decoding error and not a set of totals padded
    // with zeros.
    fake->on("GET", QStringLiteral("/api/v1/stats"), FakeAnswer::json({{QStringLiteral("words"), 3}}));
    const auto answer = finish(HistoryApi::fetchStats(client()));
    ASSERT_FALSE(answer.ok());
    EXPECT_EQ(answer.error().kind, ClientError::Kind::decoding);
}
