/*
 * Drives SessionStore through launches, refreshes, sign-ins and sign-outs against a fake keyring,
 * a fake service and a test clock, then checks its state, its caches, the keyring, the defaults
 * and the log. A test that needs a stored session puts the items in the keyring and calls start(),
 * which builds a store from them and makes it the client's token source; refresh() then asks the
 * service who the token belongs to. Keyring work that may prompt waits in the fake's queue until
 * runQueued(), so the state can be checked before and after it. Calls to the account-bound
 * neighbours are recorded as strings in `events`, which makes their order testable. Keyring and
 * defaults outlive a start(), and that is how a relaunch is played.
 */
#include "account/SessionStore.h"

#include "core/Defaults.h"
#include "core/Shared.h"
#include "fakes/FakeSecretStore.h"
#include "onboarding/Onboarding.h"
#include "service/AccountRecord.h"
#include "service/ServerFlags.h"
#include "support/LogCapture.h"
#include "support/ServiceTest.h"

#include <QDeadlineTimer>
#include <QSignalSpy>

using namespace vq;
using namespace vq::test;
using Kind = SecretRequest::Kind;

namespace {

// Distinctive enough that finding it in a log line can only mean a leak; the fixture's destructor
// searches for it after each test.
const QString kStoredToken = QStringLiteral("stored-token-8c1f");

// Equal arguments give equal users, so tests can compare the store's whole state with a newly
// built one. The id also shapes the name ("user-1" becomes "Person user-1"), and consent is
// granted at version 1.
SessionUser userNamed(const QString& id, bool onboarded = true)
{
    SessionUser u;
    u.id = id;
    u.displayName = QStringLiteral("Person ") + id;
    u.onboardingCompleted = onboarded;
    u.aiConsent = SessionUser::AIConsentGrant{1, QStringLiteral("2026-01-01T00:00:00Z")};
    return u;
}

// Without flags the key is left out of the body altogether, which the store treats differently
// from a flags object that lacks some entries.
FakeAnswer meAnswer(const SessionUser& user, std::optional<QJsonObject> flags = std::nullopt)
{
    QJsonObject body{{QStringLiteral("user"), user.toJson()}};
    if (flags)
        body.insert(QStringLiteral("flags"), *flags);
    return FakeAnswer::json(body);
}

// The store on a fake keyring and the fake service, with the account-bound neighbours recorded.
class SessionStoreTest : public ServiceTest {
protected:
    ~SessionStoreTest() override
    {
        // Whatever happened, the token never reached a log line.
        for (const auto& e : log->entries())
            EXPECT_FALSE(e.text.contains(kStoredToken) || e.text.contains(QStringLiteral("new-token")))
                << e.text.toStdString();
        // Released here, while `events` still exists: as the last member it would be destroyed
        // before the store, whose links write to it.
        currentScope.reset();
        current.reset();
    }

