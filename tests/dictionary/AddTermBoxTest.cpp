/*
 * Checks the box for adding a dictionary term, and the page's list of forms that were not kept,
 * against a scripted server. A test sets the answer for the terms path, drives the box or the
 * page, and waits on the event loop until the request has come back. The box sends its draft
 * through a shared TermStore and then reads the live entry from it, so its message and marked chip
 * follow later changes to the store. Answers therefore have to be set before the call that
 * triggers the request.
 */
#include "dictionary/AddTermBox.h"

#include "core/Defaults.h"
#include "core/Localized.h"
#include "dictionary/DictionaryPageModel.h"
#include "dictionary/LearningSettings.h"
#include "dictionary/TermJson.h"
#include "support/ModelRows.h"
#include "support/ServiceTest.h"

#include <QDeadlineTimer>

using namespace vq;
using namespace vq::test;

namespace {

class AddTermBoxTest : public ServiceTest {
protected:
    Defaults defaults;
    std::optional<QString> account = QStringLiteral("user-1");
    // The store points at `defaults` and the box refers to the store, so the order of these
    // members matters: each is built after what it uses and destroyed before it. The account is
    // read through the lambda at the time of a call.
    TermStore store{{&client(), &defaults, [this] { return account; }}};
    AddTermBox box{store};

