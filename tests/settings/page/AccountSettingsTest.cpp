/*
 * Tests the account part of the settings page: the name shown for a user, signing out, deleting
 * the account, changing a password and making a recovery code. The models act through Links, a set
 * of callbacks that the fixtures fill with recording lambdas, some of them coroutines that wait on
 * a test clock. A test starts an action, checks the state while it is pending, then advances the
 * clock and runs the event loop so that the result arrives.
 */
#include "settings/page/AccountSettingsModel.h"
#include "settings/page/UsernameAccountRows.h"

#include "account/AccountRules.h"
#include "account/SessionStore.h"
#include "core/Defaults.h"
#include "fakes/FakePasteboard.h"
#include "fakes/FakeSecretStore.h"
#include "support/ServiceTest.h"
#include "support/TestTexts.h"

#include <gtest/gtest.h>

using namespace vq;
using namespace vq::test;

namespace {

// Each name is optional, so a case can leave out any of them. The id is the same for all users, as
// no test here tells users apart by it.
SessionUser user(std::optional<QString> username, std::optional<QString> displayName, std::optional<QString> email)
{
    SessionUser u;
    u.id = QStringLiteral("u1");
    u.username = std::move(username);
    u.displayName = std::move(displayName);
    u.email = std::move(email);
    return u;
}

// The title is the username, else the display name, else the email, else the text for being signed
// in. The detail follows from that choice: the account kind under a username, the email under a
// display name, and nothing when the email is already the title.
TEST(AccountSettings, TheAccountRowTakesTheFirstNameTheUserHas)
{
    TestTexts texts{{{QStringLiteral("account.settings.usernameKind"), QStringLiteral("Username account")},
                     {QStringLiteral("settings.general.account.signedIn"), QStringLiteral("Signed in")}}};
    using Row = AccountSettingsModel::Row;
    const QString name = QStringLiteral("ada"), display = QStringLiteral("Ada L."), mail = QStringLiteral("a@x.org");
    struct Case {
        SessionUser user;
        Row row;
    };
    const Case cases[] = {
        {user(name, display, mail), Row{name, QStringLiteral("Username account")}},
        {user(std::nullopt, display, mail), Row{display, mail}},
        {user(std::nullopt, display, std::nullopt), Row{display, QString()}},
        {user(std::nullopt, std::nullopt, mail), Row{mail, QString()}},
        {user(std::nullopt, std::nullopt, std::nullopt), Row{QStringLiteral("Signed in"), QString()}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AccountSettingsModel::rowFor(c.user), c.row) << c.row.title.toStdString();
}

class AccountSettingsTest : public ServiceTest {
protected:
    AccountSettingsTest()
    {
        store = std::make_unique<SessionStore>(defaults, client(), keyring);
        // Every test starts signed in, with a username that becomes the row's title.
        store->store(QStringLiteral("tok"), user(QStringLiteral("ada"), std::nullopt, QStringLiteral("a@x.org")));
        AccountSettingsModel::Links links;
        // A coroutine lambda reaches `this` through its closure, not through its own frame. The
        // Links moved into the model must therefore live until the wait has ended.
        links.flushSettings = [this]() -> QCoro::Task<void> {
            events << QStringLiteral("push starts");
            co_await sleep(1000, {}, *clock);
            // Records whether the session still exists at the moment the push ends; "signed in: 1"
            // in the expected events is that proof.
            events << QStringLiteral("push done, signed in: %1").arg(store->isSignedIn());
        };
        links.signOut = [this] {
            store->signOut(true);
            events << QStringLiteral("signed out");
        };
        links.dismissWalkthrough = [this] { events << QStringLiteral("walkthrough put away"); };
        links.beginSignIn = [this] { events << QStringLiteral("gate"); };
        // Stands for a refused deletion: it holds the store busy for 1000 ms, sets an error and
        // does not sign out. The error is set before busy is cleared, so whoever reacts to the end
        // of the work finds it there.
        links.deleteAccount = [this]() -> QCoro::Task<void> {
            ++deletions;
            store->setBusy(true);
            co_await sleep(1000, {}, *clock);
            store->setLastError(QStringLiteral("The service refused"));
            store->setBusy(false);
        };
        model = std::make_unique<AccountSettingsModel>(*store, std::move(links),
                                                       QUrl(QStringLiteral("https://x/terms")),
                                                       QUrl(QStringLiteral("https://x/privacy")));
    }
    // The model is built over the store, so it is destroyed first.
    ~AccountSettingsTest() override
    {
        model.reset();
        store.reset();
    }

    Defaults defaults;
    FakeSecretStore keyring;
    std::unique_ptr<SessionStore> store;
    std::unique_ptr<AccountSettingsModel> model;
    QStringList events;
    int deletions = 0;
};

// signOut runs up to the first wait and returns, which is why one event is there at once. The
// session goes only after the push has ended, since the push may need it; the walkthrough and the
// sign-in gate follow.
TEST_F(AccountSettingsTest, SigningOutPushesThePendingChangeBeforeTheSessionGoes)
{
    ASSERT_TRUE(model->signedIn());
    EXPECT_EQ(model->rowTitle(), QStringLiteral("ada"));
    model->signOut();
    EXPECT_EQ(events, QStringList{QStringLiteral("push starts")});
    // Advancing the clock ends the wait, and the event loop then gets to run what was resumed.
    clock->advance(1000);
    QCoreApplication::processEvents();
    EXPECT_EQ(
        events,
        (QStringList{QStringLiteral("push starts"), QStringLiteral("push done, signed in: 1"),
                     QStringLiteral("signed out"), QStringLiteral("walkthrough put away"), QStringLiteral("gate")}));
    EXPECT_FALSE(model->signedIn());
}

// Deleting takes two steps, and keepAccount withdraws the first without a request. Confirming
// sends one request and closes the question at once, without waiting for the answer.
TEST_F(AccountSettingsTest, DeletingAsksFirstAndAFailureLeavesThePersonSignedIn)
{
    model->startDelete();
    EXPECT_TRUE(model->confirmingDelete());
    model->keepAccount();
    EXPECT_FALSE(model->confirmingDelete());
    EXPECT_EQ(deletions, 0) << "keeping sends nothing";

    model->startDelete();
    model->confirmDelete();
    EXPECT_FALSE(model->confirmingDelete()) << "the start button again";
    EXPECT_EQ(deletions, 1);
    EXPECT_TRUE(model->busy());
    model->startDelete();
    EXPECT_FALSE(model->confirmingDelete()) << "disabled while the request runs";

    clock->advance(1000);
    QCoreApplication::processEvents();
    EXPECT_FALSE(model->busy());
    EXPECT_TRUE(model->signedIn());
    EXPECT_EQ(store->lastError(), std::optional<QString>(QStringLiteral("The service refused")));
    // Opens the question once more, so that reset() has something to clear.
    model->startDelete();
    model->reset();
    EXPECT_FALSE(model->confirmingDelete()) << "a page made afresh starts unconfirmed";
}

// The two callbacks answer after 100 ms, with success unless a refusal is set. They read the
// refusal after the wait, so a test can still set it until it calls answer().
class UsernameRowsTest : public ClockTest {
protected:
    UsernameRowsTest()
    {
        UsernameAccountRows::Links links;
        links.changePassword = [this](QString current, QString next) -> QCoro::Task<AccountResult<void>> {
            sent << current + QLatin1Char('/') + next;
            co_await sleep(100, {}, *clock);
            if (passwordRefusal)
                co_return AccountError::refusal(*passwordRefusal);
            co_return AccountResult<void>();
        };
        links.newRecoveryCode = [this]() -> QCoro::Task<AccountResult<QString>> {
            ++codeRequests;
            co_await sleep(100, {}, *clock);
            if (codeRefusal)
                co_return AccountError::refusal(*codeRefusal);
            co_return QStringLiteral("abcd efgh-jkmn");
        };
        rows = std::make_unique<UsernameAccountRows>(std::move(links), pasteboard);
    }
    // Ends the 100 ms wait and delivers the result. Until this is called, the request is pending
    // and the rows are busy.
    void answer()
    {
        clock->advance(100);
        QCoreApplication::processEvents();
    }

    TestTexts texts{{{QStringLiteral("account.settings.passwordChanged"), QStringLiteral("Changed")},
                     {QStringLiteral("account.settings.signsOutOthers"), QStringLiteral("Others sign out")}}};
    FakePasteboard pasteboard;
    std::unique_ptr<UsernameAccountRows> rows;
    QStringList sent;
    int codeRequests = 0;
    std::optional<QString> passwordRefusal;
    std::optional<QString> codeRefusal;
};

// The family emoji is 8 UTF-16 units but counts as one character. Six digits and the emoji make 7
// and are refused, although the string's size is 14; seven digits and the emoji make 8 and pass.
// An empty current password blocks the change whatever the new one is.
TEST_F(UsernameRowsTest, TheChangeNeedsACurrentPasswordAndEightCharactersAsAPersonCountsThem)
{
    rows->editPassword();
    EXPECT_EQ(rows->passwordDetail(), QStringLiteral("Others sign out"));
    struct Case {
        QString current, next;
        bool enabled;
    };
    const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467"); // one character
    const Case cases[] = {
        {QStringLiteral("old"), QStringLiteral("1234567"), false},
        {QStringLiteral("old"), QStringLiteral("12345678"), true},
        {QString(), QStringLiteral("12345678"), false},
        {QStringLiteral("old"), QStringLiteral("123456") + family, false},
        {QStringLiteral("old"), QStringLiteral("1234567") + family, true},
    };
    for (const Case& c : cases) {
        rows->setCurrentPassword(c.current);
        rows->setNewPassword(c.next);
        EXPECT_EQ(rows->canChangePassword(), c.enabled) << c.next.toStdString();
    }
    EXPECT_EQ(AccountRules::visibleLength(family), 1);
}

// After a refusal the editor stays open with both entries, so the second attempt sends the same
// pair without typing. Success closes it, clears the fields and the error, and changes the detail
// text.
TEST_F(UsernameRowsTest, AFailureKeepsBothFieldsAndASuccessEmptiesThem)
{
    rows->editPassword();
    rows->setCurrentPassword(QStringLiteral("old-secret"));
    rows->setNewPassword(QStringLiteral("new-secret"));
    passwordRefusal = QStringLiteral("Wrong password");
    rows->changePassword();
    EXPECT_TRUE(rows->busy());
    // Both fields are valid here, so it is the running request that blocks a second one.
    EXPECT_FALSE(rows->canChangePassword());
    answer();
    EXPECT_EQ(rows->passwordError(), QStringLiteral("Wrong password"));
    EXPECT_EQ(rows->currentPassword(), QStringLiteral("old-secret"));
    EXPECT_EQ(rows->newPassword(), QStringLiteral("new-secret"));
    EXPECT_TRUE(rows->editingPassword());

    passwordRefusal.reset();
    rows->changePassword();
    answer();
    EXPECT_EQ(sent.size(), 2);
    EXPECT_EQ(sent.last(), QStringLiteral("old-secret/new-secret"));
    EXPECT_FALSE(rows->editingPassword());
    EXPECT_TRUE(rows->currentPassword().isEmpty());
    EXPECT_TRUE(rows->newPassword().isEmpty());
    EXPECT_TRUE(rows->passwordError().isEmpty());
    EXPECT_EQ(rows->passwordDetail(), QStringLiteral("Changed"));
    rows->editPassword();
    EXPECT_EQ(rows->passwordDetail(), QStringLiteral("Others sign out")) << "opening again drops the note";
}

// A refusal also closes the question, so another attempt has to start with askForNewCode again.
TEST_F(UsernameRowsTest, ANewRecoveryCodeIsConfirmedShownCopiedAsASecretAndDismissed)
{
    rows->askForNewCode();
    rows->cancelNewCode();
    EXPECT_EQ(codeRequests, 0) << "cancel sends nothing";

    rows->askForNewCode();
    codeRefusal = QStringLiteral("Try later");
    rows->makeNewCode();
    answer();
    EXPECT_EQ(rows->codeError(), QStringLiteral("Try later"));
    EXPECT_FALSE(rows->confirmingCode());
    EXPECT_TRUE(rows->newCode().isEmpty());

    codeRefusal.reset();
    rows->askForNewCode();
    rows->makeNewCode();
    answer();
    // The service sent "abcd efgh-jkmn"; the row shows it in capitals, with a hyphen in place of
    // the space.
    EXPECT_EQ(rows->newCode(), QStringLiteral("ABCD-EFGH-JKMN"));
    EXPECT_FALSE(rows->busy());
    rows->copyCode();
    EXPECT_EQ(pasteboard.secretWrites, QStringList{QStringLiteral("ABCD-EFGH-JKMN")});
    EXPECT_TRUE(pasteboard.writes.isEmpty()) << "never as plain text";
    rows->doneWithCode();
    EXPECT_TRUE(rows->newCode().isEmpty());
}

} // namespace
