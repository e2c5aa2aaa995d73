/*
 * Runs the account calls against the fake service and checks both directions: what each request
 * carries, and what each answer or failure turns into. Small wrappers give the calls one common
 * shape, from a client to a line of text, so that tables of cases can mix calls with different
 * result types. A test queues an answer where the fake's usual one won't do, runs the call to its
 * end and then reads the outcome or the recorded request. Time limits are tested by moving the
 * fixture's clock instead of waiting.
 */
#include "account/AccountApi.h"

#include "service/Env.h"
#include "support/ServiceTest.h"
#include "support/TestTexts.h"

#include <QJsonArray>
#include <QSignalSpy>

#include <functional>

using namespace vq;
using namespace vq::test;
using Kind = ClientError::Kind;

namespace {

// Unavailable and server errors carry their detail, so a table can tell a timeout from a 5xx
// answer. Kinds without a case of their own share one text, which no table here expects.
QString describe(const ClientError& error)
{
    switch (error.kind) {
    case Kind::unavailable: return QStringLiteral("unavailable ") + wireName(error.reason);
    case Kind::updateRequired: return QStringLiteral("updateRequired");
    case Kind::notSignedIn: return QStringLiteral("notSignedIn");
    case Kind::decoding: return QStringLiteral("decoding");
    case Kind::server: return QStringLiteral("server: ") + error.message;
    default: return QStringLiteral("another client error");
    }
}

QString describe(const AccountError& error)
{
    // An account error holds either a client error or a message for the person; the client error
    // wins when it is set.
    return error.client ? describe(*error.client) : QStringLiteral("message: ") + error.message;
}

// A call's outcome in one line: "ok", the client error, or the account message.
template <class R>
QCoro::Task<QString> outcome(QCoro::Task<R> task)
{
    // The task is taken by value and so lives in this coroutine's frame until it has finished. A
    // successful value is dropped here; tests that need it call AccountApi directly.
    const R result = co_await task;
    if (result)
        co_return QStringLiteral("ok");
    co_return describe(result.error());
}

using Call = std::function<QCoro::Task<QString>(ServerClient&)>;

// The default credential leaves out the authorization code and the full name, the two optional
// parts, so their keys must be absent from the body.
QCoro::Task<QString> apple(ServerClient& c,
                           AppleCredential credential = {QStringLiteral("id-token"), std::nullopt,
                                                         QStringLiteral("nonce"), std::nullopt})
{
    return outcome(AccountApi::signInWithApple(c, std::move(credential)));
}
QCoro::Task<QString> googleConfig(ServerClient& c) { return outcome(AccountApi::googleSignInConfig(c)); }
QCoro::Task<QString> google(ServerClient& c)
{
    return outcome(AccountApi::signInWithGoogle(c,
                                                {QStringLiteral("code"), QStringLiteral("verifier"),
                                                 QStringLiteral("http://127.0.0.1:5000/"), QStringLiteral("nonce")}));
}
QCoro::Task<QString> siteKey(ServerClient& c) { return outcome(AccountApi::usernameSignUpSiteKey(c)); }
QCoro::Task<QString> available(ServerClient& c)
{
    return outcome(AccountApi::usernameAvailable(c, QStringLiteral("ada")));
}
// Both arguments stay open because they interact: the interactive flag is sent only together with
// a token.
QCoro::Task<QString> registerWith(ServerClient& c, std::optional<QString> token, bool interactive)
{
    return outcome(
        AccountApi::registerUsername(c, QStringLiteral("ada"), QStringLiteral("pw"), std::move(token), interactive));
}
QCoro::Task<QString> login(ServerClient& c)
{
    return outcome(AccountApi::signInWithUsername(c, QStringLiteral("ada"), QStringLiteral("pw")));
}
QCoro::Task<QString> owner(ServerClient& c)
{
    return outcome(AccountApi::recoveryCodeOwner(c, QStringLiteral("CODE")));
}
QCoro::Task<QString> recover(ServerClient& c)
{
    return outcome(AccountApi::recover(c, QStringLiteral("CODE"), QStringLiteral("new-pw")));
}
QCoro::Task<QString> changePassword(ServerClient& c)
{
    return outcome(AccountApi::changePassword(c, QStringLiteral("old-pw"), QStringLiteral("new-pw")));
}
QCoro::Task<QString> newCode(ServerClient& c) { return outcome(AccountApi::newRecoveryCode(c)); }
QCoro::Task<QString> consent(ServerClient& c) { return outcome(AccountApi::grantConsent(c, 2)); }

QStringList sortedKeys(const QJsonObject& o)
{
    QStringList keys = o.keys();
    keys.sort();
    return keys;
}

// Runs a wrapped call to its end and gives access to the request it left behind. The fixed texts
// make the expected messages independent of the app's real wording.
class AccountApiTest : public ServiceTest {
protected:
    QString run(const Call& call) { return finish(call(client())); }
    // Needs at least one recorded request, so it can't be used after a call that is refused before
    // sending.
    RecordedRequest last() const { return fake->requests().last(); }

