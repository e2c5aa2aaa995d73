/*
 * Runs TermStore against a fake service and checks both the list it keeps and the requests it
 * sends. A test first registers an answer with fake->on or serve, then calls the store and waits
 * with finish, and only then looks at the result; most tests load a list through refresh before
 * they change it. The account is a plain member that the store reads through a function, so a test
 * signs in or out by assigning it and then, where the lists should be dropped, calling
 * followAccount. Announcements of learned terms also depend on Defaults, which keeps the terms
 * already seen for each account.
 */
#include "dictionary/TermStore.h"
#include "core/Defaults.h"
#include "core/Localized.h"
#include "dictionary/TermJson.h"
#include "dictionary/TermsApi.h"
#include "support/ServiceTest.h"
#include "support/TestTexts.h"

using namespace vq;
using namespace vq::test;

namespace {

// Members are built in the order written, so defaults and account exist before the store that is
// given access to them, and they are destroyed after it.
class TermStoreTest : public ServiceTest {
protected:
    Defaults defaults; // in memory
    // Without a value nobody is signed in.
    std::optional<QString> account = QStringLiteral("user-1");
    TermStore store{{&client(), &defaults, [this] { return account; }}};

    // Sets the answer for later refreshes and changes nothing in the store by itself. The answer
    // stays in place, so a refresh that follows a failed change gets this same list again.
    void serve(const QJsonArray& terms) { fake->on("GET", kTermsPath, FakeAnswer::json(payloadJson(terms, true))); }

    QStringList terms() const
    {
        QStringList out;
        for (const DictionaryEntry& e : store.entries())
            out << e.term;
        return out;
    }

