/*
 * Checks how AccessibilityPermission keeps isGranted in step with a trust, using a fake that
 * counts its reads and a clock that moves only when a test advances it. A trust that does not tell
 * its changes is polled every 2000 ms, while one with tellsChanges set is read at creation and
 * again after tell(). Filling answerGate holds a read open, so that a test can place a change, or
 * the end of the permission, in the middle of it.
 */
#include "dictation/AccessibilityPermission.h"
#include "core/Shared.h"
#include "fakes/FakeAccessibilityTrust.h"
#include "support/LogCapture.h"
#include "support/TestClock.h"

#include <QCoreApplication>
#include <QSignalSpy>

using namespace vq;

namespace {

class AccessibilityPermissionTest : public test::ClockTest {
protected:
    std::shared_ptr<test::RecordingSystemLog> log = std::make_shared<test::RecordingSystemLog>();
    // Declared after log, because members are initialised in order and the scope is built from
    // that pointer.
    ScopedShared<SystemLog> logScope{log};
    std::shared_ptr<test::FakeAccessibilityTrust> trust = std::make_shared<test::FakeAccessibilityTrust>();
};

TEST_F(AccessibilityPermissionTest, FollowsTheTrustEveryTwoSecondsInBothDirections)
{
    AccessibilityPermission permission(trust);
    QSignalSpy changes(&permission, &AccessibilityPermission::isGrantedChanged);
    EXPECT_FALSE(permission.isGranted());
    EXPECT_EQ(trust->reads, 1); // read at creation

    clock->advance(60'000); // unchanged for a minute: read every 2 s, nothing published
    // One read at creation plus 60 000 / 2000 = 30 on the clock.
    EXPECT_EQ(trust->reads, 31);
    EXPECT_EQ(changes.count(), 0);

    trust->trusted = true; // given while running
    // The last poll was at 60 000 ms and the next is due at 62 000, so at 61 999 the old answer
    // still stands.
    clock->advance(1999);
    EXPECT_FALSE(permission.isGranted());
    clock->advance(1);
    EXPECT_TRUE(permission.isGranted());
    clock->advance(10'000);
    // The five polls in these ten seconds found the same answer, and the signal is sent for a
    // change, not for a read.
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.front().front().toBool(), true);

    trust->trusted = false; // revoked
    clock->advance(2000);
    EXPECT_FALSE(permission.isGranted());
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(AccessibilityPermissionTest, ATrustThatTellsItsChangesIsReadOnEachChangeAndNeverOnTheClock)
{
    trust->tellsChanges = true;
    AccessibilityPermission permission(trust);
    QSignalSpy changes(&permission, &AccessibilityPermission::isGrantedChanged);
    EXPECT_EQ(trust->reads, 1); // read at creation
    clock->advance(60'000);
    EXPECT_EQ(trust->reads, 1) << "a resting permission woke up to read";

    trust->trusted = true;
    trust->tell();
    EXPECT_TRUE(permission.isGranted());
    trust->trusted = false;
    trust->tell();
    EXPECT_FALSE(permission.isGranted());
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(AccessibilityPermissionTest, AChangeToldWhileAReadWaitsIsReadOnceMoreAfterIt)
{
    trust->tellsChanges = true;
    // Filled before the permission exists, since its constructor already starts the first read.
    trust->answerGate.emplace();
    AccessibilityPermission permission(trust);
    trust->trusted = true; // given while the first read waits for its answer, told at once
    trust->tell();
    trust->tell();
    EXPECT_EQ(trust->reads, 1) << "reads ran side by side";
    trust->answerGate->set();
    QCoreApplication::processEvents();
    EXPECT_TRUE(permission.isGranted());
    // The first read plus one: both tells during it are merged into a single further read.
    EXPECT_EQ(trust->reads, 2);
}

TEST_F(AccessibilityPermissionTest, AReadUnderWayEndsWithThePermission)
{
    trust->answerGate.emplace(); // the desktop never answers
    {
        AccessibilityPermission permission(trust);
        EXPECT_EQ(trust->reads, 1);
        EXPECT_EQ(trust->abandonedReads, 0);
    }
    EXPECT_EQ(trust->abandonedReads, 1) << "the read outlived its owner";
    trust->answerGate->set(); // a late answer finds nothing of the permission
    clock->advance(10'000);
    // Ten seconds would have held five polls, so the polling ended with the permission as well.
    EXPECT_EQ(trust->reads, 1);
}

TEST_F(AccessibilityPermissionTest, TrustGivenAtCreationIsReadAtOnce)
{
    trust->trusted = true;
    AccessibilityPermission permission(trust);
    EXPECT_TRUE(permission.isGranted());
}

TEST_F(AccessibilityPermissionTest, AFailedReadCountsAsNotTrustedAndIsLoggedOnce)
{
    trust->trusted = true;
    AccessibilityPermission permission(trust);
    trust->readError = AccessibilityTrust::Error::noSessionBus;
    clock->advance(10'000);
    EXPECT_FALSE(permission.isGranted());
    int warnings = 0;
    for (const auto& e : log->entries())
        warnings += e.text == QLatin1String("Cannot read the accessibility trust: no session bus");
    // The polls at 2, 4, 6, 8 and 10 s failed alike, and only the first of them wrote the line.
    EXPECT_EQ(warnings, 1);
    trust->readError.reset();
    clock->advance(2000);
    EXPECT_TRUE(permission.isGranted());
}

} // namespace
