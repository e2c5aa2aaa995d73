// The username-account forms against the fake service on the manual clock: the recovery code's
// text rules, the name and password rules, the availability check's quiet time, the verification
// step, registration, sign-in and recovery, and the held code that signs in once.
#include "account/AccountActions.h"
#include "account/AccountForm.h"
#include "account/AccountRules.h"
#include "account/AuthFlow.h"
#include "account/CreateAccountForm.h"
#include "account/RecoveryCode.h"
#include "account/SessionStore.h"
#include "account/SignInGate.h"
#include "account/TurnstileBridge.h"

#include "core/Defaults.h"
#include "core/Localized.h"
#include "fakes/FakeSecretStore.h"
#include "support/ServiceTest.h"

#include <QSignalSpy>
#include <QTest>

using namespace vq;
using namespace vq::test;

namespace {

// The three functions each take the raw typed text, so none of them needs a normalized input
// first. A code is complete at exactly sixteen characters after normalizing: the row that leaves
// fifteen and the row that leaves seventeen are both incomplete, yet both are still grouped as far
// as they go.
TEST(RecoveryCodeTest, NormalizesAndGroups)
{
    struct Row {
        QString typed;
        QString normalized;
        QString grouped;
        bool complete;
    };
    // The second row traced: "o1il" becomes 0111, the spaces, comma and full stop drop out, and
    // 2345, 6789 and ABCD follow, which makes sixteen characters and so a complete code. A short
    // last group gets no trailing hyphen, and a seventeenth character starts a group of its own.
    const QList<Row> rows{
        {QStringLiteral("abcd-efgh-jkmn-pqrs"), QStringLiteral("ABCDEFGHJKMNPQRS"),
         QStringLiteral("ABCD-EFGH-JKMN-PQRS"), true},
        // O reads as zero, I and L as one; spaces, hyphens and punctuation go.
        {QStringLiteral("o1il 2345, 6789.abcd"), QStringLiteral("0111234567 89ABCD").remove(QLatin1Char(' ')),
         QStringLiteral("0111-2345-6789-ABCD"), true},
        {QStringLiteral("ABCD EFGH JKMN PQR"), QStringLiteral("ABCDEFGHJKMNPQR"), QStringLiteral("ABCD-EFGH-JKMN-PQR"),
         false},
        {QStringLiteral("ABCD EFGH JKMN PQRST"), QStringLiteral("ABCDEFGHJKMNPQRST"),
         QStringLiteral("ABCD-EFGH-JKMN-PQRS-T"), false},
        {QStringLiteral("abcdefghjk"), QStringLiteral("ABCDEFGHJK"), QStringLiteral("ABCD-EFGH-JK"), false},
        {QString(), QString(), QString(), false},
        {QStringLiteral("-- \n !"), QString(), QString(), false},
        // Letters of other scripts are letters; the sharp s upper-cases to two.
        {QStringLiteral("ßé٣"), QStringLiteral("SSÉ٣"), QStringLiteral("SSÉ٣"), false},
    };
    // Qt compares a null and an empty string as equal, so the rows that expect QString() check for
    // no text and don't tell the two apart.
    for (const Row& row : rows) {
        EXPECT_EQ(RecoveryCode::normalized(row.typed), row.normalized) << row.typed.toStdString();
        EXPECT_EQ(RecoveryCode::grouped(row.typed), row.grouped) << row.typed.toStdString();
        EXPECT_EQ(RecoveryCode::isComplete(row.typed), row.complete) << row.typed.toStdString();
    }
    // Letters that are replaced count like any other: this reads as 0000, 1111, 1111 and AAAA,
    // sixteen characters.
    EXPECT_TRUE(RecoveryCode::isComplete(QStringLiteral("oooo-iiii-llll-aaaa")));
}

// The length rule and the trimming rule are checked apart because they work on different things:
// length counts whole visible characters, while trimming touches only the two ends of the text.
TEST(AccountRulesTest, CountsWhatAPersonSeesAndTrimsSpacesAndTabs)
{
    EXPECT_EQ(AccountRules::visibleLength(QStringLiteral("abcdefg")), 7);
    // Each pair is a plain e followed by a combining accent, so the string holds eight UTF-16
    // units and counts as four.
    EXPECT_EQ(AccountRules::visibleLength(QStringLiteral("e\u0301e\u0301e\u0301e\u0301")), 4) << "letter and accent";
    // Three emoji of two units each and two zero-width joiners make eight units here, and they
    // still count as one character.
    EXPECT_EQ(AccountRules::visibleLength(QStringLiteral("\U0001F469\u200D\U0001F469\u200D\U0001F467")), 1)
        << "one family";
    // Seven and eight are the two sides of the limit; eight is the shortest password that passes.
    EXPECT_FALSE(AccountRules::passwordLongEnough(QStringLiteral("1234567")));
    EXPECT_TRUE(AccountRules::passwordLongEnough(QStringLiteral("12345678")));
    EXPECT_FALSE(AccountRules::passwordLongEnough(QStringLiteral("\U0001F600\U0001F600\U0001F600\U0001F600")))
        << "four emoji are eight UTF-16 units but four characters";

    // The no-break space at the end goes with the plain spaces and the tab. A name of blanks alone
    // comes out empty, which is what lets the form treat it as nothing to check.
    EXPECT_EQ(AccountRules::trimmedName(QStringLiteral(" \tada \u00A0")), QStringLiteral("ada"));
    EXPECT_EQ(AccountRules::trimmedName(QStringLiteral("   ")), QString());
    EXPECT_EQ(AccountRules::trimmedName(QStringLiteral("ada\n")), QStringLiteral("ada\n")) << "line breaks stay";
}

TEST(TurnstileTest, TheWidgetPageIsOnLocalhostForALoopbackService)
{
    EXPECT_EQ(CreateAccountForm::widgetURL(QUrl(QStringLiteral("http://127.0.0.1:8123"))),
              QUrl(QStringLiteral("http://localhost:8123/turnstile")));
    EXPECT_EQ(CreateAccountForm::widgetURL(QUrl(QStringLiteral("https://service.example/base/"))),
              QUrl(QStringLiteral("https://service.example/base/turnstile")));
    EXPECT_EQ(CreateAccountForm::widgetURL(QUrl(QStringLiteral("http://127.0.0.2:9/"))),
              QUrl(QStringLiteral("http://127.0.0.2:9/turnstile")));
}

// Every signal writes into one list, so a single comparison checks what was emitted, in which
// order, and that the ignored inputs emitted nothing.
TEST(TurnstileTest, TheBridgeReadsThePagesMessagesOnItsOwnPageOnly)
{
    TurnstileBridge bridge;
    // The bridge listens only while the shown page is the widget page. The extra query on
    // currentUrl shows that the query takes no part in that comparison.
    bridge.setProperty("pageUrl", QUrl(QStringLiteral("http://localhost:8123/turnstile")));
    bridge.setProperty("currentUrl", QUrl(QStringLiteral("http://localhost:8123/turnstile?x=1")));
    QStringList events;
    QObject::connect(&bridge, &TurnstileBridge::answered, [&](const QString& token, bool interactive) {
        events << QStringLiteral("token %1 %2").arg(token).arg(interactive);
    });
    QObject::connect(&bridge, &TurnstileBridge::expired, [&] { events << QStringLiteral("expired"); });
    QObject::connect(&bridge, &TurnstileBridge::failure,
                     [&](const QString& r) { events << QStringLiteral("error ") + r; });
    QObject::connect(&bridge, &TurnstileBridge::openExternally, [&](const QUrl& u) { events << u.toString(); });

    // A message with both a token and an error counts as a token. Without an "interactive" member
    // the flag is false, which prints as 0.
    const QVariantMap tokenAndError{{QStringLiteral("token"), QStringLiteral("t1")}, {QStringLiteral("error"), 1}};
    bridge.postMessage(tokenAndError);
    bridge.postMessage(
        QVariantMap{{QStringLiteral("token"), QStringLiteral("t2")}, {QStringLiteral("interactive"), true}});
    // Only a real boolean sets the flag; the number 1 leaves it false, so the list expects "token
    // t3 0".
    bridge.postMessage(
        QVariantMap{{QStringLiteral("token"), QStringLiteral("t3")}, {QStringLiteral("interactive"), 1}});
    // An empty token is no answer, so the message is read on to its next member. "expired" counts
    // by being present, since its value here is an invalid QVariant.
    bridge.postMessage(QVariantMap{{QStringLiteral("token"), QString()}, {QStringLiteral("expired"), QVariant()}});
    // Numbers from a page's script can arrive as doubles, so the code has to print as 110200 with
    // no fraction.
    bridge.postMessage(QVariantMap{{QStringLiteral("error"), 110200.0}});
    bridge.postMessage(QVariantMap{{QStringLiteral("error"), QStringLiteral("timeout")}});
    // A map without a known member and a value that is no map both pass without a signal.
    bridge.postMessage(QVariantMap{{QStringLiteral("other"), 1}});
    bridge.postMessage(QStringLiteral("token"));
    // Status 0 stands for a load that got no HTTP answer and is reported as "load"; a real status
    // is put into the text, as in "http-503".
    bridge.loadFailed(0);
    bridge.loadFailed(503);
    // Only the https address is handed on. The http and file addresses are dropped, so these
    // thirteen calls leave nine events.
    bridge.newWindow(QUrl(QStringLiteral("https://help.example/privacy")));
    bridge.newWindow(QUrl(QStringLiteral("http://help.example/privacy")));
    bridge.newWindow(QUrl(QStringLiteral("file:///etc/passwd")));
    EXPECT_EQ(events,
              (QStringList{QStringLiteral("token t1 0"), QStringLiteral("token t2 1"), QStringLiteral("token t3 0"),
                           QStringLiteral("expired"), QStringLiteral("error 110200"), QStringLiteral("error timeout"),
                           QStringLiteral("error load"), QStringLiteral("error http-503"),
                           QStringLiteral("https://help.example/privacy")}));

    // Another path on the widget's own origin is allowed, but a different port is already a
    // different origin: 8124 is refused where 8123 passes.
    EXPECT_TRUE(bridge.mayNavigate(QUrl(QStringLiteral("http://localhost:8123/turnstile/next"))));
    EXPECT_FALSE(bridge.mayNavigate(QUrl(QStringLiteral("http://localhost:8124/turnstile"))));
    EXPECT_FALSE(bridge.mayNavigate(QUrl(QStringLiteral("https://elsewhere.example/"))));
    // Once the view shows another page, its messages count for nothing.
    events.clear();
    bridge.setProperty("currentUrl", QUrl(QStringLiteral("https://elsewhere.example/")));
    bridge.postMessage(QVariantMap{{QStringLiteral("token"), QStringLiteral("forged")}});
    EXPECT_TRUE(events.isEmpty());
}

// The forms under test share one set of actions, one flow, one store and one gate, so what one
// form leaves behind can be seen by the next form or by the test. The gate starts active, and a
// finished sign-in shows as the gate turning inactive and the store being signed in.
class AccountFormsTest : public ServiceTest {
protected:
    AccountFormsTest()
    {
        AccountActions::Links links;
        // Copied secrets land in a list, so a test can check the exact text without a clipboard.
        links.copySecret = [this](const QString& text) { copied << text; };
        actions = std::make_unique<AccountActions>(*store, ServerClient::shared(), gate, std::move(links), *clock);
        gate.setActive(true);
    }
    // Members are destroyed in reverse order, so "copied" would go before "actions" while the copy
    // link still points at this fixture. Resetting the actions first means they end while
    // everything they were built with still exists.
    ~AccountFormsTest() override { actions.reset(); }

