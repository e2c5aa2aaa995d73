/*
 * Exercises the AI consent sheet, the account gate that reads it and the sign-in gate against a
 * fake keyring and a fake service. The fixture runs everything over one session store: a refresh
 * loads a user into it, the consent model reads that user and posts the agreement, and the grant
 * from the answer lands back in the store. What the model asks of the window and the device set-up
 * goes into an event list that tests compare along with the sheet's state. Requests are
 * asynchronous, so a test queues a special answer first, starts the call, then lets it complete
 * before checking the result.
 */
#include "account/AIConsent.h"
#include "account/SessionStore.h"
#include "account/SignInGate.h"

#include "core/Defaults.h"
#include "core/Shared.h"
#include "fakes/FakeAppActivation.h"
#include "fakes/FakeSecretStore.h"
#include "shell/LiveAccountGate.h"
#include "support/LogCapture.h"
#include "support/ServiceTest.h"
#include "window/MainWindowController.h"

#include <QSignalSpy>

using namespace vq;
using namespace vq::test;

namespace {

// Distinctive enough to search for: the fixture's destructor looks for it in the captured log.
const QString kGateToken = QStringLiteral("stored-token-51ab");

// Keeps id, name and grant time fixed, so two users built here differ only in their consent
// versions. `person(1, 2)` holds a grant at version 1 while version 2 is required;
// `person(std::nullopt)` has neither a grant nor a requirement.
SessionUser person(std::optional<qint64> consentVersion, std::optional<qint64> required = std::nullopt)
{
    SessionUser u;
    u.id = QStringLiteral("u-1");
    u.displayName = QStringLiteral("Ada");
    u.onboardingCompleted = true;
    if (consentVersion)
        u.aiConsent = SessionUser::AIConsentGrant{*consentVersion, QStringLiteral("2026-01-01T00:00:00Z")};
    u.requiredAiPolicyVersion = required;
    return u;
}

// Puts the user under a `user` key, the shape queued here for both the profile and the consent
// routes.
FakeAnswer userAnswer(const SessionUser& user) { return FakeAnswer::json({{QStringLiteral("user"), user.toJson()}}); }

// The session store on a fake keyring and the fake service, with the consent model over it and
// what it asked of the window and the walkthrough recorded.
class ConsentTest : public ServiceTest {
protected:
    // The members below are initialised before this body runs, so the store and the gate already
    // exist when the model is built on them.
    ConsentTest()
    {
        AIConsent::Links links;
        links.showHome = [this] { events << QStringLiteral("home"); };
        // The links capture the fixture, not the flags' values, so a test can flip `walkthrough`
        // or `permissionsMissing` long after the model was built.
        links.walkthroughActive = [this] { return walkthrough; };
        links.permissionsMissing = [this] { return permissionsMissing; };
        links.beginDeviceSetup = [this] { events << QStringLiteral("device setup"); };
        consent = std::make_shared<AIConsent>(*store, gate, ServerClient::shared(), std::move(links));
    }
    // Runs after every test on this fixture, so each one also checks that the token stayed out of
    // the log entries still held.
    ~ConsentTest() override
    {
        for (const auto& e : log->entries())
            EXPECT_FALSE(e.text.contains(kGateToken)) << e.text.toStdString();
        // Members are destroyed in reverse order, so `events`, which the links write to, would
        // otherwise go before the model does.
        consent.reset();
    }