    static QJsonObject added(QJsonObject term, bool commonWord)
    {
        return {{QStringLiteral("term"), term}, {QStringLiteral("commonWord"), commonWord}};
    }
    static QJsonObject personTerm(const QString& term, bool listenOnly = false)
    {
        QJsonObject t = termJson(term);
        t[QStringLiteral("category")] = QStringLiteral("person");
        t[QStringLiteral("listenOnly")] = listenOnly;
        return t;
    }
    // Counts by path and passes no method, so it stands for the adds only in tests where nothing
    // else has been sent to that path.
    qsizetype posts() const { return fake->requests(kTermsPath).size(); }
    template <class F>
    static bool waitFor(F done)
    {
        QDeadlineTimer deadline(5000);
        while (!done() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
        // Asks once more after the loop, so a time-out comes back as false and the caller's
        // assertion fails instead of the test hanging.
        return done();
    }
    QStringList pickerValues()
    {
        QStringList out;
        for (const QVariantMap& chip : test::rowsOf(*box.picker()))
            out << chip.value(QStringLiteral("value")).toString();
        return out;
    }
    // An empty result means that no chip is marked.
    QString selectedChip()
    {
        for (const QVariantMap& chip : test::rowsOf(*box.picker()))
            if (chip.value(QStringLiteral("selected")).toBool())
                return chip.value(QStringLiteral("value")).toString();
        return {};
    }
};

TEST_F(AddTermBoxTest, TwoQuickReturnsSendOneAdd)
{
    // The stalled answer keeps the first add in flight, so the second commit arrives while the box
    // is still saving.
    fake->on("POST", kTermsPath, FakeAnswer::stall());
    box.open();
    box.setDraft(QStringLiteral("Anya"));
    box.commit();
    box.commit();
    ASSERT_TRUE(fake->waitForRequests(1));
    // Gives a second request the time to arrive; without it the count could pass merely by being
    // taken too early.
    settle();
    EXPECT_TRUE(box.saving());
    EXPECT_FALSE(box.canSave());
    fake->releaseStalled(FakeAnswer::json(added(personTerm(QStringLiteral("Anya")), false)));
    ASSERT_TRUE(waitFor([&] { return !box.saving(); }));
    EXPECT_EQ(posts(), 1);
    EXPECT_EQ(box.outcomeKind(), QStringLiteral("added"));
}

TEST_F(AddTermBoxTest, ARefusalKeepsTheDraftASuccessEmptiesItAndPutsTheGuessFirst)
{
    box.open();
    EXPECT_EQ(box.outcomeKind(), QStringLiteral("none"));
    // Without its spaces the draft is a single letter, which is refused before any request is
    // made. The draft stays exactly as typed, spaces included, so that it can be corrected.
    box.setDraft(QStringLiteral("  x "));
    box.commit();
    ASSERT_TRUE(waitFor([&] { return !box.saving(); }));
    EXPECT_EQ(box.outcomeKind(), QStringLiteral("refused"));
    EXPECT_EQ(box.message(), localized("dictionary.add.tooShort"));
    EXPECT_EQ(box.draft(), QStringLiteral("  x "));
    EXPECT_EQ(posts(), 0);

    fake->on("POST", kTermsPath, FakeAnswer::json(added(personTerm(QStringLiteral("Anya")), false)));
    // Echoes the category it was sent, so the mark can move to "place" only if the request really
    // carried that value.
    fake->on("PATCH", kTermsPath, [](const RecordedRequest& r) {
        QJsonObject t = personTerm(QStringLiteral("Anya"));
        t[QStringLiteral("category")] = r.json().value(QStringLiteral("category"));
        return FakeAnswer::json({{QStringLiteral("term"), t}});
    });
    box.setDraft(QStringLiteral("anya"));
    box.commit();
    ASSERT_TRUE(waitFor([&] { return !box.saving(); }));
    // Success empties the draft but leaves the box open for the next term. The message shows the
    // server's spelling, "Anya", not the "anya" that was typed.
    EXPECT_EQ(box.draft(), QString());
    EXPECT_TRUE(box.adding());
    EXPECT_EQ(box.message(), localized("dictionary.add.added %@", QStringLiteral("Anya")));
    EXPECT_EQ(pickerValues(), (QStringList{"person", "product", "organisation", "term", "acronym", "place", "other"}));
    EXPECT_EQ(selectedChip(), QStringLiteral("person"));

    // Picking another moves the mark once the store has the change; the guess keeps its place.
    box.pick(QStringLiteral("place"));
    ASSERT_TRUE(waitFor([&] { return selectedChip() == QStringLiteral("place"); }));
    // The order stays fixed after the guess, so the chips do not jump under the pointer when
    // another one is picked.
    EXPECT_EQ(pickerValues().first(), QStringLiteral("person"));
    EXPECT_EQ(fake->requests().last().json().value(QStringLiteral("category")), QStringLiteral("place"));

    // Reopening clears the outcome and keeps the draft; cancel forgets both.
    box.setDraft(QStringLiteral("next"));
    box.open();
    EXPECT_EQ(box.outcomeKind(), QStringLiteral("none"));
    EXPECT_EQ(box.draft(), QStringLiteral("next"));
    box.cancel();
    EXPECT_FALSE(box.adding());
    EXPECT_EQ(box.draft(), QString());
}

TEST_F(AddTermBoxTest, TheCommonWordCardFollowsTheLiveEntry)
{
    // The add answers with listenOnly true and marks the term as a common word; the later change
    // answers with listenOnly false, which is what switches the card's message.
    fake->on("POST", kTermsPath, FakeAnswer::json(added(personTerm(QStringLiteral("Will"), true), true)));
    fake->on("PATCH", kTermsPath,
             FakeAnswer::json({{QStringLiteral("term"), personTerm(QStringLiteral("Will"), false)}}));
    box.open();
    box.setDraft(QStringLiteral("Will"));
    box.commit();
    ASSERT_TRUE(waitFor([&] { return !box.saving(); }));
    EXPECT_EQ(box.outcomeKind(), QStringLiteral("common"));
    EXPECT_TRUE(box.listenOnly());
    EXPECT_EQ(box.message(), localized("dictionary.add.common %@", QStringLiteral("Will")));

    box.alwaysCapitals();
    ASSERT_TRUE(waitFor([&] { return !box.listenOnly(); }));
    // The change names the term and the one field that differs, so nothing else about the entry
    // can be overwritten by it.
    EXPECT_EQ(fake->requests().last().json(),
              (QJsonObject{{QStringLiteral("term"), QStringLiteral("Will")}, {QStringLiteral("listenOnly"), false}}));
    EXPECT_EQ(box.message(), localized("dictionary.add.capitalsOn %@", QStringLiteral("Will")));

    // Gone from the store, the term shows as it was added.
    fake->on("DELETE", kTermsPath, FakeAnswer::json({}));
    finish(store.remove(QStringLiteral("Will")));
    EXPECT_EQ(box.message(), localized("dictionary.add.common %@", QStringLiteral("Will")));
}

TEST_F(AddTermBoxTest, ANotKeptFormsRefusalTakesThePlaceOfItsReason)
{
    QJsonObject payload = payloadJson({termJson(QStringLiteral("Anya"))}, true);
    payload[QStringLiteral("notKept")] = QJsonArray{
        QJsonObject{{QStringLiteral("form"), QStringLiteral("teh")},
                    {QStringLiteral("status"), QStringLiteral("refused")},
                    {QStringLiteral("reason"), QStringLiteral("a typo")},
                    {QStringLiteral("sightings"), 2},
                    {QStringLiteral("lastSeenAt"), QStringLiteral("2026-12-01T10:00:00Z")}}};
    fake->on("GET", kTermsPath, FakeAnswer::json(payload));
    // The refusal arrives as a status and a code, and the row has to show the localized text for
    // that code, not the code itself.
    fake->on("POST", kTermsPath, FakeAnswer::json(422, {{QStringLiteral("code"), QStringLiteral("not_allowed")}}));
    PreferenceStore preferences{defaults};
    LearningSettings learningSettings{preferences};
    DictionaryPageModel page{store, learningSettings, defaults, {[] { return true; }, {}}};
    page.pageShown();
    NotKeptRows& rows = *page.notKeptRows();
    ASSERT_TRUE(waitFor([&] { return rows.rowCount() == 1; }));
    const QModelIndex row = rows.index(0);
    EXPECT_EQ(rows.data(row, NotKeptRows::MetaRole).toString(),
              localized("dictionary.notKept.refused") + QStringLiteral(" \u00B7 a typo"));
    page.addNotKept(QStringLiteral("teh"));
    // The index is fetched anew each time, because a model index should not be kept across changes
    // to its model.
    ASSERT_TRUE(waitFor([&] { return !rows.data(rows.index(0), NotKeptRows::RefusalRole).toString().isEmpty(); }));
    EXPECT_EQ(rows.data(rows.index(0), NotKeptRows::RefusalRole).toString(), localized("dictionary.add.notAllowed"));
    EXPECT_EQ(rows.data(rows.index(0), NotKeptRows::FormRole).toString(), QStringLiteral("teh"));

    // Accepted, the form leaves the list.
    fake->on("POST", kTermsPath, FakeAnswer::json(added(termJson(QStringLiteral("teh")), false)));
    page.addNotKept(QStringLiteral("teh"));
    ASSERT_TRUE(waitFor([&] { return rows.rowCount() == 0; }));
}

TEST_F(AddTermBoxTest, LeavingThePageEndsItsRefresh)
{
    // The refresh is left unanswered, so the page is hidden and destroyed while its request is
    // still open.
    fake->on("GET", kTermsPath, FakeAnswer::stall());
    PreferenceStore preferences{defaults};
    LearningSettings learningSettings{preferences};
    {
        DictionaryPageModel page{store, learningSettings, defaults, {[] { return true; }, {}}};
        page.pageShown();
        ASSERT_TRUE(fake->waitForRequests(1));
        page.pageHidden();
        settle();
    }
    // Now the answer carries a term. Had the refresh outlived the page, "Anya" would turn up in
    // the store.
    fake->releaseStalled(FakeAnswer::json(payloadJson({termJson(QStringLiteral("Anya"))})));
    settle();
    EXPECT_TRUE(store.entries().isEmpty());
}

} // namespace