    // Forms made in one test get the same actions and flow. The recovery test depends on it: the
    // code form fills the flow and the password form reads it.
    template <class Form>
    std::unique_ptr<Form> make()
    {
        auto form = std::make_unique<Form>();
        form->setActions(actions.get());
        form->setFlow(&flow);
        return form;
    }
    // The ten seconds are real time, not the manual clock's. An ASSERT inside a helper returns
    // only from the helper, so after a timeout the test goes on and its own checks fail as well.
    void waitIdle(AccountForm& form)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form.busy(); }, 10'000));
    }
    // Both helpers look requests up by path alone. lastBody needs at least one recorded request,
    // because last() on an empty list is not allowed.
    qsizetype count(const char* path) const { return fake->requests(QLatin1String(path)).size(); }
    QJsonObject lastBody(const char* path) const { return fake->requests(QLatin1String(path)).last().json(); }
    // A name typed and found available after the quiet time.
    void typeAvailable(CreateAccountForm& form, const QString& name)
    {
        // Setting the name starts the quiet time, so the clock may move only afterwards. The wait
        // ends on any state but Checking; a check that fails stays in Checking and would run into
        // the timeout.
        form.setUsername(name);
        clock->advance(CreateAccountForm::kCheckDelayMs);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return form.availability() != CreateAccountForm::Availability::Checking; }, 10'000));
    }
    void askChallenge(CreateAccountForm& form)
    {
        // The answer decides where this ends: On when the service sends a site key, Off when it
        // sends none. Tests that register call this first, since the form needs to know whether a
        // token is required.
        form.askForChallenge();
        ASSERT_TRUE(QTest::qWaitFor([&] { return form.challenge() != CreateAccountForm::Challenge::Asking; }, 10'000));
    }

    // Members are initialized in the order they are declared, so the defaults and the keyring have
    // to stand above the store, which is built from them, and the store above the scope that takes
    // it.
    Defaults defaults;
    FakeSecretStore keyring;
    SignInGate gate;
    AuthFlow flow;
    std::shared_ptr<SessionStore> store = std::make_shared<SessionStore>(defaults, ServerClient::shared(), keyring);
    ScopedShared<TokenSource> storeScope{store};
    std::unique_ptr<AccountActions> actions;
    QStringList copied;
};

TEST_F(AccountFormsTest, TheNameIsCheckedOnceAfterTheLastKeystroke)
{
    auto form = make<CreateAccountForm>();
    EXPECT_EQ(form->usernameNote(), localized("account.username.rule"));
    // Each keystroke restarts the quiet time. The clock stops one millisecond short after every
    // letter, so by the end almost three full delays have passed and still no request has gone
    // out.
    for (const char* typed : {"a", "ad", "ada"}) {
        form->setUsername(QString::fromLatin1(typed));
        clock->advance(CreateAccountForm::kCheckDelayMs - 1);
    }
    // The state is Checking from the keystroke on, not just while a request runs, and the rule
    // note is already gone.
    EXPECT_EQ(form->availability(), CreateAccountForm::Availability::Checking);
    EXPECT_TRUE(form->usernameNote().isEmpty());
    // This last millisecond completes the delay after the final letter, and the one request
    // carries "ada", not "a" or "ad".
    clock->advance(1);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return form->availability() == CreateAccountForm::Availability::Available; }, 10'000));
    EXPECT_EQ(count("/api/v1/auth/username/available"), 1);
    EXPECT_EQ(lastBody("/api/v1/auth/username/available").value(QStringLiteral("username")).toString(), "ada");
    EXPECT_EQ(form->usernameTone(), CreateAccountForm::Tone::Good);

    // Spaces only: nothing to check, and no rule note (the field is not empty).
    form->setUsername(QStringLiteral("   "));
    clock->advance(CreateAccountForm::kCheckDelayMs);
    // A check the delay started would run now, or have ended and been counted.
    ASSERT_TRUE(settleNetwork());
    // The earlier Available must not outlive the name it was given for, so a blank name falls back
    // to Unknown and the request count stays at one.
    EXPECT_EQ(form->availability(), CreateAccountForm::Availability::Unknown);
    EXPECT_TRUE(form->usernameNote().isEmpty());
    EXPECT_EQ(count("/api/v1/auth/username/available"), 1);
}