    // Signed in as `user` through a refresh.
    void signIn(const SessionUser& user)
    {
        keyring->put(Keychain::tokenItem, kGateToken.toUtf8());
        fake->queue("GET", QStringLiteral("/api/v1/me"), userAnswer(user));
        finish(store->refresh());
        // A fatal assertion returns from this helper only; the calling test carries on after it.
        ASSERT_TRUE(store->isSignedIn());
    }
    // Reads the version from the body of the latest consent request. The result is nullopt both
    // when nothing was sent and when the field is missing or not a number.
    std::optional<qint64> sentVersion() const
    {
        const auto sent = fake->requests(QStringLiteral("/api/v1/consents"));
        if (sent.isEmpty())
            return std::nullopt;
        const QJsonValue v = sent.last().json().value(QStringLiteral("policyVersion"));
        return v.isDouble() ? std::optional(v.toInteger()) : std::nullopt;
    }
    // Wants the level and the whole text to match, unlike `log->contains`, which the tests use
    // with a fragment of a message.
    bool loggedAt(LogLevel level, const QString& text) const
    {
        for (const auto& e : log->entries())
            if (e.level == level && e.text == text)
                return true;
        return false;
    }
    // Runs the event loop until the sheet's request has been applied.
    void waitWhileBusy()
    {
        // Ten seconds of real time, so a request that never completes ends in a failed assertion
        // instead of a hang.
        QDeadlineTimer deadline(10'000);
        while (consent->busy() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
        ASSERT_FALSE(consent->busy());
    }

    std::shared_ptr<FakeSecretStore> keyring = std::make_shared<FakeSecretStore>();
    std::shared_ptr<Defaults> defaults = std::make_shared<Defaults>();
    std::shared_ptr<RecordingSystemLog> log = std::make_shared<RecordingSystemLog>();
    ScopedShared<SystemLog> logScope{log};
    // Built from `*defaults` and `*keyring`, so both must stay declared above it; the log scope
    // comes earlier too and is in place while the store is constructed.
    std::shared_ptr<SessionStore> store = std::make_shared<SessionStore>(*defaults, ServerClient::shared(), *keyring);
    ScopedShared<TokenSource> storeScope{store};
    SignInGate gate;
    // Filled in the constructor body, and held by pointer so that a test can destroy the model
    // while a request is still open.
    std::shared_ptr<AIConsent> consent;
    QStringList events;
    bool walkthrough = false;
    bool permissionsMissing = false;
};

} // namespace

// MARK: asking

TEST_F(ConsentTest, AskShowsTheSheetOnlyToASignedInPersonWithoutConsentAndNothingInFront)
{
    struct Case {
        const char* name;
        std::optional<SessionUser> user; // none: signed out
        bool walkthrough;
        bool gate;
        QStringList events;
        bool sheet;
    };
    // A grant is enough when no version is required or when it reaches the required one: 3 against
    // 3 passes, 1 against 2 does not. The last two rows show that the walkthrough and the sign-in
    // screen hold back only the sheet, since home is still asked for.
    const Case cases[] = {
        {"signed out", std::nullopt, false, false, {}, false},
        {"consented", person(1), false, false, {}, false},
        {"consented at the required version", person(3, 3), false, false, {}, false},
        {"no consent", person(std::nullopt), false, false, {"home"}, true},
        {"a consent below the required version", person(1, 2), false, false, {"home"}, true},
        {"during the walkthrough", person(std::nullopt), true, false, {"home"}, false},
        {"while the sign-in screen is up", person(std::nullopt), false, true, {"home"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is shared by all rows, so the session, the flags, the sheet and the events
        // are reset before each one.
        store->signOut(false);
        if (c.user)
            signIn(*c.user);
        walkthrough = c.walkthrough;
        gate.setActive(c.gate);
        consent->closeSheet();
        events.clear();
        consent->ask();
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(consent->sheetShown(), c.sheet);
    }
    // Asking never posts anything by itself; that takes an agreement.
    EXPECT_TRUE(fake->requests(QStringLiteral("/api/v1/consents")).isEmpty());
}

// MARK: agreeing

TEST_F(ConsentTest, AgreementIsSentAtTheRequiredVersionOrAtOne)
{
    struct Case {
        const char* name;
        std::optional<SessionUser> user;
        qint64 sent;
        bool consented;
    };
    // No consent answer is queued for these rows, so the fake's own route replies with a grant at
    // the version it was sent: 1 without a requirement, 3 when 3 is required.
    const Case cases[] = {
        {"no required version", person(std::nullopt), 1, true},
        {"required version 3", person(std::nullopt, 3), 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store->signOut(false);
        if (c.user)
            signIn(*c.user);
        log->clear();
        EXPECT_EQ(finish(consent->agree()), c.consented);
        EXPECT_EQ(sentVersion(), c.sent);
        EXPECT_EQ(store->aiConsented(), c.consented);
        EXPECT_TRUE(loggedAt(LogLevel::info, QStringLiteral("Agreed to the AI providers (v%1)").arg(c.sent)));
    }

    // Signed out, nothing can be recorded: the failure is logged and nothing is sent.
    store->signOut(false);
    // The rows above have already posted, so the check compares against this count rather than
    // zero.
    const auto sent = fake->requests(QStringLiteral("/api/v1/consents")).size();
    EXPECT_FALSE(finish(consent->agree()));
    EXPECT_EQ(fake->requests(QStringLiteral("/api/v1/consents")).size(), sent);
    EXPECT_TRUE(log->contains(QStringLiteral("Couldn't record consent: ")));
}

// The answer carries another display name next to the grant. The store must end up with consent
// version 2 and still say Ada, which fails if the answered user replaces the stored one as a
// whole.
TEST_F(ConsentTest, OnlyTheConsentFieldsOfTheAnswerAreTakenOver)
{
    signIn(person(std::nullopt, 2));
    SessionUser answered = person(2, 2);
    answered.displayName = QStringLiteral("Someone else");
    fake->queue("POST", QStringLiteral("/api/v1/consents"), userAnswer(answered));
    EXPECT_TRUE(finish(consent->agree()));
    EXPECT_EQ(store->state().user()->displayName, QStringLiteral("Ada"));
    EXPECT_EQ(store->state().user()->aiConsent->version, 2);
}

// A successful reply is not yet consent: the granted version still has to reach the required one.
// Here 2 is required and sent but 1 comes back, so the sheet stays up and the store does not count
// as consented.
TEST_F(ConsentTest, AGrantBelowTheRequiredVersionLeavesTheSheetOnItsFailureLine)
{
    signIn(person(std::nullopt, 2));
    consent->ask();
    ASSERT_TRUE(consent->sheetShown());
    // The service records a grant, but at an older version than the one it requires.
    fake->queue("POST", QStringLiteral("/api/v1/consents"), userAnswer(person(1, 2)));
    consent->agreeFromSheet();
    EXPECT_TRUE(consent->busy());
    waitWhileBusy();
    EXPECT_EQ(sentVersion(), 2);
    // The message names version 2, which was sent, not the 1 that was granted.
    EXPECT_TRUE(loggedAt(LogLevel::info, QStringLiteral("Consent recorded below the required version (v2)")));
    EXPECT_FALSE(log->contains(QStringLiteral("Agreed"))) << "an insufficient grant is no agreement";
    EXPECT_FALSE(store->aiConsented());
    EXPECT_TRUE(consent->failed());
    EXPECT_TRUE(consent->sheetShown());
}

TEST_F(ConsentTest, AFailedGrantKeepsTheUserAndAgreeingAgainHidesTheLineFirst)
{
    signIn(person(std::nullopt));
    // A copy, so the comparison after the failed request is against the earlier state and not
    // against the store itself.
    const SessionUser before = *store->state().user();
    consent->ask();
    fake->queue("POST", QStringLiteral("/api/v1/consents"),
                FakeAnswer::error(500, QStringLiteral("Database unavailable.")));
    consent->agreeFromSheet();
    waitWhileBusy();
    EXPECT_TRUE(consent->failed());
    EXPECT_TRUE(consent->sheetShown());
    EXPECT_EQ(*store->state().user(), before);
    EXPECT_TRUE(loggedAt(LogLevel::error, QStringLiteral("Couldn't record consent: Database unavailable.")));

    consent->agreeFromSheet(); // the fake's own route grants at the version sent
    // Checked before the event loop runs again: the failure line goes when the new attempt starts,
    // not when its answer arrives.
    EXPECT_FALSE(consent->failed());
    EXPECT_TRUE(consent->busy());
    waitWhileBusy();
    EXPECT_FALSE(consent->sheetShown());
    EXPECT_TRUE(store->aiConsented());
    EXPECT_EQ(events, QStringList{QStringLiteral("home")}) << "permissions are granted: no device set-up";
}

// The list is compared in order: home comes from `ask`, the device set-up from the agreement that
// follows.
TEST_F(ConsentTest, ASuccessWithPermissionsMissingStartsTheDeviceSetUp)
{
    signIn(person(std::nullopt));
    permissionsMissing = true;
    consent->ask();
    consent->agreeFromSheet();
    waitWhileBusy();
    EXPECT_FALSE(consent->sheetShown());
    EXPECT_EQ(events, (QStringList{QStringLiteral("home"), QStringLiteral("device setup")}));
}

TEST_F(ConsentTest, NotNowDuringARequestClosesTheSheetAndTheGrantStillApplies)
{
    signIn(person(std::nullopt));
    consent->ask();
    // Held back for 1,000 ms on the test clock, so the request is still open when the sheet is
    // closed.
    fake->queue("POST", QStringLiteral("/api/v1/consents"), userAnswer(person(1)).after(1'000));
    consent->agreeFromSheet();
    ASSERT_TRUE(fake->waitForRequests(2)); // the refresh and the grant
    consent->closeSheet();
    EXPECT_FALSE(consent->sheetShown());
    clock->advance(1'000);
    waitWhileBusy();
    EXPECT_TRUE(store->aiConsented());
    // The late success must not bring the closed sheet back.
    EXPECT_FALSE(consent->sheetShown());
}

TEST_F(ConsentTest, TheModelGoingFirstLeavesTheRequestHarmless)
{
    signIn(person(std::nullopt));
    fake->queue("POST", QStringLiteral("/api/v1/consents"), userAnswer(person(1)).after(1'000));
    consent->agreeFromSheet();
    ASSERT_TRUE(fake->waitForRequests(2));
    consent.reset();
    clock->advance(1'000);
    // `waitWhileBusy` would dereference the consent pointer, which is empty by now, so the loop is
    // run through `settle` instead.
    settle();
    EXPECT_FALSE(store->aiConsented()) << "nobody was left to apply it";
}

// Chooses what stands between the disclosure text and its link. The ideographic full stop already
// fills a full-width cell with its own blank space, so a further space would leave too wide a gap.
TEST(ConsentDisclosure, TheLinkFollowsAnIdeographicFullStopDirectly)
{
    EXPECT_EQ(AIConsent::disclosureSeparator(QStringLiteral("Sent to AI providers.")), QStringLiteral(" "));
    EXPECT_EQ(AIConsent::disclosureSeparator(QStringLiteral("AIに送信されます。")), QString());
    EXPECT_EQ(AIConsent::disclosureSeparator(QString()), QStringLiteral(" "));
}

// MARK: the take's gate

TEST_F(ConsentTest, TheTakesGateReadsTheStoreAndAsksThroughTheConsentModel)
{
    // Takes functions instead of objects, which lets the gate cope with a store or model that
    // isn't there, as `nobody` shows below.
    LiveAccountGate take([this] { return store; }, [this] { return consent; });
    QList<bool> changes;
    take.onSignedInChanged([&changes](bool signedIn) { changes << signedIn; });
    EXPECT_FALSE(take.isSignedIn());
    EXPECT_FALSE(take.aiConsented());
    take.askConsent(); // signed out: nothing
    EXPECT_FALSE(consent->sheetShown());

    signIn(person(std::nullopt));
    EXPECT_TRUE(take.isSignedIn());
    EXPECT_FALSE(take.aiConsented());
    take.askConsent();
    EXPECT_TRUE(consent->sheetShown());
    // One entry for the sign-in; registering the listener while signed out reported nothing.
    EXPECT_EQ(changes, QList<bool>{true});

    LiveAccountGate nobody([] { return nullptr; }, [] { return nullptr; });
    EXPECT_FALSE(nobody.isSignedIn());
    nobody.askConsent(); // no consent model: nothing, and no crash
}

// MARK: the sign-in gate

TEST_F(ConsentTest, TheGateComesDownOnlyForASessionTheServiceConfirmed)
{
    QSignalSpy changed(&gate, &SignInGate::isActiveChanged);
    // Has to come before the session changes below, since the gate learns of them by following the
    // store.
    gate.follow(*store);
    gate.setActive(true);

    // A sign-in whose follow-up refresh is rejected leaves the gate up.
    store->store(QStringLiteral("new-token"), person(1));
    // Storing a token and a user is not confirmation; the gate waits for the refresh.
    EXPECT_TRUE(gate.isActive());
    fake->queue("GET", QStringLiteral("/api/v1/me"), FakeAnswer::error(401));
    finish(store->refresh());
    EXPECT_FALSE(store->isSignedIn());
    EXPECT_TRUE(gate.isActive());

    // One the service confirms takes it down.
    store->store(QStringLiteral("new-token"), person(1));
    // Nothing is queued this time, so the fake's own profile route answers and confirms the
    // session.
    finish(store->refresh());
    EXPECT_FALSE(gate.isActive());
    // Once up and once down: neither the stored token nor the rejected refresh made the gate
    // flicker.
    EXPECT_EQ(changed.count(), 2);

    gate.setActive(true);
    // Lowers the gate directly, with no refresh involved.
    gate.lookAround();
    EXPECT_FALSE(gate.isActive());
}

// No session store is needed here: the gate reaches the window only through the function handed to
// `begin`.
TEST(SignInGateTest, BeginRaisesTheGateAndBringsTheWindowForwardOnce)
{
    // Declared before the window that is built on it, so it is destroyed after it.
    auto activation = std::make_shared<FakeAppActivation>();
    MainWindowController window{*activation};
    SignInGate gate;
    gate.begin([&window] { window.show(); });
    EXPECT_TRUE(gate.isActive());
    EXPECT_TRUE(window.isOpen());
    EXPECT_EQ(activation->activations, 1);
    gate.begin([&window] { window.show(); });
    EXPECT_EQ(activation->activations, 1) << "already up: nothing is brought forward again";
}
