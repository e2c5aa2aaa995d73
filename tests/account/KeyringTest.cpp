// The keyring layer against a real gnome-keyring on a private bus (the "keyring" fixture).
#include "account/Keychain.h"
#include "account/SessionStore.h"

#include "core/Defaults.h"
#include "core/Shared.h"
#include "support/KeyringPeer.h"
#include "support/ServiceTest.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>

using namespace vq;
using test::KeyringPeer;

namespace {

// Every test starts on an unlocked keyring that holds neither of our items.
void prepareKeyring()
{
    ASSERT_TRUE(KeyringPeer::present()) << "the keyring fixture did not start";
    // Compared with false, so an answer that is not a definite "unlocked" also leads to an unlock.
    // The clears come after it so that they work on an open keyring.
    if (KeyringPeer::isLocked() != false) {
        ASSERT_TRUE(KeyringPeer::unlock());
    }
    KeyringPeer::clear(Keychain::tokenItem);
    KeyringPeer::clear(Keychain::userIdItem);
}

class KeyringTest : public ::testing::Test {
protected:
    void SetUp() override { prepareKeyring(); }
    // A test may end with the keyring still locked, as the one that asks for a prompt does. It is
    // unlocked before the items are cleared, so the next test inherits neither the lock nor the
    // items.
    void TearDown() override
    {
        if (KeyringPeer::isLocked() != false)
            KeyringPeer::unlock();
        KeyringPeer::clear(Keychain::tokenItem);
        KeyringPeer::clear(Keychain::userIdItem);
    }
    // The desktop's keyring, as the shell wires it.
    Keychain keychain{SecretStore::shared()};
};

TEST_F(KeyringTest, AWrittenTokenIsWhatTheDesktopsOwnToolReads)
{
    EXPECT_TRUE(keychain.read(Keychain::tokenItem, false).isNotFound());
    // The accented letter makes the encoding visible: 8 characters become 9 bytes in UTF-8, so a
    // token stored in another encoding would not match token.toUtf8().
    const QString token = QStringLiteral("tok-\u00e9-42");
    ASSERT_TRUE(keychain.set(token, Keychain::tokenItem, false));
    // The item's name is spelled out instead of taken from the constant, which pins the name in
    // the keyring: under a changed name, sessions stored earlier would no longer be found.
    EXPECT_EQ(KeyringPeer::lookup(QStringLiteral("session-token")), token.toUtf8());
    EXPECT_EQ(keychain.read(Keychain::tokenItem, false), Keychain::Read::value(token));

    // Written again: updated in place, one item.
    ASSERT_TRUE(keychain.set(QStringLiteral("tok-2"), Keychain::tokenItem, false));
    EXPECT_EQ(KeyringPeer::lookup(QStringLiteral("session-token")), QByteArray("tok-2"));

    ASSERT_TRUE(keychain.set(QStringLiteral("user-7"), Keychain::userIdItem, false));
    EXPECT_EQ(KeyringPeer::lookup(QStringLiteral("session-user-id")), QByteArray("user-7"));

    // Removing an item that is already gone is ok too, as the second remove shows. The user id
    // must survive both, since each item is removed by itself.
    EXPECT_EQ(keychain.remove(Keychain::tokenItem, false), SecretStatus::ok);
    EXPECT_EQ(KeyringPeer::lookup(QStringLiteral("session-token")), std::nullopt);
    EXPECT_TRUE(keychain.read(Keychain::tokenItem, false).isNotFound());
    EXPECT_EQ(keychain.remove(Keychain::tokenItem, false), SecretStatus::ok);
    EXPECT_EQ(KeyringPeer::lookup(QStringLiteral("session-user-id")), QByteArray("user-7"));
}

TEST_F(KeyringTest, ALockedKeyringRefusesCallsWithoutUIAndNothingPrompts)
{
    ASSERT_TRUE(keychain.set(QStringLiteral("tok-1"), Keychain::tokenItem, false));
    ASSERT_TRUE(KeyringPeer::lock());
    const int promptsBefore = KeyringPeer::promptsAsked();

    EXPECT_EQ(keychain.read(Keychain::tokenItem, false), Keychain::Read::refused(SecretStatus::locked));
    EXPECT_FALSE(keychain.set(QStringLiteral("tok-2"), Keychain::tokenItem, false));
    EXPECT_FALSE(keychain.set(QStringLiteral("user-1"), Keychain::userIdItem, false)); // a new item
    EXPECT_EQ(keychain.remove(Keychain::tokenItem, false), SecretStatus::locked);
    // A missing item reads as not found even under the lock, while the existing token reads as
    // refused. It also shows that the refused write of user-1 left nothing behind.
    EXPECT_TRUE(keychain.read(Keychain::userIdItem, false).isNotFound());

    EXPECT_EQ(KeyringPeer::promptsAsked(), promptsBefore);
    EXPECT_EQ(KeyringPeer::isLocked(), true);
    ASSERT_TRUE(KeyringPeer::unlock());
    // The first value is still there, so neither the refused write of tok-2 nor the refused remove
    // took effect later, once the keyring was open.
    EXPECT_EQ(keychain.read(Keychain::tokenItem, false), Keychain::Read::value(QStringLiteral("tok-1")));
}

TEST_F(KeyringTest, AReadWithUIOfALockedKeyringAsksForThePrompt)
{
    ASSERT_TRUE(keychain.set(QStringLiteral("tok-1"), Keychain::tokenItem, false));
    ASSERT_TRUE(KeyringPeer::lock());
    const int promptsBefore = KeyringPeer::promptsAsked();
    // The fixture's prompter never answers yes, so the read is refused, but it was asked.
    const auto read = keychain.read(Keychain::tokenItem, true);
    EXPECT_TRUE(read.isRefused());
    EXPECT_GT(KeyringPeer::promptsAsked(), promptsBefore);
}

TEST_F(KeyringTest, BytesThatAreNotUTF8ReadAsBadData)
{
    // The bytes ff and fe never occur in UTF-8. The literal is split in two because a hex escape
    // takes all the hex digits that follow it, and "\xfecd" would swallow the c and the d.
    ASSERT_TRUE(KeyringPeer::store(QStringLiteral("session-token"),
                                   QByteArray("ab\xff\xfe"
                                              "cd")));
    EXPECT_EQ(keychain.read(Keychain::tokenItem, false), Keychain::Read::refused(SecretStatus::badData));
}

// The launch opens the connection ahead: the requests after it read and write as without it, and
// one that failed (no session bus yet) is opened afresh by a later request.
TEST_F(KeyringTest, AConnectionOpenedAheadServesTheRequestsAndAFailedOneIsOpenedAgain)
{
    // Kept so that the real bus can be put back below; the variable belongs to the whole process,
    // not to this test.
    const QByteArray bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/vq-no-bus");
    SecretStore::shared().connectAhead();
    EXPECT_EQ(keychain.read(Keychain::tokenItem, false), Keychain::Read::refused(SecretStatus::unavailable));
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus);
    // Not found, rather than unavailable, is the proof of a new connection: the keyring was
    // reached and simply holds no token yet.
    EXPECT_TRUE(keychain.read(Keychain::tokenItem, false).isNotFound());

