/*
 * Checks how a text layer over a secret store reports what the store answers, with a fake in place
 * of the system keyring. A read yields a value, a missing item or a refusal that carries the
 * status. Calls made without UI must return directly and never prompt, while queued calls and
 * blocking reads with UI wait until the test runs the fake's queue.
 */
#include "account/Keychain.h"

#include "fakes/FakeSecretStore.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <future>
#include <thread>

using namespace vq;
using test::FakeSecretStore;

namespace {

class KeychainTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeSecretStore> store = std::make_shared<FakeSecretStore>();
    // Built on `*store`, so the store has to be declared first and is destroyed last.
    Keychain keychain{*store};
};

// Calls the static conversion directly, so neither a store nor the fixture is involved.
TEST(KeychainReadTest, WhatTheKeyringAnswersReadsAsValueRefusalOrMissing)
{
    struct Case {
        const char* name;
        SecretResult result;
        Keychain::Read expected;
    };
    // Empty text is a value, while an ok status without data is bad data. Bytes must be complete
    // UTF-8: `\xc3\xa9` decodes to é, but a lone `\xc3` at the end lacks its second byte, and the
    // whole item is refused rather than shortened. The literal after `\xfe` is split because a hex
    // escape would swallow the letters a, b and c as further digits.
    const Case cases[] = {
        {"text", {SecretStatus::ok, QByteArray("tok\xc3\xa9n")}, Keychain::Read::value(QStringLiteral("tokén"))},
        {"empty text", {SecretStatus::ok, QByteArray("")}, Keychain::Read::value(QString())},
        {"no data", {SecretStatus::ok, std::nullopt}, Keychain::Read::refused(SecretStatus::badData)},
        {"not UTF-8",
         {SecretStatus::ok,
          QByteArray("\xff\xfe"
                     "abc")},
         Keychain::Read::refused(SecretStatus::badData)},
        {"cut UTF-8", {SecretStatus::ok, QByteArray("abc\xc3")}, Keychain::Read::refused(SecretStatus::badData)},
        {"missing", {SecretStatus::notFound, {}}, Keychain::Read::notFound()},
        {"locked", {SecretStatus::locked, {}}, Keychain::Read::refused(SecretStatus::locked)},
        {"unreachable", {SecretStatus::unavailable, {}}, Keychain::Read::refused(SecretStatus::unavailable)},
        {"dismissed", {SecretStatus::dismissed, {}}, Keychain::Read::refused(SecretStatus::dismissed)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Keychain::readOf(c.result), c.expected) << c.name;
    // Pins the number as well as the name, so renumbering the status fails here.
    EXPECT_EQ(qint32(SecretStatus::badData), -26275);
}

TEST_F(KeychainTest, ItemsLiveUnderTheServiceWithTheirAccountNames)
{
    EXPECT_TRUE(keychain.read(Keychain::tokenItem, false).isNotFound());
    EXPECT_TRUE(keychain.set(QStringLiteral("t-1"), Keychain::tokenItem, false));
    EXPECT_TRUE(keychain.set(QStringLiteral("t-1"), Keychain::tokenItem, false)); // again, in place
    EXPECT_TRUE(keychain.set(QStringLiteral("u-1"), Keychain::userIdItem, false));
    // Read straight from the fake with literal names. A round trip through the keychain would
    // still pass if a name changed, although items stored under the old one could no longer be
    // found.
    EXPECT_EQ(store->item(QStringLiteral("session-token"), QStringLiteral("com.voxquill.app")), QByteArray("t-1"));
    EXPECT_EQ(store->item(QStringLiteral("session-user-id")), QByteArray("u-1"));
    EXPECT_EQ(keychain.read(Keychain::tokenItem, false), Keychain::Read::value(QStringLiteral("t-1")));

    EXPECT_EQ(keychain.remove(Keychain::tokenItem, false), SecretStatus::ok);
    // Removing an absent item counts as success, so a caller need not check for it first.
    EXPECT_EQ(keychain.remove(Keychain::tokenItem, false), SecretStatus::ok); // already gone
    EXPECT_TRUE(keychain.read(Keychain::tokenItem, false).isNotFound());
    // Every call above had UI turned off, and the fake recorded for each whether it was allowed to
    // prompt.
    for (const auto& call : store->calls())
        EXPECT_FALSE(call.prompting);
}

TEST_F(KeychainTest, WithoutUILockedItemsAreRefusedAndNothingPrompts)
{
    store->put(Keychain::tokenItem, "t-1");
    store->setLocked(true);
    EXPECT_EQ(keychain.read(Keychain::tokenItem, false), Keychain::Read::refused(SecretStatus::locked));
    // `set` reports only success or failure, whereas `remove` hands back the status itself.
    EXPECT_FALSE(keychain.set(QStringLiteral("t-2"), Keychain::tokenItem, false));
    EXPECT_EQ(keychain.remove(Keychain::tokenItem, false), SecretStatus::locked);
    // A missing item is missing, locked keyring or not.
    EXPECT_TRUE(keychain.read(Keychain::userIdItem, false).isNotFound());
    EXPECT_EQ(store->prompts(), 0);
    EXPECT_TRUE(store->isLocked());
    // The refused write and the refused removal both left the old value in place.
    EXPECT_EQ(store->item(Keychain::tokenItem), QByteArray("t-1"));
}

TEST_F(KeychainTest, QueuedCallsRunInOrderWithPromptsAllowed)
{
    store->setLocked(true);
    // The callbacks hold this by reference, so the queue must be run before the test returns.
    std::vector<QString> order;
    keychain.setQueued(QStringLiteral("t-1"), Keychain::tokenItem,
                       [&](SecretStatus s) { order.push_back(QStringLiteral("set ") + QString::number(qint32(s))); });
    keychain.readQueued(Keychain::tokenItem,
                        [&](Keychain::Read r) { order.push_back(QStringLiteral("read ") + r.text()); });
    keychain.removeQueued(Keychain::tokenItem, [&](SecretStatus s) {
        order.push_back(QStringLiteral("remove ") + QString::number(qint32(s)));
    });
    EXPECT_TRUE(order.empty()); // the callers went on at once
    EXPECT_EQ(store->runQueued(), 3);
    // The read finds t-1 only because the set ran before it, and the removal comes after both.
    EXPECT_EQ(order,
              (std::vector<QString>{QStringLiteral("set 0"), QStringLiteral("read t-1"), QStringLiteral("remove 0")}));
    EXPECT_EQ(store->prompts(), 1); // the first unlocked the keyring
}

TEST_F(KeychainTest, ABlockingReadWithUIWaitsForThePromptOffTheCallersThread)
{
    store->put(Keychain::tokenItem, "t-1");
    store->setLocked(true);
    // The blocking read completes only once the queue has been run, so it sits on a second thread
    // while this one does the running.
    auto answer = std::async(std::launch::async, [this] { return keychain.read(Keychain::tokenItem, true); });
    // The read may not have been queued yet on the first pass, hence the loop; the 1 ms wait also
    // keeps it from spinning.
    while (answer.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
        store->runQueued();
    EXPECT_EQ(answer.get(), Keychain::Read::value(QStringLiteral("t-1")));
    EXPECT_EQ(store->prompts(), 1);

    // The first prompt unlocked the keyring, so it is locked again to make the second read ask.
    store->setLocked(true);
    store->setPromptAnswer(FakeSecretStore::PromptAnswer::dismiss);
    auto refused = std::async(std::launch::async, [this] { return keychain.read(Keychain::tokenItem, true); });
    while (refused.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
        store->runQueued();
    // A dismissed prompt is a refusal with its own status and must not read as a missing item,
    // since the token is still stored.
    EXPECT_EQ(refused.get(), Keychain::Read::refused(SecretStatus::dismissed));
}

} // namespace