    TestTexts texts{{{QStringLiteral("account.error.offline"), QStringLiteral("Offline.")},
                     {QStringLiteral("account.error.taken"), QStringLiteral("Taken.")},
                     {QStringLiteral("account.username.rule"), QStringLiteral("Username rule.")},
                     {QStringLiteral("account.password.rule"), QStringLiteral("Password rule.")},
                     {QStringLiteral("error.requestFailed %lld"), QStringLiteral("Failed %lld.")}}};
};

} // namespace

// MARK: requests

TEST_F(AccountApiTest, EachCallSendsExactlyItsBodyKeys)
{
    // The two keys that the calls marked with with() send besides their own.
    const QStringList client{QStringLiteral("appVersion"), QStringLiteral("platform")};
    // Sorts after adding, because the comparison goes by sorted keys. Rows that don't use this
    // helper have to list their keys in sorted order themselves.
    auto with = [&client](QStringList keys) {
        keys += client;
        keys.sort();
        return keys;
    };
    struct Case {
        const char* name;
        Call call;
        const char* path;
        QStringList keys;
        // Whether the request must carry the bearer token.
        bool authorised;
    };
    // Apple and sign-up appear twice, once with and once without their optional parts. The sign-up
    // without a token passes `true` for interactive, and its body still must not mention it.
    const Case cases[] = {
        {"Apple without code or name", [](ServerClient& c) { return apple(c); }, "/api/v1/auth/apple",
         with({"identityToken", "rawNonce"}), false},
        {"Apple with code and name",
         [](ServerClient& c) {
             return apple(
                 c, {QStringLiteral("id"), QStringLiteral("auth-code"), QStringLiteral("n"), QStringLiteral("Ada L")});
         },
         "/api/v1/auth/apple", with({"authorizationCode", "fullName", "identityToken", "rawNonce"}), false},
        {"Google", google, "/api/v1/auth/google", with({"code", "codeVerifier", "rawNonce", "redirectUri"}), false},
        {"availability", available, "/api/v1/auth/username/available", {"username"}, false},
        {"sign-up without a token, interactive", [](ServerClient& c) { return registerWith(c, std::nullopt, true); },
         "/api/v1/auth/username/register", with({"password", "username"}), false},
        {"sign-up with a token", [](ServerClient& c) { return registerWith(c, QStringLiteral("tt"), false); },
         "/api/v1/auth/username/register", with({"password", "turnstileInteractive", "turnstileToken", "username"}),
         false},
        {"username sign-in", login, "/api/v1/auth/username/login", with({"password", "username"}), false},
        {"recovery check", owner, "/api/v1/auth/recover/check", {"code"}, false},
        {"recovery", recover, "/api/v1/auth/recover", with({"code", "newPassword"}), false},
        {"password change", changePassword, "/api/v1/account/password", {"currentPassword", "newPassword"}, true},
        {"new recovery code", newCode, "/api/v1/account/recovery-code", {}, true},
        {"consent", consent, "/api/v1/consents", {"action", "kind", "policyVersion"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c.call), QStringLiteral("ok"));
        const RecordedRequest r = last();
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(r.path, QLatin1String(c.path));
        EXPECT_EQ(r.header("Content-Type"), "application/json");
        // Whole key lists are compared, so an extra key fails just as a missing one does.
        EXPECT_EQ(sortedKeys(r.json()), c.keys);
        EXPECT_EQ(r.header("X-App-Version"), Env::appVersion().toUtf8());
        // Works in both directions: a token on a sign-in call is as wrong as a missing one on an
        // account call.
        EXPECT_EQ(r.bearerToken().has_value(), c.authorised);
        // Only some bodies carry the platform and version; the key comparison above has already
        // settled which ones should.
        if (r.json().contains(QStringLiteral("platform"))) {
            EXPECT_EQ(r.json().value(QStringLiteral("platform")), QStringLiteral("macos"));
            EXPECT_EQ(r.json().value(QStringLiteral("appVersion")), Env::appVersion());
        }
    }
}

