// A take with coaching on (the default), on real peers: once the words land, the application
// follows the fake's coach stream from its first cursor to its final answer, reports the
// coach's timing once, and files the tip and its further finding on the take's history entry.
// A take of 25 words is scored with its phone number and e-mail address taken out.
#include "EndToEndTest.h"

#include <QElapsedTimer>
#include <QJsonArray>

#include <gtest/gtest.h>

#include <algorithm>

using namespace vq::test;

namespace {

TEST_F(EndToEndTest, ATakesCoachStreamIsFollowedToItsFinalAndFiledOnItsEntry)
{
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    // Counts the sidebar reads in the whole request log, so the number only means something
    // against an earlier count. The log is held in one local list because begin and end must come
    // from the same list.
    const auto sidebarReads = [&] {
        const QList<QJsonObject> requests = desktop.requests();
        return std::count_if(requests.begin(), requests.end(), [](const QJsonObject& r) {
            return r.value(QStringLiteral("path")).toString() == QStringLiteral("/api/v1/learning/sidebar");
        });
    };
    take(2500);
    ASSERT_TRUE(waitUntil([&] { return editor.text().endsWith(kTranscript); }, kDeliveryMs))
        << "mousepad holds \"" << editor.text().toStdString() << "\"";
    // Started once the words are seen in the editor, so the pause checked at the end is measured
    // from delivery and not from the start of the take.
    QElapsedTimer sinceDelivery;
    sinceDelivery.start();
    // Reads made up to delivery, such as those of the start, belong to this baseline; only a count
    // above it shows a new read.
    const auto readsAtDelivery = sidebarReads();

    // Matches on the text and the tip together: an entry that has its words but no tip yet gives
    // nullopt, which keeps the wait below going.
    const auto coachedEntry = [&]() -> std::optional<QJsonObject> {
        for (const QJsonObject& e : historyEntries())
            if (e.value(QStringLiteral("text")).toString() == kTranscript && e.contains(QStringLiteral("tip")))
                return e;
        return std::nullopt;
    };
    ASSERT_TRUE(waitUntil([&] { return coachedEntry().has_value(); }, 20000)) << "no tip was filed on the take\n"
                                                                              << appLog().toStdString();
    const QJsonObject entry = *coachedEntry();
    EXPECT_EQ(entry.value(QStringLiteral("tip")).toObject().value(QStringLiteral("after")).toString(),
              QStringLiteral("Greetings from"));
    EXPECT_EQ(entry.value(QStringLiteral("also")).toArray().size(), 1);

    QList<QJsonObject> cursors;
    QList<QJsonObject> coachTimings;
    // Each poll walks the full request log again, so both lists are emptied first; otherwise a
    // second poll would add the same requests twice and break the exact counts below. The coach's
    // timing ends the wait, and the cursors are gathered in the same pass.
    const auto read = [&] {
        cursors.clear();
        coachTimings.clear();
        for (const QJsonObject& r : desktop.requests()) {
            const QString path = r.value(QStringLiteral("path")).toString();
            const QJsonObject body = r.value(QStringLiteral("json")).toObject();
            // A request without a cursor still adds an empty object, so it counts towards the
            // three and fails the phase check.
            if (path == QStringLiteral("/api/v1/coach"))
                cursors.append(body.value(QStringLiteral("after")).toObject());
            // The path alone is not enough: the body's kind tells the coach's timing from other
            // metrics.
            if (path == QStringLiteral("/api/v1/metrics") &&
                body.value(QStringLiteral("kind")).toString() == QStringLiteral("coach"))
                coachTimings.append(body);
        }
        return !coachTimings.isEmpty();
    };
    ASSERT_TRUE(waitUntil(read, 10000)) << "no coach timing was reported";
    const QStringList phases{QStringLiteral("pending"), QStringLiteral("lead"), QStringLiteral("findings")};
    // Three requests, each naming the phase reached so far: the one sent at pending, the one at
    // lead, and the one at findings, which brings the final answer. The size is asserted first
    // because the loop indexes 0 to 2.
    ASSERT_EQ(cursors.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(cursors[i].value(QStringLiteral("phase")).toString(), phases[i]);
    EXPECT_EQ(cursors[0].value(QStringLiteral("count")).toInt(), 0);
    ASSERT_EQ(coachTimings.size(), 1);
    EXPECT_EQ(coachTimings[0].value(QStringLiteral("doneMs")), coachTimings[0].value(QStringLiteral("totalMs")));
    EXPECT_FALSE(appLog().contains("No coaching this time")) << appLog().toStdString();

    // The new take brings the sidebar's habits again, once the history has been still a while.
    ASSERT_TRUE(waitUntil([&] { return sidebarReads() > readsAtDelivery; }, 30000))
        << "the sidebar was not read again after the take";
    // A new read first seen 2500 ms after delivery would fail here; one seen at 3000 ms or later
    // passes.
    EXPECT_GE(sinceDelivery.elapsed(), 3000) << "the sidebar is read again after a pause, not at once";
}

} // namespace

namespace {

// A take of 25 words with a phone number and an e-mail address in it.
const QString kLongTranscript = QStringLiteral(
    "Please call me back on +1 415 555 0100 or write to ana@example.org before Friday "
    "so we can settle the plan for the harbour trip.");

// Has the fake service answer with the long transcript in place of the usual one, so the tests
// wait for kLongTranscript in the editor.
class ScoredTakeTest : public EndToEndTest {
protected:
    QStringList serviceArguments() override
    {
        return {QStringLiteral("--transcript"), kLongTranscript, QStringLiteral("--save"), receivedFolder()};
    }
};

TEST_F(ScoredTakeTest, ALongTakeIsScoredWithoutItsPhoneNumberAndAddressAndTheScoreIsKept)
{
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    take(2500);
    ASSERT_TRUE(waitUntil([&] { return editor.text().endsWith(kLongTranscript); }, kDeliveryMs))
        << "mousepad holds \"" << editor.text().toStdString() << "\"";

    QList<QJsonObject> scored;
    const auto read = [&] {
        scored.clear();
        for (const QJsonObject& r : desktop.requests())
            if (r.value(QStringLiteral("path")).toString() == QStringLiteral("/api/v1/score"))
                scored.append(r.value(QStringLiteral("json")).toObject());
        return !scored.isEmpty();
    };
    ASSERT_TRUE(waitUntil(read, 10000)) << "no score was asked for\n" << appLog().toStdString();
    // Exactly one request for the take; first() below relies on the list not being empty.
    ASSERT_EQ(scored.size(), 1);
    const QString sent = scored.first().value(QStringLiteral("text")).toString();
    // Both checks are needed: the placeholders must be there, and the original digits and domain
    // must be gone, since a placeholder could also stand beside the text it replaces.
    EXPECT_TRUE(sent.contains(QStringLiteral("[number]")) && sent.contains(QStringLiteral("[email]")))
        << sent.toStdString();
    EXPECT_FALSE(sent.contains(QStringLiteral("555")) || sent.contains(QStringLiteral("example.org")))
        << sent.toStdString();
    // The count is taken before the replacement: "+1 415 555 0100" is four words and the address
    // one. Counted afterwards, with the number as a single "[number]", it would be 22.
    EXPECT_EQ(scored.first().value(QStringLiteral("words")).toInt(), 25) << "the words as said";

    // The fake's score id lands on the take's entry.
    EXPECT_TRUE(waitUntil(
        [&] {
            // The entry is found by the full transcript, so this also shows that the history keeps
            // the number and address that were taken out of the scored text.
            for (const QJsonObject& e : historyEntries())
                if (e.value(QStringLiteral("text")).toString() == kLongTranscript &&
                    e.contains(QStringLiteral("scoreId")))
                    return true;
            return false;
        },
        5000));
}

} // namespace