    // Counts by method alone, whatever the path.
    qsizetype requestsTo(const QByteArray& method) const
    {
        return std::count_if(fake->requests().begin(), fake->requests().end(),
                             [&](const RecordedRequest& r) { return r.method == method; });
    }
};

TEST_F(TermStoreTest, RefusesLocallyWithoutARequest)
{
    // The list has to be loaded first, because the refusal of a duplicate compares with the terms
    // the store holds.
    serve({termJson(QStringLiteral("Caf\u00E9"))});
    finish(store.refresh());
    struct Case {
        QString typed;
        const char* key;
    };
    // The first input is five characters long but is trimmed to one, which is too short. 65
    // characters are one too many. The third differs from the listed term only in how its accent
    // is composed, and counts as the same.
    const Case cases[] = {
        {QStringLiteral("  a  "), "dictionary.add.tooShort"},
        {QString(65, QLatin1Char('x')), "dictionary.add.tooLong"},
        {QStringLiteral("Cafe\u0301"), "dictionary.add.already"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(finish(store.add(c.typed)), TermStore::AddOutcome::refused(localized(c.key))) << c.key;
    EXPECT_EQ(requestsTo("POST"), 0);

    // Echoes the spelling it was sent, so each accepted term comes back as a row of its own.
    fake->on("POST", kTermsPath, [](const RecordedRequest& r) {
        return FakeAnswer::json({{QStringLiteral("term"), termJson(r.json().value(QStringLiteral("term")).toString())},
                                 {QStringLiteral("commonWord"), false}});
    });
    // The accepted lengths at both limits: 64 characters and 2. The emoji term is two characters
    // in four UTF-16 units.
    for (const QString& typed :
         {QString(64, QLatin1Char('x')), QStringLiteral("ab"), QStringLiteral("\U0001F600\U0001F389")})
        EXPECT_TRUE(finish(store.add(typed)).isAdded()) << typed.toStdString();
    EXPECT_EQ(requestsTo("POST"), 3);
    // A new term goes to the front, so the one added last is first.
    EXPECT_EQ(terms().first(), QStringLiteral("\U0001F600\U0001F389"));
}

TEST_F(TermStoreTest, AddTakesTheServicesSpellingFirst)
{
    serve({termJson(QStringLiteral("Anya")), termJson(QStringLiteral("iPhone"))});
    finish(store.refresh());
    fake->on("POST", kTermsPath,
             FakeAnswer::json(
                 {{QStringLiteral("term"), termJson(QStringLiteral("iPhone"))}, {QStringLiteral("commonWord"), true}}));
    // The typed text is trimmed before it is sent, but the row takes the spelling from the answer.
    // As iPhone was already listed in second place, it moves to the front and is not listed twice.
    const auto outcome = finish(store.add(QStringLiteral(" iphone ")));
    ASSERT_TRUE(outcome.isAdded());
    EXPECT_TRUE(outcome.commonWord);
    EXPECT_EQ(fake->requests().last().json(), (QJsonObject{{QStringLiteral("term"), QStringLiteral("iphone")}}));
    EXPECT_EQ(terms(), QStringList({"iPhone", "Anya"}));
}

TEST_F(TermStoreTest, RefusalMessages)
{
    // Short texts for the two keys with a placeholder let the expected messages be written out in
    // full.
    TestTexts texts{{{"dictionary.add.unsupported %@", "No %@."}, {"dictionary.add.try %@", "Try %@."}}};
    struct Case {
        QString code;
        std::optional<QString> character;
        QString draft;
        QString expected;
    };
    // A suggestion is the draft with the refused character turned into a space: ab@cd gives ab cd.
    // There is none for a@, which has a single letter besides the character, nor for a draft that
    // does not contain the character. An empty character counts as a missing one, and an unknown
    // code gets the general failure text.
    const Case cases[] = {
        {QStringLiteral("unsupported_character"), QStringLiteral("@"), QStringLiteral("a@"), QStringLiteral("No @.")},
        {QStringLiteral("unsupported_character"), QStringLiteral("@"), QStringLiteral("ab@cd"),
         QStringLiteral("No @. Try ab cd.")},
        {QStringLiteral("unsupported_character"), QStringLiteral("#"), QStringLiteral("ab cd"),
         QStringLiteral("No #.")},
        {QStringLiteral("unsupported_character"), std::nullopt, QStringLiteral("ab"),
         localized("dictionary.add.unsupported.generic")},
        {QStringLiteral("unsupported_character"), QString(), QStringLiteral("ab"),
         localized("dictionary.add.unsupported.generic")},
        {QStringLiteral("not_allowed"), std::nullopt, QStringLiteral("ab"), localized("dictionary.add.notAllowed")},
        {QStringLiteral("identifier"), std::nullopt, QStringLiteral("ab"), localized("dictionary.add.identifier")},
        {QStringLiteral("what"), std::nullopt, QStringLiteral("ab"), localized("dictionary.add.failed")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TermStore::refusal(c.code, c.character, c.draft), c.expected) << c.draft.toStdString();

    // The same message must come out when the code and the character arrive in a real answer to
    // add.
    fake->on("POST", kTermsPath,
             FakeAnswer::json(422,
                              {{QStringLiteral("code"), QStringLiteral("unsupported_character")},
                               {QStringLiteral("character"), QStringLiteral("@")}}));
    EXPECT_EQ(finish(store.add(QStringLiteral("ab@cd"))).refusal, QStringLiteral("No @. Try ab cd."));
    // A server error carries no refusal code, so add falls back to the general text.
    fake->on("POST", kTermsPath, FakeAnswer::error(500));
    EXPECT_EQ(finish(store.add(QStringLiteral("ab"))).refusal, localized("dictionary.add.failed"));
}

TEST_F(TermStoreTest, RemoveIsOptimisticAndAFailedDeleteRefreshes)
{
    serve({termJson(QStringLiteral("Anya")), termJson(QStringLiteral("Boris"))});
    finish(store.refresh());
    fake->on("DELETE", kTermsPath, FakeAnswer::raw(204));
    // On success the row is gone without another fetch: the last request is still the DELETE.
    finish(store.remove(QStringLiteral("Anya")));
    EXPECT_EQ(terms(), QStringList{QStringLiteral("Boris")});
    EXPECT_EQ(fake->requests().last().json(), (QJsonObject{{QStringLiteral("term"), QStringLiteral("Anya")}}));

    // Removing a term that is not listed sets off no refresh either.
    finish(store.remove(QStringLiteral("Nobody")));
    EXPECT_EQ(fake->requests().last().method, QByteArray("DELETE"));

    // After a failed delete the store fetches the list again. Anya returns as well, since the
    // fake's GET answer still holds both terms.
    fake->on("DELETE", kTermsPath, FakeAnswer::error(500));
    finish(store.remove(QStringLiteral("Boris")));
    EXPECT_EQ(fake->requests().last().method, QByteArray("GET"));
    EXPECT_EQ(terms(), QStringList({"Anya", "Boris"}));
}

TEST_F(TermStoreTest, RenameAndItsFailures)
{
    serve({termJson(QStringLiteral("Anya")), termJson(QStringLiteral("Anja")), termJson(QStringLiteral("Boris"))});
    finish(store.refresh());
    const qsizetype before = fake->requests().size();
    // A new name that is the old one after trimming, or is blank, counts as done and sends
    // nothing.
    EXPECT_TRUE(finish(store.rename(QStringLiteral("Anya"), QStringLiteral("  Anya "))));
    EXPECT_TRUE(finish(store.rename(QStringLiteral("Anya"), QStringLiteral(" \n"))));
    EXPECT_EQ(fake->requests().size(), before);

    // The service merges a rename onto a listed term: one row stays, where the renamed one was.
    fake->on("PATCH", kTermsPath, FakeAnswer::json({{QStringLiteral("term"), termJson(QStringLiteral("Anja"))}}));
    // Anya stood first and Anja second; the merged row takes the first place and the second is
    // dropped, so no spelling is listed twice.
    EXPECT_TRUE(finish(store.rename(QStringLiteral("Anya"), QStringLiteral("Anja"))));
    EXPECT_EQ(fake->requests().last().json(),
              (QJsonObject{{QStringLiteral("rename"), QStringLiteral("Anja")},
                           {QStringLiteral("term"), QStringLiteral("Anya")}}));
    EXPECT_EQ(terms(), QStringList({"Anja", "Boris"}));

    // The served list is changed beforehand, so finding Boris alone afterwards proves that the
    // failed rename fetched again.
    serve({termJson(QStringLiteral("Boris"))});
    fake->on("PATCH", kTermsPath, FakeAnswer::error(500));
    EXPECT_FALSE(finish(store.rename(QStringLiteral("Anja"), QStringLiteral("Anna"))));
    EXPECT_EQ(terms(), QStringList{QStringLiteral("Boris")});
}

TEST_F(TermStoreTest, AnnouncesOneNewLearnedTermPerAccount)
{
    // Provenance is what separates these from the user's own terms, which are never announced
    // here.
    const auto learned = [](const char* term, const char* state = "active") {
        return termJson(QString::fromUtf8(term), {}, QStringLiteral("learned"), QString::fromLatin1(state));
    };
    // The first refresh for an account only records what is there, so terms learned earlier are
    // not announced as new. The resting term and the user's own are left out of the record.
    serve({learned("Anya"), learned("Rest", "resting"), termJson(QStringLiteral("Mine"))});
    finish(store.refresh());
    EXPECT_FALSE(store.freshlyLearned());
    EXPECT_EQ(defaults.stringArray(QStringLiteral("dictionary.seenLearned.user-1")),
              QStringList{QStringLiteral("Anya")});
    // Resting terms stay in the normalizer's list, at the same place, but marked inactive so that
    // they rewrite nothing.
    EXPECT_EQ(store.normalizerEntries()[1].active, false);
    EXPECT_EQ(store.normalizerEntries()[0].active, true);

    // Two terms are new, yet only the first in list order is announced; both are recorded as seen.
    serve({learned("Anya"), learned("Boris"), learned("Clara"), learned("Rest", "resting")});
    finish(store.refresh());
    ASSERT_TRUE(store.freshlyLearned());
    EXPECT_EQ(store.freshlyLearned()->term, QStringLiteral("Boris"));
    EXPECT_EQ(defaults.stringArray(QStringLiteral("dictionary.seenLearned.user-1")),
              QStringList({"Anya", "Boris", "Clara"}));

    // Another account's first refresh records what it has and announces nothing.
    account = QStringLiteral("user-2");
    // Changing the account also withdraws the announcement still pending for the previous one. The
    // record's key ends in the account, so each account starts with its own first refresh.
    store.followAccount();
    EXPECT_FALSE(store.freshlyLearned());
    serve({learned("Dora")});
    finish(store.refresh());
    EXPECT_FALSE(store.freshlyLearned());
    EXPECT_EQ(defaults.stringArray(QStringLiteral("dictionary.seenLearned.user-2")),
              QStringList{QStringLiteral("Dora")});
}

TEST_F(TermStoreTest, SigningOutClearsEverything)
{
    serve({termJson(QStringLiteral("Anya"), {QStringLiteral("anja")})});
    finish(store.refresh());
    ASSERT_EQ(store.normalizerEntries().size(), 1);
    EXPECT_TRUE(store.insights());

    // Clearing the account alone does not tell the store; followAccount makes it compare and empty
    // its lists.
    account.reset();
    store.followAccount();
    EXPECT_TRUE(store.entries().isEmpty());
    EXPECT_TRUE(store.normalizerEntries().isEmpty());
    EXPECT_FALSE(store.insights());
    const qsizetype before = fake->requests().size();
    // With nobody signed in, refresh ends without sending a request.
    finish(store.refresh());
    EXPECT_EQ(fake->requests().size(), before);

    // A fetch that fails keeps the lists as they were.
    account = QStringLiteral("user-1");
    // Fills the list again after the sign-out, as an empty list could not show that a failed fetch
    // leaves it alone.
    finish(store.refresh());
    fake->on("GET", kTermsPath, FakeAnswer::error(500));
    finish(store.refresh());
    EXPECT_EQ(terms(), QStringList{QStringLiteral("Anya")});
}

} // namespace