TEST_F(AccountApiTest, ValuesTravelWithTheirJsonTypes)
{
    // Both values are sent, so a flag that is dropped when false, or written as a string, would
    // show.
    run([](ServerClient& c) { return registerWith(c, QStringLiteral("tt"), true); });
    EXPECT_EQ(last().json().value(QStringLiteral("turnstileInteractive")), QJsonValue(true));
    run([](ServerClient& c) { return registerWith(c, QStringLiteral("tt"), false); });
    EXPECT_EQ(last().json().value(QStringLiteral("turnstileInteractive")), QJsonValue(false));

    run(google);
    EXPECT_EQ(last().json().value(QStringLiteral("redirectUri")), QStringLiteral("http://127.0.0.1:5000/"));

    run(consent);
    const QJsonObject body = last().json();
    // The version has to be a JSON number; the text "2" would fail here.
    EXPECT_TRUE(body.value(QStringLiteral("policyVersion")).isDouble());
    EXPECT_EQ(body.value(QStringLiteral("policyVersion")).toInteger(), 2);
    EXPECT_EQ(body.value(QStringLiteral("kind")), QStringLiteral("third_party_ai"));
    EXPECT_EQ(body.value(QStringLiteral("action")), QStringLiteral("grant"));

    run(newCode);
    // A call without parameters still posts an empty JSON object, unlike the onboarding mark,
    // which has no body at all.
    EXPECT_EQ(last().body, "{}");
}

TEST_F(AccountApiTest, OnlyTheCommonSenderAddsTheConsentHeader)
{
    struct Case {
        const char* name;
        Call call;
        // Whether the call goes through the common sender, seen from the outside by its extra
        // header.
        bool consentAware;
    };
    const Case cases[] = {
        {"Apple", [](ServerClient& c) { return apple(c); }, true},
        {"Google configuration", googleConfig, true},
        {"sign-up configuration", siteKey, true},
        {"username sign-in", login, false},
        {"recovery", recover, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c.call), QStringLiteral("ok"));
        EXPECT_EQ(last().header("X-Consent-Aware").has_value(), c.consentAware);
        // The fixture does hold a token, so its absence shows that these calls leave it out on
        // purpose.
        EXPECT_FALSE(last().header("Authorization"));
    }
    // The configuration reads are plain GETs without a body.
    run(googleConfig);
    EXPECT_EQ(last().method, "GET");
    EXPECT_TRUE(last().body.isEmpty());
}

TEST_F(AccountApiTest, SignedInCallsWithoutATokenSendNothing)
{
    // From here on nobody is signed in, so each call must fail before it reaches the network.
    tokens->setToken(std::nullopt);
    for (const Call& call : {Call(changePassword), Call(newCode), Call(consent)})
        EXPECT_EQ(run(call), QStringLiteral("notSignedIn"));
    // Checked once after the loop, which covers the three calls together.
    EXPECT_TRUE(fake->requests().isEmpty());
}