    // A fresh store (a start of the application), installed as the shared one and as the
    // client's token source.
    SessionStore& start()
    {
        // The old store goes before the new one reads the keyring, so nothing passes between them
        // in memory. References from an earlier start() or readyAs() end here.
        currentScope.reset();
        current.reset();
        current = std::make_shared<SessionStore>(*defaults, ServerClient::shared(), *keyring, links());
        currentScope.emplace(current);
        return *current;
    }
    // The entries note the sign-in state and the token item at the moment of the call, which shows
    // where in a sign-out each link runs. Two of the links read `current`, which is null while
    // start() builds the store, so during construction only activateHistory or cancelSettingsPush
    // may be called.
    SessionStore::AccountLinks links()
    {
        SessionStore::AccountLinks l;
        l.activateHistory = [this](const QString& id) { events.push_back(QStringLiteral("history ") + id); };
        l.deactivateHistory = [this] {
            events.push_back(QStringLiteral("history off, state ") +
                             (current->isSignedIn() ? QStringLiteral("ready") : QStringLiteral("signed out")) +
                             QStringLiteral(", token item ") +
                             (keyring->has(Keychain::tokenItem) ? QStringLiteral("kept") : QStringLiteral("gone")));
        };
        l.cancelSettingsPush = [this] { events.push_back(QStringLiteral("push cancelled")); };
        l.resetAccountPreferences = [this] {
            events.push_back(QStringLiteral("preferences reset, state ") +
                             (current->isSignedIn() ? QStringLiteral("ready") : QStringLiteral("signed out")));
        };
        return l;
    }
    // With no user id the item is left as it is, not removed; a value from an earlier call stays
    // in the keyring.
    void storeItems(const QString& token, const std::optional<QString>& userId)
    {
        keyring->put(Keychain::tokenItem, token.toUtf8());
        if (userId)
            keyring->put(Keychain::userIdItem, userId->toUtf8());
    }
    // A store that came up signed in as `user` through a refresh.
    SessionStore& readyAs(const SessionUser& user)
    {
        // Takes the real way in: stored items, a start, then a refresh answered with `user`.
        // Events and keyring calls are cleared afterwards so that a test sees just its own, but
        // the request stays counted: meRequests() is already 1 when a test goes on from the first
        // call.
        storeItems(kStoredToken, user.id);
        auto& store = start();
        fake->queue("GET", QStringLiteral("/api/v1/me"), meAnswer(user));
        finish(store.refresh());
        EXPECT_TRUE(store.isSignedIn());
        events.clear();
        keyring->clearCalls();
        return store;
    }
    // Runs the event loop until `done` (a guard of real time for loopback traffic, not a clock).
    static bool waitUntil(const std::function<bool()>& done)
    {
        QDeadlineTimer deadline(10'000);
        while (!done() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
        // Asked again after the loop, so a condition met in the last pass still counts when the
        // deadline has run out.
        return done();
    }
    // Counts over the whole test, across starts, so tests with several starts compare with a count
    // taken before.
    int meRequests() const { return int(fake->requests(QStringLiteral("/api/v1/me")).size()); }
    bool logged(const QString& text) const { return log->contains(text); }

    // Declared before `current`, as are the defaults and the log: members are destroyed in reverse
    // order, so these outlive the store that refers to them.
    std::shared_ptr<FakeSecretStore> keyring = std::make_shared<FakeSecretStore>();
    std::shared_ptr<Defaults> defaults = std::make_shared<Defaults>();
    ScopedShared<Defaults> defaultsScope{defaults};
    std::shared_ptr<RecordingSystemLog> log = std::make_shared<RecordingSystemLog>();
    ScopedShared<SystemLog> logScope{log};
    // The store of the present start, also the client's token source.
    std::shared_ptr<SessionStore> current;
    std::optional<ScopedShared<TokenSource>> currentScope;
    std::vector<QString> events;
};

TEST_F(SessionStoreTest, AStartWithStoredItemsHasTheCachesAndHistoryButStaysSignedOut)
{
    storeItems(kStoredToken, QStringLiteral("user-1"));
    auto& store = start();
    EXPECT_EQ(store.cachedToken(), kStoredToken);
    EXPECT_EQ(store.cachedUserId(), QStringLiteral("user-1"));
    // The stored user id is enough to open that account's history at the start, before the service
    // has been asked. Being signed in still needs the service's answer, so the state stays signed
    // out.
    EXPECT_EQ(events, std::vector<QString>{QStringLiteral("history user-1")});
    EXPECT_TRUE(store.state().isSignedOut());
    EXPECT_EQ(meRequests(), 0);
    // A launch may not bring up a keyring prompt by itself, so each call made during the start
    // must be a non-prompting one.
    for (const auto& call : keyring->calls())
        EXPECT_FALSE(call.prompting);
}

TEST_F(SessionStoreTest, AStartWithoutATokenDoesNotReadTheUserIdAndRefreshSignsOut)
{
    keyring->put(Keychain::userIdItem, "user-1"); // left over, but no token
    auto& store = start();
    EXPECT_EQ(store.cachedUserId(), std::nullopt);
    // The token is read first, and without one the user id is not looked up. That keeps a leftover
    // id from opening the history of an account that has no session.
    EXPECT_EQ(keyring->count(Kind::lookup, Keychain::userIdItem), 0);
    EXPECT_TRUE(events.empty());

    finish(store.refresh());
    EXPECT_TRUE(store.state().isSignedOut());
    EXPECT_EQ(meRequests(), 0);
    EXPECT_TRUE(logged(QStringLiteral("Signed out")));
    // The leftover id shows an account had been loaded: its preferences are reset.
    EXPECT_EQ(events.back(), QStringLiteral("preferences reset, state signed out"));
}

TEST_F(SessionStoreTest, TheRefreshOutcomeFollowsTheTokenReadAndTheServicesAnswer)
{
    enum class Read {
        value,
        refused,
        notFound
    };
    enum class Answer {
        ok,
        unauthorized,
        serverError,
        offline
    };
    // One row for each combination worth telling apart. A 401 alone ends a session that was ready;
    // a 500 or a dropped connection keeps it. A refused read keeps the items and leaves the
    // service unasked, so the answer set in those rows must make no difference.
    struct Case {
        Read read;
        Answer answer;
        bool signedIn; // after the refresh
        bool itemsKept; // the token item is still in the keyring
        bool asked; // the service was asked
        const char* logLine;
    };
    const Case cases[] = {
        {Read::value, Answer::ok, true, true, true, nullptr},
        {Read::value, Answer::unauthorized, false, false, true, "Stored session rejected; signing out"},
        {Read::value, Answer::serverError, true, true, true, "Session refresh failed: "},
        {Read::value, Answer::offline, true, true, true, "Session refresh failed: "},
        {Read::refused, Answer::ok, false, true, false, "Keychain read denied (-25308); keeping session state"},
        {Read::refused, Answer::unauthorized, false, true, false,
         "Keychain read denied (-25308); keeping session state"},
        {Read::notFound, Answer::ok, false, false, false, "Signed out"},
        {Read::notFound, Answer::offline, false, false, false, "Signed out"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "read " << int(c.read) << ", answer " << int(c.answer));
        // All rows share one fixture, so the items and the lock of the row before have to go
        // first.
        keyring->reset();
        SessionStore* store = nullptr;
        if (c.read == Read::value) {
            // Uses a queued answer, which goes ahead of the one that on() set in the row before;
            // otherwise the row after the 401 could not become ready.
            store = &readyAs(userNamed(QStringLiteral("user-1"))); // ready before this refresh
        } else {
            if (c.read == Read::refused)
                storeItems(kStoredToken, QStringLiteral("user-1"));
            // Locked before the start, because the store's first read takes place there. For a
            // missing token the lock is lifted, or the read would be refused instead of finding
            // nothing.
            keyring->setLocked(c.read == Read::refused);
            store = &start();
        }
        // Taken after the setup, since readyAs() has already asked the service once for the rows
        // with a token.
        const int askedBefore = meRequests();
        const QString me = QStringLiteral("/api/v1/me");
        switch (c.answer) {
        case Answer::ok: fake->on("GET", me, meAnswer(userNamed(QStringLiteral("user-1")))); break;
        case Answer::unauthorized: fake->on("GET", me, FakeAnswer::error(401, QStringLiteral("Who?"))); break;
        case Answer::serverError: fake->on("GET", me, FakeAnswer::error(500, QStringLiteral("Oops"))); break;
        case Answer::offline: fake->on("GET", me, FakeAnswer::drop()); break;
        }
        // The start may have logged the same line, so the log is emptied and the expected line has
        // to come from this refresh.
        log->clear();
        finish(store->refresh());
        EXPECT_EQ(store->isSignedIn(), c.signedIn);
        EXPECT_EQ(keyring->has(Keychain::tokenItem), c.itemsKept);
        EXPECT_EQ(meRequests() > askedBefore, c.asked);
        EXPECT_EQ(store->keychainDenied(), c.read == Read::refused);
        if (c.logLine) {
            EXPECT_TRUE(logged(QString::fromUtf8(c.logLine)));
        }
        EXPECT_EQ(keyring->prompts(), 0);
    }
}

TEST_F(SessionStoreTest, ARejectedSessionDeletesBothItemsWithoutPrompts)
{
    auto& store = readyAs(userNamed(QStringLiteral("user-1")));
    fake->queue("GET", QStringLiteral("/api/v1/me"), FakeAnswer::error(401));
    finish(store.refresh());
    EXPECT_TRUE(store.state().isSignedOut());
    EXPECT_FALSE(keyring->has(Keychain::tokenItem));
    EXPECT_FALSE(keyring->has(Keychain::userIdItem));
    // Nothing waits in the queue: after a rejection the items are deleted at once and without a
    // prompt, unlike after signOut(true).
    EXPECT_EQ(keyring->queuedCount(), 0);
    EXPECT_EQ(store.cachedToken(), std::nullopt);
}

TEST_F(SessionStoreTest, TheRefreshSendsTheStoredTokenAndAppliesTheUser)
{
    const SessionUser user = userNamed(QStringLiteral("user-9"));
    storeItems(kStoredToken, std::nullopt); // no user id stored yet
    auto& store = start();
    // Attached after the start, so the single change counted below is the one made by the refresh.
    QSignalSpy changed(&store, &SessionStore::stateChanged);
    fake->queue("GET", QStringLiteral("/api/v1/me"), meAnswer(user));
    finish(store.refresh());
    ASSERT_EQ(meRequests(), 1);
    EXPECT_EQ(fake->requests(QStringLiteral("/api/v1/me")).first().bearerToken(), kStoredToken.toUtf8());
    EXPECT_EQ(store.state(), SessionStore::State::ready(user));
    EXPECT_EQ(changed.count(), 1);
    // The user id was written without a prompt, right away.
    EXPECT_EQ(keyring->item(Keychain::userIdItem), QByteArray("user-9"));
    EXPECT_EQ(store.cachedUserId(), QStringLiteral("user-9"));
    // The history opens only now, because without a stored user id the start did not know whose it
    // was.
    EXPECT_EQ(events, std::vector<QString>{QStringLiteral("history user-9")});
}

TEST_F(SessionStoreTest, FlagsAreWrittenOnlyWhenTheAnswerCarriesThem)
{
    auto& store = readyAs(userNamed(QStringLiteral("user-1")));
    const auto refreshWith = [&](std::optional<QJsonObject> flags) {
        fake->queue("GET", QStringLiteral("/api/v1/me"), meAnswer(userNamed(QStringLiteral("user-1")), flags));
        finish(store.refresh());
    };
    refreshWith(QJsonObject{{QStringLiteral("dogfoodUpdates"), true},
                            {QStringLiteral("releaseGraceMs"), 350},
                            {QStringLiteral("archiveRecordings"), true},
                            {QStringLiteral("advancedDiagnostics"), false}});
    // The type is checked besides the value because a missing flag would read as false as well.
    // For advancedDiagnostics, sent as false, the type is what shows that it was stored.
    EXPECT_EQ(defaults->typeOf(QStringLiteral("flags.dogfoodUpdates")), Defaults::Type::boolean);
    EXPECT_TRUE(defaults->boolValue(QStringLiteral("flags.dogfoodUpdates")));
    EXPECT_EQ(ServerFlags(*defaults).releaseGraceMs(), 350);
    EXPECT_TRUE(defaults->boolValue(QStringLiteral("flags.archiveRecordings")));
    EXPECT_EQ(defaults->typeOf(QStringLiteral("flags.advancedDiagnostics")), Defaults::Type::boolean);

    refreshWith(std::nullopt); // no flags object: nothing touched
    EXPECT_EQ(ServerFlags(*defaults).releaseGraceMs(), 350);
    EXPECT_TRUE(defaults->boolValue(QStringLiteral("flags.dogfoodUpdates")));

    // An object without an entry acts by kind: the missing releaseGraceMs is removed, while the
    // missing dogfoodUpdates keeps its earlier true.
    refreshWith(QJsonObject{{QStringLiteral("archiveRecordings"), false}}); // the pin goes, others stay
    EXPECT_EQ(ServerFlags(*defaults).releaseGraceMs(), std::nullopt);
    EXPECT_FALSE(defaults->contains(QStringLiteral("flags.releaseGraceMs")));
    EXPECT_TRUE(defaults->boolValue(QStringLiteral("flags.dogfoodUpdates")));
    EXPECT_FALSE(defaults->boolValue(QStringLiteral("flags.archiveRecordings")));
}

TEST_F(SessionStoreTest, ConsentIsSufficientAtTheRequiredPolicyVersion)
{
    struct Case {
        std::optional<qint64> granted;
        std::optional<qint64> required;
        bool consented;
    };
    // The granted version must be at least the required one, so 1 against 2 fails and 3 against 2
    // passes. Without a required version, 1 is enough and 0 is not. The comparison holds for
    // negative numbers too: -1 against -5 passes. No grant at all never counts.
    const Case cases[] = {
        {1, std::nullopt, true},  {1, 2, false},  {2, 2, true}, {3, 2, true}, {std::nullopt, std::nullopt, false},
        {0, std::nullopt, false}, {-1, -5, true},
    };
    auto& store = start();
    EXPECT_FALSE(store.aiConsented()); // signed out
    for (const auto& c : cases) {
        SessionUser u = userNamed(QStringLiteral("user-1"));
        // userNamed() grants version 1, which has to go first or the row without a grant would
        // pass.
        u.aiConsent.reset();
        if (c.granted)
            u.aiConsent = SessionUser::AIConsentGrant{*c.granted, QStringLiteral("t")};
        u.requiredAiPolicyVersion = c.required;
        store.store(QStringLiteral("new-token"), u);
        EXPECT_EQ(store.aiConsented(), c.consented) << c.granted.value_or(-99) << " / " << c.required.value_or(-99);
    }
}

TEST_F(SessionStoreTest, ConsentUpdatesTouchOnlyTheConsentFields)
{
    auto& store = readyAs(userNamed(QStringLiteral("user-1")));
    // The answer carries a foreign id and name on purpose: applyConsent() must take over the grant
    // and the required version and leave the rest of the signed-in user alone.
    SessionUser answer = userNamed(QStringLiteral("someone-else"));
    answer.displayName = QStringLiteral("Other Name");
    answer.aiConsent = SessionUser::AIConsentGrant{2, QStringLiteral("2026-02-02T00:00:00Z")};
    answer.requiredAiPolicyVersion = 2;
    store.applyConsent(answer);
    const SessionUser& now = *store.state().user();
    EXPECT_EQ(now.id, QStringLiteral("user-1"));
    EXPECT_EQ(now.displayName, QStringLiteral("Person user-1"));
    EXPECT_EQ(now.aiConsent, answer.aiConsent);
    EXPECT_EQ(now.requiredAiPolicyVersion, 2);
    EXPECT_TRUE(store.aiConsented());

    // Drops the grant but not the session, so the person can be asked for consent again without
    // signing in.
    store.consentLapsed();
    EXPECT_TRUE(store.isSignedIn());
    EXPECT_EQ(store.state().user()->aiConsent, std::nullopt);
    EXPECT_FALSE(store.aiConsented());

    store.signOut(false);
    store.applyConsent(answer); // signed out: nothing
    store.consentLapsed();
    EXPECT_TRUE(store.state().isSignedOut());
}

TEST_F(SessionStoreTest, OnboardingCompletionIsRecordedLocallyAndSentEveryTime)
{
    auto& store = readyAs(userNamed(QStringLiteral("user-1"), false));
    QSignalSpy changed(&store, &SessionStore::stateChanged);
    finish(store.markOnboardingComplete());
    EXPECT_TRUE(store.state().user()->onboardingCompleted);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(fake->requests(QStringLiteral("/api/v1/onboarding/complete")).size(), 1);

    // Already onboarded: sent again, the state is not republished.
    fake->queue("POST", QStringLiteral("/api/v1/onboarding/complete"), FakeAnswer::error(500, QStringLiteral("Oops")));
    finish(store.markOnboardingComplete());
    // Still 1: the user was already marked as onboarded, so the second call sends its request
    // without publishing a new state. The 500 does not take the local mark back either.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(fake->requests(QStringLiteral("/api/v1/onboarding/complete")).size(), 2);
    EXPECT_TRUE(logged(QStringLiteral("Couldn't record onboarding completion: ")));
    EXPECT_TRUE(store.state().user()->onboardingCompleted);

    store.signOut(false);
    finish(store.markOnboardingComplete());
    // Still 2, as there is no account to report for after the sign-out.
    EXPECT_EQ(fake->requests(QStringLiteral("/api/v1/onboarding/complete")).size(), 2);
}

TEST_F(SessionStoreTest, ACompletionTheServiceNeverHeardIsSentAgainAtTheNextLaunch)
{
    const QString complete = QStringLiteral("/api/v1/onboarding/complete");
    const QString pendingKey = QLatin1String(SessionStore::kCompletionPendingKey);
    const SessionUser newcomer = userNamed(QStringLiteral("user-1"), false);
    // Whether the account was kept as pending when each completion reached the service.
    std::vector<bool> pendingWhenPosted;
    // Looks at the defaults as each completion arrives. The account has to be noted as pending
    // before the request goes out, so that a launch cut short before the answer still leaves a
    // trace to resend from.
    fake->setObserver([&](const RecordedRequest& r) {
        if (r.path == complete)
            pendingWhenPosted.push_back(defaults->string(pendingKey) == QStringLiteral("user-1"));
    });
    Onboarding onboarding({}, *defaults, *clock);

    auto& first = readyAs(newcomer);
    fake->queue("POST", complete, FakeAnswer::error(500, QStringLiteral("Down")));
    finish(first.markOnboardingComplete());
    EXPECT_TRUE(first.state().user()->onboardingCompleted);
    // The user id is the value, not a mere mark, so that a later launch can tell whose completion
    // is outstanding.
    EXPECT_EQ(defaults->string(pendingKey), QStringLiteral("user-1"));

    // The next launch: the service still says the walkthrough was never finished, yet the record
    // counts as onboarded, so no walkthrough begins; the completion goes again and fails again.
    auto& second = readyAs(newcomer);
    // The service's answer says false, and the pending note for this id turns it into true.
    EXPECT_TRUE(second.state().user()->onboardingCompleted);
    EXPECT_EQ(onboarding.automaticRun(*second.state().user()), std::nullopt);
    fake->queue("POST", complete, FakeAnswer::error(502, QStringLiteral("Bad gateway")));
    finish(second.resendPendingCompletion());
    EXPECT_EQ(fake->requests(complete).size(), 2);
    EXPECT_TRUE(logged(QStringLiteral("Sending the walkthrough's completion again")));
    EXPECT_EQ(defaults->string(pendingKey), QStringLiteral("user-1"));

    // Another account on this machine sends nothing for it and is walked through as usual.
    auto& other = readyAs(userNamed(QStringLiteral("user-2"), false));
    // The note names user-1, so for user-2 the service's false stands and
    // resendPendingCompletion() sends nothing. The note itself survives the visit of the other
    // account, as the third completion below shows.
    EXPECT_FALSE(other.state().user()->onboardingCompleted);
    finish(other.resendPendingCompletion());
    EXPECT_EQ(fake->requests(complete).size(), 2);

    // The launch after: the service takes it, and the account is no longer kept.
    auto& third = readyAs(newcomer);
    finish(third.resendPendingCompletion());
    EXPECT_EQ(fake->requests(complete).size(), 3);
    EXPECT_FALSE(defaults->contains(pendingKey));
    // One entry for each of the three requests, the resent ones included: the note is dropped
    // after the service has accepted, not before it is asked.
    EXPECT_EQ(pendingWhenPosted, (std::vector<bool>{true, true, true}));

    // From then on the service's word holds, and a launch sends nothing more.
    auto& fourth = readyAs(newcomer);
    // With the note gone, the service's false is no longer overridden, although the same account
    // finished the walkthrough on this machine.
    EXPECT_FALSE(fourth.state().user()->onboardingCompleted);
    finish(fourth.resendPendingCompletion());
    EXPECT_EQ(fake->requests(complete).size(), 3);
}

TEST_F(SessionStoreTest, ACompletionTheServiceTookKeepsNothingPending)
{
    auto& store = readyAs(userNamed(QStringLiteral("user-1"), false));
    finish(store.markOnboardingComplete());
    EXPECT_EQ(fake->requests(QStringLiteral("/api/v1/onboarding/complete")).size(), 1);
    // The note written before the request is removed again once the service has accepted it.
    EXPECT_FALSE(defaults->contains(QLatin1String(SessionStore::kCompletionPendingKey)));
}

TEST_F(SessionStoreTest, AStoreRewritesTheTokenAlwaysAndTheUserIdOnlyForAnotherUser)
{
    auto& store = readyAs(userNamed(QStringLiteral("user-1")));
    store.store(QStringLiteral("new-token"), userNamed(QStringLiteral("user-1")));
    EXPECT_EQ(store.cachedToken(), QStringLiteral("new-token")); // at once, before the write ran
    EXPECT_EQ(keyring->item(Keychain::tokenItem), kStoredToken.toUtf8());
    // One write, for the token. The id equals the one already cached, so it is not written again.
    EXPECT_EQ(keyring->runQueued(), 1);
    EXPECT_EQ(keyring->item(Keychain::tokenItem), QByteArray("new-token"));
    EXPECT_EQ(keyring->count(Kind::store, Keychain::userIdItem), 0);

    store.store(QStringLiteral("new-token"), userNamed(QStringLiteral("user-2")));
    EXPECT_EQ(store.cachedUserId(), QStringLiteral("user-2"));
    // Two writes this time: the id is new, and the token is written again although it has not
    // changed.
    EXPECT_EQ(keyring->runQueued(), 2);
    EXPECT_EQ(keyring->item(Keychain::userIdItem), QByteArray("user-2"));
    for (const auto& call : keyring->calls())
        EXPECT_TRUE(call.kind != Kind::store || call.prompting); // sign-in writes may prompt
    EXPECT_EQ(store.state(), SessionStore::State::ready(userNamed(QStringLiteral("user-2"))));
    EXPECT_EQ(events.back(), QStringLiteral("history user-2"));
    EXPECT_EQ(meRequests(), 1); // only the one of readyAs: a store asks nothing
}

TEST_F(SessionStoreTest, SignOutClearsEverythingInOrderAndQueuesDeletesWithUI)
{
    auto& store = readyAs(userNamed(QStringLiteral("user-1")));
    defaults->set(QStringLiteral("flags.archiveRecordings"), true);
    store.signOut(true);
    // The account's archive flag never carries into the next account's takes.
    EXPECT_FALSE(defaults->contains(QStringLiteral("flags.archiveRecordings")));
    // The order matters to the neighbours: the settings push stops first, the history closes while
    // the account is still signed in, and the preferences are reset once the state is signed out.
    EXPECT_EQ(events,
              (std::vector<QString>{QStringLiteral("push cancelled"),
                                    QStringLiteral("history off, state ready, token item kept"),
                                    QStringLiteral("preferences reset, state signed out")}));
    EXPECT_TRUE(store.state().isSignedOut());
    EXPECT_EQ(store.cachedToken(), std::nullopt);
    EXPECT_EQ(store.cachedUserId(), std::nullopt);
    EXPECT_TRUE(keyring->has(Keychain::tokenItem)); // the deletes wait on the keyring's queue
    // The two deletes, token and user id. They may prompt, so they wait in the queue while the
    // store is already signed out and its caches are empty.
    EXPECT_EQ(keyring->runQueued(), 2);
    EXPECT_FALSE(keyring->has(Keychain::tokenItem));
    EXPECT_FALSE(keyring->has(Keychain::userIdItem));
    EXPECT_EQ(log->entries().back().text, QStringLiteral("Signed out"));

    // Without UI the deletes run at once; with no account loaded nothing is reset.
    storeItems(kStoredToken, std::nullopt);
    auto& second = start();
    events.clear();
    second.signOut(false);
    EXPECT_FALSE(keyring->has(Keychain::tokenItem));
    EXPECT_EQ(keyring->queuedCount(), 0);
    // The deletes ran before the history was closed, hence "token item gone", whereas the queued
    // ones above still showed it as kept. No user id was stored, so no account was loaded and the
    // line about the preferences is missing.
    EXPECT_EQ(events,
              (std::vector<QString>{QStringLiteral("push cancelled"),
                                    QStringLiteral("history off, state signed out, token item gone")}));
}

TEST_F(SessionStoreTest, TheReAskHappensOnlyAfterARefusalWithNoSessionAndOnlyOnce)
{
    storeItems(kStoredToken, QStringLiteral("user-1"));
    keyring->setLocked(true);
    auto& store = start();
    ASSERT_TRUE(store.keychainDenied());

    store.personActed();
    store.personActed(); // a second quick call: still one prompt
    EXPECT_TRUE(store.askingKeychain());
    EXPECT_TRUE(logged(QStringLiteral("Keychain refused the token earlier; asking again now the person is here")));
    // One request stands for both calls: while askingKeychain() is true, another personActed()
    // adds nothing.
    EXPECT_EQ(keyring->queuedCount(), 1);

    keyring->setPromptAnswer(FakeSecretStore::PromptAnswer::dismiss);
    keyring->runQueued();
    settle();
    EXPECT_FALSE(store.askingKeychain());
    // A dismissed prompt leaves the refusal in place, which is what allows a later personActed()
    // to ask again.
    EXPECT_TRUE(store.keychainDenied());
    EXPECT_EQ(keyring->prompts(), 1);

    // Asked again later; this time the person unlocks, and the session resumes.
    keyring->setPromptAnswer(FakeSecretStore::PromptAnswer::unlock);
    fake->queue("GET", QStringLiteral("/api/v1/me"), meAnswer(userNamed(QStringLiteral("user-1"))));
    store.personActed();
    keyring->runQueued();
    settle();
    EXPECT_EQ(store.cachedToken(), kStoredToken);
    EXPECT_FALSE(store.keychainDenied());
    // The token is cached as soon as the keyring answers, but being signed in depends on the
    // refresh that follows, whose traffic needs the event loop to run.
    EXPECT_TRUE(waitUntil([&] { return store.isSignedIn(); }));

    // Signed in, or not denied: nothing to ask.
    store.personActed();
    EXPECT_EQ(keyring->queuedCount(), 0);
    store.signOut(false);
    store.personActed();
    EXPECT_EQ(keyring->queuedCount(), 0);
}

TEST_F(SessionStoreTest, TheReAskDoesNothingWhileATokenIsCached)
{
    storeItems(kStoredToken, QStringLiteral("user-1"));
    auto& store = start();
    // Reports a refusal from elsewhere while the token from the start is still cached. The denied
    // mark is set, but with a token at hand there is no reason to prompt.
    store.remember(Keychain::Read::refused(SecretStatus::locked)); // a later reader was refused
    ASSERT_TRUE(store.keychainDenied());
    store.personActed();
    EXPECT_EQ(keyring->queuedCount(), 0);
    EXPECT_FALSE(store.askingKeychain());
}

TEST_F(SessionStoreTest, ALateRefreshAnswerNeverUndoesASignOut)
{
    auto& store = readyAs(userNamed(QStringLiteral("user-1")));
    fake->queue("GET", QStringLiteral("/api/v1/me"),
                FakeAnswer(meAnswer(userNamed(QStringLiteral("user-1")))).after(5000));
    auto refreshing = store.refresh();
    // The second request, after the one from readyAs(), must have reached the service before the
    // sign-out; otherwise the test would not cover an answer that is already on its way.
    ASSERT_TRUE(fake->waitForRequests(2));
    store.signOut(false);
    // The answer was held back for 5000 ms of the test clock, so it arrives only now, after the
    // sign-out. Applying it would sign the person in again and write the user id back.
    clock->advance(5000);
    finish(refreshing);
    EXPECT_TRUE(store.state().isSignedOut());
    EXPECT_FALSE(keyring->has(Keychain::userIdItem)); // not written back
    EXPECT_EQ(store.cachedUserId(), std::nullopt);
    EXPECT_TRUE(logged(QStringLiteral("Dropping a session refresh that outlived its session")));
}

TEST_F(SessionStoreTest, ALateRejectionOfTheOldSessionLeavesTheNewSignInAlone)
{
    auto& store = readyAs(userNamed(QStringLiteral("user-1")));
    fake->queue("GET", QStringLiteral("/api/v1/me"), FakeAnswer(FakeAnswer::error(401)).after(5000));
    auto refreshing = store.refresh();
    ASSERT_TRUE(fake->waitForRequests(2));
    store.store(QStringLiteral("new-token"), userNamed(QStringLiteral("user-2")));
    clock->advance(5000);
    // The 401 concerns the stored token that the refresh had sent, not the new one. Treating it as
    // a rejection of the present session would sign user-2 out and delete the new token.
    finish(refreshing);
    EXPECT_EQ(store.state(), SessionStore::State::ready(userNamed(QStringLiteral("user-2"))));
    EXPECT_EQ(store.cachedToken(), QStringLiteral("new-token"));
    keyring->runQueued();
    // Checked after the queue has run: the late 401 queued no delete that would have removed the
    // new token.
    EXPECT_EQ(keyring->item(Keychain::tokenItem), QByteArray("new-token"));
}

TEST_F(SessionStoreTest, AReAskAnsweredAfterAnotherSignInChangesNothing)
{
    storeItems(kStoredToken, QStringLiteral("user-1"));
    keyring->setLocked(true);
    auto& store = start();
    store.personActed();
    // Queued behind the re-read from personActed(), so the old token comes back while the new
    // session is already in place.
    store.store(QStringLiteral("new-token"), userNamed(QStringLiteral("user-2")));
    // The keyring answers the re-read (queued first) with the old token, then takes the new one.
    keyring->runQueued();
    settle();
    EXPECT_FALSE(store.askingKeychain());
    EXPECT_EQ(store.cachedToken(), QStringLiteral("new-token"));
    EXPECT_EQ(store.state(), SessionStore::State::ready(userNamed(QStringLiteral("user-2"))));
    // The late answer is dropped as a whole: it neither replaces the cached token nor starts a
    // refresh.
    EXPECT_EQ(meRequests(), 0);
}

TEST_F(SessionStoreTest, FailedKeychainWritesAreLoggedWithoutTheirValue)
{
    auto& store = readyAs(userNamed(QStringLiteral("user-1")));
    keyring->failStores(SecretStatus::locked);
    fake->queue("GET", QStringLiteral("/api/v1/me"), meAnswer(userNamed(QStringLiteral("user-2"))));
    finish(store.refresh());
    // The cached id moves on only when the write succeeds. Because it still says user-1, the next
    // apply of user-2 sees a difference and writes again.
    EXPECT_EQ(store.cachedUserId(), QStringLiteral("user-1")); // tried again by the next apply
    EXPECT_TRUE(logged(QStringLiteral("Couldn't write session-user-id in the keychain")));

    store.store(QStringLiteral("new-token"), userNamed(QStringLiteral("user-3")));
    keyring->runQueued();
    // The line names the item and the status but not the token; the destructor's search of the log
    // covers "new-token" as well.
    EXPECT_TRUE(logged(QStringLiteral("Couldn't write session-token in the keychain (-25308)")));

    keyring->failRemoves(SecretStatus::failed);
    store.signOut(false);
    // A failed delete is reported in the log, and the sign-out does not wait for a second try.
    EXPECT_TRUE(logged(QStringLiteral("Couldn't remove session-token in the keychain (-25293)")));
}

} // namespace
