// The account actions against the fake service, with an in-process stand-in for the browser that
// follows the pages' redirects: the two browser sign-ins end to end, their failures and their
// cancel as the sign-in views see them, and the follow-up after a sign-in.
#include "account/AccountActions.h"
#include "account/SessionStore.h"
#include "account/SignInGate.h"
#include "app/launch/LaunchAtLogin.h"

#include "core/Defaults.h"
#include "core/Localized.h"
#include "fakes/FakeSecretStore.h"
#include "support/ServiceTest.h"

#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>
#include <QUrlQuery>

using namespace vq;
using namespace vq::test;

namespace {

// Builds real account actions over a real session store, with the network service, keyring and
// browser replaced. The callbacks handed to the actions write into `events` and `opened`, so a
// test can compare what happened and in which order.
class AccountActionsTest : public ServiceTest {
protected:
    AccountActionsTest()
    {
        AccountActions::Links links;
        links.openPage = [this](const QUrl& url) {
            // The address is recorded even when nothing loads it, so tests can count openings and
            // read the query.
            opened << url;
            if (browse)
                visit(url);
            // Reports success with `browse` off too, which lets a test hold a sign-in at the stage
            // where it waits for the browser.
            return true;
        };
        links.defaultBrowserName = [] { return std::optional<QString>(QStringLiteral("Stand-in Browser")); };
        links.pullSettings = [this]() -> QCoro::Task<void> {
            // The request count works as a timestamp: it tells whether this callback ran before or
            // after the account was fetched.
            events << QStringLiteral("pull after %1 refreshes").arg(meRequests());
            co_return;
        };
        links.refreshTerms = [this]() -> QCoro::Task<void> {
            events << QStringLiteral("terms after %1 refreshes").arg(meRequests());
            co_return;
        };
        links.beginDueWalkthrough = [this](const SessionUser&) { events << QStringLiteral("walkthrough"); };
        links.closeOverlay = [this] { events << QStringLiteral("overlay closed"); };
        links.dismissWalkthrough = [this] { events << QStringLiteral("walkthrough put away"); };
        links.raiseGate = [this] { events << QStringLiteral("gate raised"); };
        // Runs the real offer against the fixture's own `launch`, so tests can look for the
        // autostart entry itself.
        links.offerLaunchAtLogin = [this](bool signedIn) { AccountActions::offerLaunchAtLogin(launch, signedIn); };
        // The callbacks are moved in here, so one assigned after this line would not reach the
        // actions.
        actions = std::make_unique<AccountActions>(*store, ServerClient::shared(), gate, std::move(links), *clock);
        // The gate starts up, as for a person who is signed out; a finished sign-in has to take it
        // down.
        gate.setActive(true);
    }
    // `events`, `opened` and `browser` are declared after `actions` and would be destroyed before
    // it. Resetting it here ends the actions while the members their callbacks use still exist.
    ~AccountActionsTest() override { actions.reset(); }

    qsizetype meRequests() const { return fake->requests(QStringLiteral("/api/v1/me")).size(); }
    // The stand-in browser: loads the page, following redirects, and keeps the last page.
    void visit(const QUrl& url)
    {
        // Returns at once; `lastPage` is filled later from the event loop, so a test has to wait
        // for it. Each finished load replaces the page before.
        QNetworkReply* reply = browser.get(QNetworkRequest(url));
        QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply] {
            lastPage = reply->readAll();
            reply->deleteLater();
        });
    }
    void waitWhileBusy()
    {
        // Spins the event loop for up to 10 s, so the replies can arrive while the test waits.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !store->isBusy(); }, 10'000));
    }

    // Members initialise in declaration order, and `launch` and `store` below take this one in
    // their initialisers.
    Defaults defaults;
    LaunchAtLogin launch{defaults, [] { return QStringLiteral("/usr/bin/voxquill"); }};
    FakeSecretStore keyring;
    SignInGate gate;
    std::shared_ptr<SessionStore> store = std::make_shared<SessionStore>(defaults, ServerClient::shared(), keyring);
    // Makes this store the shared token source for the length of the test, so requests carry the
    // token of the session under test.
    ScopedShared<TokenSource> storeScope{store};
    std::unique_ptr<AccountActions> actions;
    QNetworkAccessManager browser;
    bool browse = true;
    QList<QUrl> opened;
    QStringList events;
    QByteArray lastPage;
};