TEST_F(AccountFormsTest, TheCheckAnswerSetsTheNoteAndAFailedCheckStaysChecking)
{
    struct Row {
        FakeAnswer answer;
        CreateAccountForm::Availability availability;
        CreateAccountForm::Tone tone;
        QString note;
    };
    // An invalid name outranks a free one: the first row says "available" and still gives Invalid
    // with the rule note. The 503 says nothing about the name, so the form keeps Checking, with a
    // plain tone and no note.
    const QList<Row> rows{
        {FakeAnswer::json({{QStringLiteral("valid"), false}, {QStringLiteral("available"), true}}),
         CreateAccountForm::Availability::Invalid, CreateAccountForm::Tone::Bad, localized("account.username.rule")},
        {FakeAnswer::json({{QStringLiteral("valid"), true}, {QStringLiteral("available"), false}}),
         CreateAccountForm::Availability::Taken, CreateAccountForm::Tone::Bad, localized("account.error.taken")},
        {FakeAnswer::error(503), CreateAccountForm::Availability::Checking, CreateAccountForm::Tone::Plain, QString()},
    };
    int n = 0;
    for (const Row& row : rows) {
        // A new form for each row keeps the previous row's state out of the result, and the answer
        // is queued before the clock moves because the request leaves when the delay ends.
        auto form = make<CreateAccountForm>();
        fake->queue("POST", QStringLiteral("/api/v1/auth/username/available"), row.answer);
        form->setUsername(QStringLiteral("name") + QString::number(n));
        clock->advance(CreateAccountForm::kCheckDelayMs);
        // The fake keeps its requests across rows, so n, raised before the wait, is also the total
        // expected by now: one after the first row, three after the last.
        ++n;
        // Waiting for the request and not for a new availability is needed because the failed
        // check never leaves Checking.
        ASSERT_TRUE(QTest::qWaitFor([&] { return count("/api/v1/auth/username/available") == n; }, 10'000));
        ASSERT_TRUE(settleNetwork()) << "the answer is handled";
        EXPECT_EQ(form->availability(), row.availability) << n;
        EXPECT_EQ(form->usernameTone(), row.tone) << n;
        EXPECT_EQ(form->usernameNote(), row.note) << n;
    }
}

TEST_F(AccountFormsTest, WithoutASiteKeyTheTrimmedNameRegistersWithoutAToken)
{
    auto form = make<CreateAccountForm>();
    askChallenge(*form);
    // The fake's ordinary answer has no site key, so no verification step stands between the form
    // and its action.
    EXPECT_EQ(form->challenge(), CreateAccountForm::Challenge::Off);
    typeAvailable(*form, QStringLiteral(" ada\t"));
    EXPECT_EQ(lastBody("/api/v1/auth/username/available").value(QStringLiteral("username")).toString(), "ada");
    form->setProperty("password", QStringLiteral("1234567"));
    EXPECT_FALSE(form->canAct());
    // submit() checks the same conditions as canAct(), so calling it past a disabled button starts
    // nothing.
    form->submit();
    EXPECT_FALSE(form->busy()) << "7 characters send nothing";
    form->setProperty("password", QStringLiteral("12345678"));
    ASSERT_TRUE(form->canAct());
    form->submit();
    // Busy is set before submit() returns, and canAct() is false meanwhile, which keeps a second
    // press from registering twice.
    EXPECT_TRUE(form->busy());
    EXPECT_FALSE(form->canAct());
    waitIdle(*form);

    const QJsonObject body = lastBody("/api/v1/auth/username/register");
    EXPECT_EQ(body.value(QStringLiteral("username")).toString(), "ada") << "the name that was checked";
    EXPECT_EQ(body.value(QStringLiteral("password")).toString(), "12345678");
    // The members must be absent, not empty or false, so this asks contains() instead of reading a
    // value.
    EXPECT_FALSE(body.contains(QStringLiteral("turnstileToken")));
    EXPECT_FALSE(body.contains(QStringLiteral("turnstileInteractive")));
    // Registration ends with a recovery code held in the actions and no session in the store;
    // adoptPendingCode() is the step that signs in.
    ASSERT_TRUE(actions->hasPendingCode());
    EXPECT_EQ(actions->pendingCode(), QStringLiteral("FAKE-RECOVERY-CODE"));
    EXPECT_FALSE(actions->pendingRecovered());
    EXPECT_FALSE(store->isSignedIn()) << "signed in only once the code was seen";
}

TEST_F(AccountFormsTest, TheVerificationGatesTheActionAndARefusalReloadsIt)
{
    fake->on("GET", QStringLiteral("/api/v1/auth/username/register"),
             FakeAnswer::json({{QStringLiteral("turnstileSiteKey"), QStringLiteral("site-key")}}));
    auto form = make<CreateAccountForm>();
    EXPECT_FALSE(form->canAct());
    askChallenge(*form);
    EXPECT_EQ(form->challenge(), CreateAccountForm::Challenge::On);
    typeAvailable(*form, QStringLiteral("ada"));
    form->setProperty("password", QStringLiteral("12345678"));
    // Name and password are already good here, so the missing token is the one thing that holds
    // the action back.
    EXPECT_FALSE(form->canAct()) << "no token yet";
    form->turnstileAnswered(QStringLiteral("tok"), true);
    EXPECT_TRUE(form->canAct());
    // An expiry and an error both leave the form without a usable token, but only the error raises
    // the failed state that a retry has to clear.
    form->turnstileExpired();
    EXPECT_FALSE(form->canAct());
    EXPECT_FALSE(form->turnstileFailed()) << "an expiry is no failure";
    form->turnstileError(QStringLiteral("load"));
    EXPECT_TRUE(form->turnstileFailed());
    form->retryTurnstile();
    EXPECT_FALSE(form->turnstileFailed());
    // The counter tells the widget to load again. It reads 1 after the retry and 2 after the
    // refused registration below.
    EXPECT_EQ(form->turnstileReload(), 1);
    form->turnstileAnswered(QStringLiteral("tok2"), true);

    fake->queue("POST", QStringLiteral("/api/v1/auth/username/register"),
                FakeAnswer::error(409, QStringLiteral("username_taken")));
    form->submit();
    waitIdle(*form);
    const QJsonObject body = lastBody("/api/v1/auth/username/register");
    EXPECT_EQ(body.value(QStringLiteral("turnstileToken")).toString(), "tok2");
    EXPECT_TRUE(body.value(QStringLiteral("turnstileInteractive")).toBool());
    EXPECT_EQ(form->error(), localized("account.error.taken"));
    // A token is spent by the attempt that sent it, even a refused one. The form drops it and asks
    // for a reload, so the action stays off until a new answer comes, although name and password
    // are unchanged.
    EXPECT_FALSE(form->hasTurnstileToken());
    EXPECT_EQ(form->turnstileReload(), 2);
    EXPECT_FALSE(form->canAct());
    EXPECT_FALSE(actions->hasPendingCode());
}

TEST_F(AccountFormsTest, TheHeldCodeSignsInOnceEvenAfterTheScreenWent)
{
    auto form = make<CreateAccountForm>();
    askChallenge(*form);
    typeAvailable(*form, QStringLiteral("ada"));
    form->setProperty("password", QStringLiteral("12345678"));
    form->submit();
    // The registration belongs to the actions, not to the form, so its code arrives although
    // nothing shows it any more.
    form.reset(); // the page goes while the registration runs
    ASSERT_TRUE(QTest::qWaitFor([&] { return actions->hasPendingCode(); }, 10'000));

    // The text is normalized and grouped on its way to the clipboard link, so sixteen lower-case
    // letters come out as four upper-case groups.
    actions->copyRecoveryCode(QStringLiteral("abcdefghjkmnpqrs"));
    EXPECT_EQ(copied, QStringList{QStringLiteral("ABCD-EFGH-JKMN-PQRS")});

    // Adopting a code reads the account once. The count taken beforehand is the baseline that
    // makes a second read visible.
    const qsizetype meBefore = count("/api/v1/me");
    actions->adoptPendingCode();
    // The first call takes the code out at once, before its network work is done, so the second
    // finds nothing to adopt.
    actions->adoptPendingCode();
    EXPECT_FALSE(actions->hasPendingCode());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !gate.isActive(); }, 10'000));
    EXPECT_TRUE(store->isSignedIn());
    // The fake keyring holds writes back until runQueued(), so the stored token can be read only
    // after this call.
    keyring.runQueued();
    EXPECT_EQ(keyring.item(Keychain::tokenItem), QByteArray("fake-session-token"));
    // A second adoption's read of the account would run now, or have ended and been counted.
    ASSERT_TRUE(settleNetwork());
    EXPECT_EQ(count("/api/v1/me"), meBefore + 1) << "one adoption";
}

TEST_F(AccountFormsTest, UsernameSignInSendsWhatWasTypedAndSignsIn)
{
    auto form = make<UsernameSignInForm>();
    // Signing in has no length rule: a one-character password is enough once there is a name,
    // because the service decides whether the pair is right.
    form->setProperty("password", QStringLiteral("x"));
    EXPECT_FALSE(form->canAct()) << "no name";
    form->setProperty("username", QStringLiteral(" ada "));
    ASSERT_TRUE(form->canAct()) << "one character is enough here";
    // The queued refusal serves one request, so the second submit() gets the fake's ordinary
    // answer and succeeds with the same fields.
    fake->queue("POST", QStringLiteral("/api/v1/auth/username/login"),
                FakeAnswer::error(401, QStringLiteral("Wrong username or password")));
    form->submit();
    waitIdle(*form);
    // The service's sentence is shown as it came, unlike the "username_taken" code in the
    // registration test, which is replaced by a localized text.
    EXPECT_EQ(form->error(), QStringLiteral("Wrong username or password"));
    EXPECT_FALSE(store->isSignedIn());

    form->submit();
    EXPECT_TRUE(form->error().isEmpty()) << "a new try clears the line";
    waitIdle(*form);
    const QJsonObject body = lastBody("/api/v1/auth/username/login");
    // The spaces around the name are sent too; only the registration form trims.
    EXPECT_EQ(body.value(QStringLiteral("username")).toString(), " ada ");
    EXPECT_EQ(body.value(QStringLiteral("password")).toString(), "x");
    EXPECT_TRUE(store->isSignedIn());
    EXPECT_FALSE(gate.isActive());
}

TEST_F(AccountFormsTest, RecoveryNamesTheAccountAndHoldsTheNewCode)
{
    auto codeForm = make<RecoverCodeForm>();
    // Fifteen and seventeen characters after normalizing, one short and one over, so both sides of
    // the length rule keep the action off.
    for (const char* typed : {"abcd efgh jkmn pqr", "abcd efgh jkmn pqrst"}) {
        codeForm->setProperty("code", QString::fromLatin1(typed));
        EXPECT_FALSE(codeForm->canAct()) << typed;
    }
    const QString typed = QStringLiteral("oooo-iiii llll-abcd");
    codeForm->setProperty("code", typed);
    ASSERT_TRUE(codeForm->canAct());
    codeForm->submit();
    waitIdle(*codeForm);
    EXPECT_EQ(lastBody("/api/v1/auth/recover/check").value(QStringLiteral("code")).toString(), typed) << "as typed";
    // A good check moves the flow on and leaves in it the account's name and the code, which the
    // next form needs because it has no code field filled here.
    ASSERT_EQ(flow.step(), AuthFlow::Step::RecoverPassword);
    EXPECT_EQ(flow.username(), QStringLiteral("fake.person"));
    EXPECT_EQ(flow.code(), typed);

    // This form is given only a password; the code in its request comes from the shared flow.
    auto passwordForm = make<RecoverPasswordForm>();
    passwordForm->setProperty("password", QStringLiteral("1234567"));
    EXPECT_FALSE(passwordForm->canAct());
    passwordForm->setProperty("password", QStringLiteral("new-password"));
    passwordForm->submit();
    waitIdle(*passwordForm);
    const QJsonObject body = lastBody("/api/v1/auth/recover");
    EXPECT_EQ(body.value(QStringLiteral("code")).toString(), typed);
    EXPECT_EQ(body.value(QStringLiteral("newPassword")).toString(), "new-password");
    ASSERT_TRUE(actions->hasPendingCode());
    // This flag sets a recovery's held code apart from a registration's, where it is false. In
    // both cases the sign-in waits until the code is adopted.
    EXPECT_TRUE(actions->pendingRecovered());
    EXPECT_FALSE(store->isSignedIn());
}

TEST_F(AccountFormsTest, ARefusedCodeStaysOnTheCode)
{
    auto form = make<RecoverCodeForm>();
    fake->queue("POST", QStringLiteral("/api/v1/auth/recover/check"),
                FakeAnswer::error(404, QStringLiteral("not_found")));
    // The code is complete, so it passes the form's own rule and the refusal can come only from
    // the service.
    form->setProperty("code", QStringLiteral("ABCDEFGHJKMNPQRS"));
    form->submit();
    waitIdle(*form);
    EXPECT_EQ(form->error(), localized("error.requestFailed %lld", qint64(404)));
    // The flow moves only on success. It is still at its starting step, and the error line shows
    // the general text with status 404 filled in.
    EXPECT_EQ(flow.step(), AuthFlow::Step::Chooser);
}

} // namespace