TEST_F(AccountApiTest, ConfigurationReadsGiveUpAfter15SecondsAndTheRestAfter90)
{
    struct Case {
        const char* name;
        Call call;
        QByteArray method;
        const char* path;
        qint64 limitMs;
        const char* outcome;
    };
    // The limit and the wording vary separately: a username or password call that times out gives
    // the offline message, while the others give the client's own timeout error, the consent call
    // among them.
    const Case cases[] = {
        {"Google configuration", googleConfig, "GET", "/api/v1/auth/google", 15'000, "unavailable timeout"},
        {"sign-up configuration", siteKey, "GET", "/api/v1/auth/username/register", 15'000, "unavailable timeout"},
        {"Apple", [](ServerClient& c) { return apple(c); }, "POST", "/api/v1/auth/apple", 90'000,
         "unavailable timeout"},
        {"username sign-in", login, "POST", "/api/v1/auth/username/login", 90'000, "message: Offline."},
        {"password change", changePassword, "POST", "/api/v1/account/password", 90'000, "message: Offline."},
        {"consent", consent, "POST", "/api/v1/consents", 90'000, "unavailable timeout"},
    };
    // Counts requests over the whole loop, since the fake keeps those of the earlier cases.
    int sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The answer never completes, so nothing but the time limit can end the call.
        fake->on(c.method, QLatin1String(c.path), FakeAnswer::stall());
        auto task = c.call(client());
        // The clock may move only once the request has arrived; otherwise the time could pass
        // before the limit is running.
        ASSERT_TRUE(fake->waitForRequests(++sent));
        // Stops one millisecond short, at 14,999 or 89,999, where the call must still be pending;
        // the next millisecond ends it. The pair pins the limit exactly.
        clock->advance(c.limitMs - 1);
        // Gives a timeout that fired too early the chance to reach the task before the check.
        settle();
        EXPECT_FALSE(task.isReady());
        clock->advance(1);
        EXPECT_EQ(finish(task), QLatin1String(c.outcome));
    }
}

// MARK: answers

TEST_F(AccountApiTest, RefusalsOfUsernameCallsBecomeOneMessage)
{
    // With no error text to go by, the status alone fills the general message.
    EXPECT_EQ(AccountApi::accountMessage(std::nullopt, 400), QStringLiteral("Failed 400."));

    struct Case {
        const char* name;
        FakeAnswer answer;
        const char* outcome;
    };
    // Three known codes have their own text, matched with upper and lower case distinguished. A
    // full sentence from the service is shown as it is, even with a 503. Any other code falls back
    // to the status, and a 5xx without a usable body counts as offline. A 426 becomes the update
    // error even though it brings a sentence.
    const Case cases[] = {
        {"taken", FakeAnswer::error(409, QStringLiteral("username_taken")), "message: Taken."},
        {"invalid username", FakeAnswer::error(400, QStringLiteral("invalid_username")), "message: Username rule."},
        {"weak password", FakeAnswer::error(400, QStringLiteral("weak_password")), "message: Password rule."},
        {"a sentence", FakeAnswer::error(400, QStringLiteral("That code has expired.")),
         "message: That code has expired."},
        {"a sentence with 503", FakeAnswer::error(503, QStringLiteral("We are down for a moment.")),
         "message: We are down for a moment."},
        {"an unknown code", FakeAnswer::error(422, QStringLiteral("too_many_tries")), "message: Failed 422."},
        {"401 without a sentence", FakeAnswer::error(401, QStringLiteral("unauthorized")), "message: Failed 401."},
        {"a 502 that is not JSON", FakeAnswer::raw(502, "<html>Bad gateway</html>", "text/html"), "message: Offline."},
        {"a 500 without a body", FakeAnswer::raw(500), "message: Offline."},
        {"a code near a known one", FakeAnswer::error(409, QStringLiteral("Username_taken")), "message: Failed 409."},
        {"426", FakeAnswer::error(426, QStringLiteral("Update Voxquill to go on.")), "updateRequired"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Queued anew for each row, so the answer of one case can't serve the next.
        fake->queue("POST", QStringLiteral("/api/v1/auth/username/login"), c.answer);
        EXPECT_EQ(run(login), QLatin1String(c.outcome));
    }
    // None of them touched the pooled managers.
    EXPECT_EQ(NetSessions::shared().resets(), 0);

    // A connection dropped without an answer (twice: the network layer may send a request once
    // more when a kept connection closes under it).
    fake->queue("POST", QStringLiteral("/api/v1/auth/username/login"), FakeAnswer::drop());
    fake->queue("POST", QStringLiteral("/api/v1/auth/username/login"), FakeAnswer::drop());
    EXPECT_EQ(run(login), QStringLiteral("message: Offline."));
    // A dropped connection is reported to the person but, like the refusals above, does not reset
    // the pooled managers.
    EXPECT_EQ(NetSessions::shared().resets(), 0);
}

TEST_F(AccountApiTest, A426StartsTheForcedUpdateWithoutAMinimumVersion)
{
    // The spy has to be connected before the call, or it would miss the signal.
    QSignalSpy update(&client(), &ServerClient::updateRequired);
    // The body names a minimum version on purpose: the check at the end shows that this call does
    // not pass it on.
    fake->queue("POST", QStringLiteral("/api/v1/account/password"),
                FakeAnswer::json(426, {{QStringLiteral("minVersion"), QStringLiteral("9.9.9")}}));
    EXPECT_EQ(run(changePassword), QStringLiteral("updateRequired"));
    // Lets outstanding events run, so that a second signal would be counted too.
    settle();
    ASSERT_EQ(update.count(), 1);
    EXPECT_TRUE(update.at(0).at(0).toString().isEmpty());
}

TEST_F(AccountApiTest, SignInCallsAnswerTheClientsErrors)
{
    // The Apple and Google calls go through the common sender: its statuses, not the account
    // messages.
    fake->queue("POST", QStringLiteral("/api/v1/auth/apple"), FakeAnswer::error(400, QStringLiteral("bad_token")));
    // The code arrives unchanged inside a server error. A username call would have turned an
    // unknown code into the general message with its status.
    EXPECT_EQ(run([](ServerClient& c) { return apple(c); }), QStringLiteral("server: bad_token"));
    fake->queue("POST", QStringLiteral("/api/v1/auth/google"), FakeAnswer::raw(503));
    // An empty 503 becomes the offline message in a username call, but stays a client error here.
    EXPECT_EQ(run(google), QStringLiteral("unavailable http_5xx"));
}

TEST_F(AccountApiTest, AnswersDecodeByTheirRequiredMembers)
{
    // Holds just the two members a user needs. The last two consent rows leave out one each and
    // must fail.
    const QJsonObject user{{QStringLiteral("id"), QStringLiteral("u1")},
                           {QStringLiteral("onboardingCompleted"), false}};
    struct Case {
        const char* name;
        Call call;
        QByteArray method;
        const char* path;
        FakeAnswer answer;
        const char* outcome;
    };
    // The two sign-up rows go through recover(), which needs the recovery code but can do without
    // the username. A password change accepts an empty object but not an empty body. The strings
    // "true" don't pass for Booleans.
    const Case cases[] = {
        {"sign-in without token", login, "POST", "/api/v1/auth/username/login", FakeAnswer::json({{"user", user}}),
         "decoding"},
        {"sign-in without user", [](ServerClient& c) { return apple(c); }, "POST", "/api/v1/auth/apple",
         FakeAnswer::json({{"token", "t"}}), "decoding"},
        {"sign-up without username", recover, "POST", "/api/v1/auth/recover",
         FakeAnswer::json({{"token", "t"}, {"user", user}, {"recoveryCode", "R"}}), "ok"},
        {"sign-up without recovery code", recover, "POST", "/api/v1/auth/recover",
         FakeAnswer::json({{"token", "t"}, {"user", user}, {"username", "ada"}}), "decoding"},
        {"password change with {}", changePassword, "POST", "/api/v1/account/password", FakeAnswer::raw(200, "{}"),
         "ok"},
        {"password change with an empty body", changePassword, "POST", "/api/v1/account/password", FakeAnswer::raw(200),
         "decoding"},
        {"availability without valid", available, "POST", "/api/v1/auth/username/available",
         FakeAnswer::json({{"available", true}}), "decoding"},
        {"availability as strings", available, "POST", "/api/v1/auth/username/available",
         FakeAnswer::json({{"valid", "true"}, {"available", "true"}}), "decoding"},
        {"Google configuration without endpoint", googleConfig, "GET", "/api/v1/auth/google",
         FakeAnswer::json({{"clientId", "c"}}), "decoding"},
        {"consent without user", consent, "POST", "/api/v1/consents", FakeAnswer::json({}), "decoding"},
        {"consent whose user lacks an id", consent, "POST", "/api/v1/consents",
         FakeAnswer::json({{"user", QJsonObject{{"onboardingCompleted", true}}}}), "decoding"},
        {"consent whose user lacks onboardingCompleted", consent, "POST", "/api/v1/consents",
         FakeAnswer::json({{"user", QJsonObject{{"id", "u1"}}}}), "decoding"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake->queue(c.method, QLatin1String(c.path), c.answer);
        EXPECT_EQ(run(c.call), QLatin1String(c.outcome));
    }
}

TEST_F(AccountApiTest, ValuesComeBackAsTheServiceSentThem)
{
    // The username appears twice, set inside the user and null beside it, to show that the two are
    // read separately.
    fake->queue(
        "POST", QStringLiteral("/api/v1/auth/recover"),
        FakeAnswer::json({{"token", "t-1"},
                          {"user", QJsonObject{{"id", "u1"}, {"onboardingCompleted", true}, {"username", "ada"}}},
                          {"recoveryCode", "R-1"},
                          {"username", QJsonValue::Null}}));
    const auto coded = finish(AccountApi::recover(client(), QStringLiteral("C"), QStringLiteral("p")));
    // Stops the test here on a failure, because the lines below read through the result.
    ASSERT_TRUE(coded);
    EXPECT_EQ(coded->token, QStringLiteral("t-1"));
    EXPECT_EQ(coded->user.username, QStringLiteral("ada"));
    EXPECT_EQ(coded->recoveryCode, QStringLiteral("R-1"));
    EXPECT_EQ(coded->username, std::nullopt);

    fake->queue("POST", QStringLiteral("/api/v1/auth/username/available"),
                FakeAnswer::json({{"valid", true}, {"available", false}}));
    // The two members get different values, so swapping valid and available would be noticed.
    EXPECT_EQ(finish(AccountApi::usernameAvailable(client(), QStringLiteral("ada"))).value(),
              (UsernameAvailability{true, false}));

    // Nothing is queued for this call or the next two: they read the fake's usual answers.
    const auto config = finish(AccountApi::googleSignInConfig(client()));
    ASSERT_TRUE(config);
    EXPECT_EQ(config->authorizationEndpoint, QUrl(fake->origin().toString() + QStringLiteral("/fake-google/authorize")))
        << "the fake's own authorization stand-in";

    EXPECT_EQ(finish(AccountApi::recoveryCodeOwner(client(), QStringLiteral("C"))).value(),
              QStringLiteral("fake.person"));
    EXPECT_EQ(finish(AccountApi::newRecoveryCode(client())).value(), QStringLiteral("FAKE-RECOVERY-CODE-2"));

    // The sign-up site key: absent, null or a string.
    const std::pair<QJsonObject, std::optional<QString>> keys[] = {
        {{}, std::nullopt},
        {{{"turnstileSiteKey", QJsonValue::Null}}, std::nullopt},
        {{{"turnstileSiteKey", "0x4AAA"}}, QStringLiteral("0x4AAA")},
    };
    // Absent and null both mean that there is no key; a string comes back unchanged.
    for (const auto& [body, key] : keys) {
        fake->queue("GET", QStringLiteral("/api/v1/auth/username/register"), FakeAnswer::json(body));
        EXPECT_EQ(finish(AccountApi::usernameSignUpSiteKey(client())).value(), key);
    }

    const auto user = finish(AccountApi::grantConsent(client(), 3));
    ASSERT_TRUE(user);
    // The consent is optional in the user, so it is checked before its version is read.
    ASSERT_TRUE(user->aiConsent);
    // The version granted above, 3, has to come back inside the user.
    EXPECT_EQ(user->aiConsent->version, 3);
}

// Covers the fake itself: it remembers the name from the latest sign-up or sign-in and uses it in
// later account answers. Tests that look at the signed-in person rely on that.
TEST_F(AccountApiTest, TheStandInGoesByTheUsernameLastSignedInWith)
{
    const auto made = finish(
        AccountApi::registerUsername(client(), QStringLiteral("ada.l"), QStringLiteral("pw"), std::nullopt, false));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->user.username, QStringLiteral("ada.l"));
    EXPECT_EQ(made->user.displayName, QStringLiteral("ada.l"));
    // A second name after the first shows that the later sign-in replaces what the sign-up left.
    const auto again = finish(AccountApi::signInWithUsername(client(), QStringLiteral("grace"), QStringLiteral("pw")));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->user.displayName, QStringLiteral("grace"));
    // This request carries no username, so "grace" can only come from what the fake remembered.
    EXPECT_EQ(finish(AccountApi::me(client())).value().user.displayName, QStringLiteral("grace"));
}

TEST_F(AccountApiTest, TheOnboardingMarkHasNoBodyAndIgnoresTheAnswer)
{
    // An empty body, text that isn't JSON and an empty object must all count as success, since
    // only the status matters. The password change, by contrast, fails on an empty body.
    for (const FakeAnswer& answer : {FakeAnswer::raw(200), FakeAnswer::raw(200, "not json"), FakeAnswer::json({})}) {
        fake->queue("POST", QStringLiteral("/api/v1/onboarding/complete"), answer);
        EXPECT_TRUE(finish(AccountApi::completeOnboarding(client())).ok());
        EXPECT_TRUE(last().body.isEmpty());
        // With no body there is no content type to declare.
        EXPECT_FALSE(last().header("Content-Type"));
    }
}

// Flags are optional as a group and one by one, but a flag that is present must have the right
// type, or the whole answer fails to decode.
TEST_F(AccountApiTest, TheAccountAnswerReadsItsFlagsByTheirTypes)
{
    const QJsonObject user{{"id", "u1"}, {"onboardingCompleted", true}};
    struct Case {
        const char* name;
        QJsonObject body;
        bool decodes;
        std::optional<AccountFlags> flags;
    };
    // Missing or null flags give no flags object, while an empty object gives one with nothing
    // set. In the typed row false and 0 count as values, and only the flag that was not sent stays
    // unset. A single null flag reads like one left out.
    const Case cases[] = {
        {"no flags", {{"user", user}}, true, std::nullopt},
        {"flags null", {{"user", user}, {"flags", QJsonValue::Null}}, true, std::nullopt},
        {"flags {}", {{"user", user}, {"flags", QJsonObject()}}, true, AccountFlags{}},
        {"typed flags",
         {{"user", user},
          {"flags", QJsonObject{{"dogfoodUpdates", false}, {"releaseGraceMs", 0}, {"advancedDiagnostics", true}}}},
         true,
         AccountFlags{false, 0, std::nullopt, true}},
        {"a flag set to null",
         {{"user", user}, {"flags", QJsonObject{{"archiveRecordings", QJsonValue::Null}}}},
         true,
         AccountFlags{}},
        {"the grace as a string",
         {{"user", user}, {"flags", QJsonObject{{"releaseGraceMs", "300"}}}},
         false,
         std::nullopt},
        {"a Boolean flag as a string",
         {{"user", user}, {"flags", QJsonObject{{"archiveRecordings", "true"}}}},
         false,
         std::nullopt},
        {"a user without onboardingCompleted", {{"user", QJsonObject{{"id", "u1"}}}}, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake->queue("GET", QStringLiteral("/api/v1/me"), FakeAnswer::json(c.body));
        const auto me = finish(AccountApi::me(client()));
        // Has to stop on a mismatch, because the branches below read either the value or the
        // error, and only one of them exists.
        ASSERT_EQ(me.ok(), c.decodes);
        if (c.decodes) {
            EXPECT_EQ(me->flags, c.flags);
        } else {
            EXPECT_EQ(me.error().kind, Kind::decoding);
        }
        // Checked for the failing rows as well: the request is signed in whatever its answer turns
        // out to be.
        EXPECT_EQ(last().bearerToken(), QByteArray(kToken));
    }
}