TEST_F(AccountActionsTest, GoogleSignsInThroughTheLoopbackAndFinishesInOrder)
{
    actions->signInWithGoogle();
    EXPECT_TRUE(store->isBusy());
    // The tab's last page and the end of the sign-in arrive independently, so each has its own
    // wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lastPage.isEmpty(); }, 10'000));
    waitWhileBusy();
    EXPECT_TRUE(lastPage.contains("voxquill://open")) << "the tab hears the sign-in went through";
    EXPECT_TRUE(store->isSignedIn());
    // Work queued on the fake keyring has to run before the stored token can be looked up.
    keyring.runQueued();
    EXPECT_EQ(keyring.item(Keychain::tokenItem), QByteArray("fake-session-token"));
    // The settings are pulled before the account is first fetched, the terms after that fetch, and
    // the walkthrough comes last. Comparing the whole list also proves that no overlay or gate
    // callback ran.
    EXPECT_EQ(events, (QStringList{"pull after 0 refreshes", "terms after 1 refreshes", "walkthrough"}));
    EXPECT_FALSE(gate.isActive());
    EXPECT_EQ(store->lastError(), std::nullopt);
    EXPECT_EQ(store->signInBrowser(), std::nullopt);
    EXPECT_FALSE(actions->google().isWaiting());
    EXPECT_TRUE(QFileInfo::exists(LaunchAtLogin::entryPath())) << "a ready session turns launch at login on";
    EXPECT_TRUE(launch.hasBeenAsked());
}

// The first two rows fail while the configuration is read, the third when the code is handed in,
// after the browser has already opened. The last part then cancels an attempt that is still
// waiting.
TEST_F(AccountActionsTest, GoogleFailuresShowTheirTextAndACancelShowsNothing)
{
    const struct {
        const char* name;
        const char* method;
        const char* path;
        FakeAnswer answer;
        QString shown;
    } rows[] = {
        {"config unavailable", "GET", "/api/v1/auth/google", FakeAnswer::error(503),
         localized("settings.general.google.unavailable")},
        {"config refused", "GET", "/api/v1/auth/google",
         FakeAnswer::error(422, QStringLiteral("Not in your region."), QStringLiteral("refused")),
         QStringLiteral("Not in your region.")},
        {"code rejected", "POST", "/api/v1/auth/google", FakeAnswer::error(401),
         localized("settings.general.google.rejected")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The queued answer stands in for the fake's usual one on this method and path, so the
        // other steps of the sign-in still succeed.
        fake->queue(row.method, QString::fromLatin1(row.path), row.answer);
        lastPage.clear();
        actions->signInWithGoogle();
        waitWhileBusy();
        EXPECT_EQ(store->lastError(), row.shown);
        EXPECT_FALSE(store->isSignedIn());
        EXPECT_EQ(store->signInBrowser(), std::nullopt);
        EXPECT_TRUE(gate.isActive());
    }
    EXPECT_EQ(opened.size(), 1) << "the browser opens only once the configuration came";
    // The store can stop being busy before the tab has loaded its final page, so the page needs a
    // wait of its own.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lastPage.isEmpty(); }, 10'000));
    EXPECT_FALSE(lastPage.contains("voxquill://open")) << "a rejected code's tab hears it did not complete";

    // The page is now recorded but not loaded, so no redirect comes back and the sign-in stays
    // waiting until it is cancelled.
    browse = false;
    actions->signInWithGoogle();
    // The configuration is fetched first, so the waiting stage is reached only after some turns of
    // the event loop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return actions->google().isWaiting(); }, 10'000));
    EXPECT_EQ(store->signInBrowser(), QStringLiteral("Stand-in Browser"));
    EXPECT_EQ(store->lastError(), std::nullopt) << "a new attempt clears the last error";
    actions->cancelPending();
    waitWhileBusy();
    EXPECT_EQ(store->lastError(), std::nullopt) << "a cancel is silent";
    EXPECT_EQ(store->signInBrowser(), std::nullopt);
}

TEST_F(AccountActionsTest, AppleTakesOnlyItsOwnAnswerThroughTheCallbackPage)
{
    browse = false;
    actions->signInWithApple();
    // Checked without a wait: unlike the Google sign-in, this one opens its page within the call.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(store->signInBrowser(), QStringLiteral("Stand-in Browser")) << "the browser actually opened";
    // Taken fully decoded, because the form below encodes the value again; leaving it encoded
    // would encode it twice.
    const QString state = QUrlQuery(opened[0]).queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);

    // Any local program may open an "auth" link: a forged one changes nothing.
    EXPECT_FALSE(actions->handleCallback(SchemeUrl(QStringLiteral("voxquill://auth?state=x.voxquill&id_token=f"))));
    // The refused link must not end the attempt either, or the genuine answer below would find
    // nothing waiting.
    EXPECT_TRUE(store->isBusy());

    // The provider posts its answer to the service's callback page, which names the link.
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("state"), state);
    form.addQueryItem(QStringLiteral("id_token"), QStringLiteral("apple-id-token"));
    form.addQueryItem(QStringLiteral("code"), QStringLiteral("apple-code"));
    QNetworkRequest post(Env::appending(fake->origin(), QStringLiteral("api/v1/auth/apple/callback")));
    post.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
    // The redirect leads to the app's own scheme, which the network manager can't load. Left
    // unfollowed, its target can be read from the Location header.
    post.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = browser.post(post, form.toString(QUrl::FullyEncoded).toUtf8());
    ASSERT_TRUE(QTest::qWaitFor([&] { return reply->isFinished(); }, 10'000));
    const QString link = QString::fromUtf8(reply->rawHeader("Location"));
    reply->deleteLater();
    ASSERT_TRUE(link.startsWith(QStringLiteral("voxquill://auth?"))) << link.toStdString();
    EXPECT_TRUE(actions->handleCallback(SchemeUrl(link)));
    waitWhileBusy();
    EXPECT_TRUE(store->isSignedIn());
    EXPECT_EQ(store->signInBrowser(), std::nullopt);
    const auto sent = fake->requests(QStringLiteral("/api/v1/auth/apple"));
    // Exactly one request: the forged link did not cause a token to be sent.
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].json().value(QStringLiteral("identityToken")).toString(), QStringLiteral("apple-id-token"));
    EXPECT_FALSE(gate.isActive());
}