    SecretStore::shared().connectAhead();
    ASSERT_TRUE(keychain.set(QStringLiteral("tok-ahead"), Keychain::tokenItem, false));
    EXPECT_EQ(KeyringPeer::lookup(QStringLiteral("session-token")), QByteArray("tok-ahead"));
    SecretStore::shared().connectAhead();
    EXPECT_EQ(keychain.read(Keychain::tokenItem, false), Keychain::Read::value(QStringLiteral("tok-ahead")));
}

// Spins the event loop until `done` (a guard of real time for the keyring's own thread).
bool spinUntil(const std::function<bool()>& done)
{
    QDeadlineTimer deadline(10'000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Asked once more after the loop, so a condition that came true during the last pass still
    // counts, even when the deadline has run out. `done` must therefore bear repeated calls.
    return done();
}

// Runs the session store on the real keyring and the fake service together. What passes from one
// start() to the next goes through the keyring or the shared defaults, as it would between two
// launches.
class KeyringSessionTest : public test::ServiceTest {
protected:
    void SetUp() override { prepareKeyring(); }
    void TearDown() override
    {
        currentScope.reset();
        current.reset();
        KeyringPeer::clear(Keychain::tokenItem);
        KeyringPeer::clear(Keychain::userIdItem);
    }
    // A start of the application: a fresh store reading the keyring.
    SessionStore& start()
    {
        // The old store is let go before the new one is built, so the new one cannot lean on its
        // caches. A reference returned by an earlier start() must not be used after the next one.
        currentScope.reset();
        current.reset();
        current = std::make_shared<SessionStore>(Defaults::shared(), ServerClient::shared(), SecretStore::shared());
        currentScope.emplace(current);
        return *current;
    }

    std::shared_ptr<SessionStore> current;
    std::optional<ScopedShared<TokenSource>> currentScope;
};

TEST_F(KeyringSessionTest, AStoredSessionComesBackSignedInAfterARestart)
{
    const QString token = QStringLiteral("restart-token-5e2");
    SessionUser user;
    user.id = QStringLiteral("fake-user-1");
    user.onboardingCompleted = true;
    {
        SessionStore& first = start();
        EXPECT_TRUE(first.state().isSignedOut());
        first.store(token, user);
        // store() returns before its writes are done, as they run on the keyring's own thread.
        // Both items are awaited, because a restart in between could find the token without its
        // user id.
        ASSERT_TRUE(spinUntil([&] {
            return KeyringPeer::lookup(QStringLiteral("session-token")) == token.toUtf8() &&
                KeyringPeer::lookup(QStringLiteral("session-user-id")) == user.id.toUtf8();
        }));
    }

    SessionStore& second = start();
    EXPECT_EQ(second.cachedToken(), token);
    EXPECT_EQ(second.cachedUserId(), user.id);
    // Stored items alone fill the caches but do not sign in; that takes the service's answer to
    // the refresh below.
    EXPECT_TRUE(second.state().isSignedOut());
    finish(second.refresh());
    EXPECT_TRUE(second.isSignedIn());
    const auto asked = fake->requests(QStringLiteral("/api/v1/me"));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first().method, QByteArray("GET"));
    EXPECT_EQ(asked.first().bearerToken(), token.toUtf8());

    // A sign-out from the settings removes both items, off the main thread.
    second.signOut(true);
    EXPECT_TRUE(spinUntil([] {
        return !KeyringPeer::lookup(QStringLiteral("session-token")) &&
            !KeyringPeer::lookup(QStringLiteral("session-user-id"));
    }));
    EXPECT_TRUE(start().cachedToken() == std::nullopt);
}

// Needs no fixture, as it never reaches a keyring. A refusal and a missing item must stay apart:
// the session store signs out on a missing token but keeps its state on a refused read.
TEST(KeyringUnreachableTest, NoSecretServiceIsARefusalNotAMissingItem)
{
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/vq-no-bus");
    const Keychain keychain(SecretStore::shared());
    EXPECT_EQ(keychain.read(Keychain::tokenItem, false), Keychain::Read::refused(SecretStatus::unavailable));
    EXPECT_FALSE(keychain.set(QStringLiteral("t"), Keychain::tokenItem, false));
}

} // namespace