TEST_F(AccountActionsTest, ASessionTheRefreshRejectsLeavesTheGateUp)
{
    // The sign-in itself succeeds; it is the account fetch following it that gets the 401 and has
    // to undo the session.
    fake->queue("GET", QStringLiteral("/api/v1/me"), FakeAnswer::error(401));
    actions->signInWithGoogle();
    waitWhileBusy();
    EXPECT_FALSE(store->isSignedIn());
    EXPECT_TRUE(gate.isActive());
    EXPECT_FALSE(events.contains(QStringLiteral("walkthrough")));
    EXPECT_FALSE(QFileInfo::exists(LaunchAtLogin::entryPath())) << "no autostart entry for a rejected session";
    EXPECT_FALSE(launch.hasBeenAsked());
    // The question must not be stored as asked either, since it was never put to a signed-in
    // person.
    EXPECT_FALSE(defaults.contains(QStringLiteral("launchAtLogin.asked")));
}

TEST_F(AccountActionsTest, DeletingTheAccount)
{
    // Without a session the attempt ends in an error text, and none of the callbacks may run.
    actions->deleteAccount();
    waitWhileBusy();
    EXPECT_FALSE(store->lastError().value_or(QString()).isEmpty()) << "nobody signed in: nothing to delete";
    EXPECT_TRUE(events.isEmpty());

    actions->signInWithGoogle();
    waitWhileBusy();
    ASSERT_TRUE(store->isSignedIn());
    // Drops the sign-in's own events, so the comparison below holds just those of the deletion.
    events.clear();
    actions->deleteAccount();
    waitWhileBusy();
    // The count covers the whole test, so the attempt made while signed out sent no request.
    EXPECT_EQ(fake->requests(QStringLiteral("/api/v1/account")).size(), 1);
    EXPECT_FALSE(store->isSignedIn());
    EXPECT_EQ(events, (QStringList{"overlay closed", "walkthrough put away", "gate raised"}));
    // The error left by the first attempt is gone as well.
    EXPECT_EQ(store->lastError(), std::nullopt);
}

TEST(AccountActionsTextTest, TheFootersLinksAreAnchorsAndTheRestIsText)
{
    const QColor tint(0x2F, 0x70, 0x42);
    // The colour 2F, 70, 42 comes out as #2f7042. An ampersand is escaped once, both inside the
    // address and in the plain text around the link.
    EXPECT_EQ(
        AccountActions::linkedText(QStringLiteral("Accept the [Terms](https://a.example/t?x=1&y=2) & <more>"), tint),
        QStringLiteral("Accept the <a href=\"https://a.example/t?x=1&amp;y=2\" style=\"color:#2f7042; "
                       "text-decoration:none\">Terms</a> &amp; &lt;more&gt;"));
    // Brackets count as a link only when the address follows directly; the space here keeps the
    // text as it is.
    EXPECT_EQ(AccountActions::linkedText(QStringLiteral("No [link] (here)"), tint), QStringLiteral("No [link] (here)"));
    const QString footer = AccountActions::footer(tint);
    // The closing quote is left out, so this checks how the address begins and allows for
    // something after it.
    EXPECT_TRUE(footer.contains(QStringLiteral("href=\"") + Env::termsURL().toString()));
    EXPECT_TRUE(footer.contains(QStringLiteral("href=\"") + Env::privacyURL().toString()));
}

} // namespace
