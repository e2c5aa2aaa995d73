/*
 * Launches a real AppDelegate against recording fakes and checks which neighbours it calls, in
 * which order and at what moment. A test sets the fake's fields first, then calls launch(), which
 * runs the start-up as far as it gets without waiting, and reads the result from the recorded
 * calls, the log and the delegate's launch object. Time moves only through the test clock, and
 * work queued for a later turn runs in settle(). The delegate finds its collaborators through
 * shared instances that the fixture installs for one test, so they must be in place before
 * launch().
 */
#include "FakeAppServices.h"

#include "app/Application.h"
#include "app/DockPresence.h"
#include "app/StatusIcon.h"
#include "core/Defaults.h"
#include "core/LocalLog.h"
#include "core/Shared.h"
#include "dictation/AccessibilityPermission.h"
#include "fakes/FakeAccessibilityTrust.h"
#include "fakes/FakeAppActivation.h"
#include "shell/AppDelegate.h"
#include "shell/UpdateChain.h"
#include "support/LogCapture.h"
#include "support/TestClock.h"
#include "support/TestSettings.h"
#include "support/TestStrings.h"
#include "update/BackgroundUpdate.h"
#include "update/ForceUpdate.h"

#include <QCoreApplication>
#include <QFile>
#include <QSystemTrayIcon>

#include <gtest/gtest.h>

// Readable failure messages for Qt strings.

using namespace vq;
using Lookup = AppServices::TokenLookup;

namespace {

// The members below depend on their declaration order: each scope or object uses ones declared
// above it, and C++ destroys them in reverse.
class AppDelegateTest : public test::ClockTest {
protected:
    AppDelegateTest()
    {
        // Quitting is only counted here, so terminate() can be tested without ending the test
        // process. The constructor body runs after all members exist, so shared() is this
        // fixture's Application.
        Application::shared().setQuitAction([this] { ++quits; });
    }
    ~AppDelegateTest() override
    {
        // The Application was given a plain pointer, so it is cleared before the delegate dies.
        // Both steps run before any member is destroyed, while the shared instances the delegate
        // uses are still installed.
        Application::shared().setDelegate(nullptr);
        delegate.reset();
    }

    void launch()
    {
        // The fake's fields must be set by now, because start-up reads them during
        // applicationDidFinishLaunching(). A test that launches again clears the previous delegate
        // first, since this assignment would destroy it while the Application still points to it.
        delegate = std::make_unique<AppDelegate>(services);
        Application::shared().setDelegate(delegate.get());
        delegate->applicationDidFinishLaunching();
    }
    // Handles the events that are pending now; it does not move the test clock, so sleeping timers
    // stay asleep.
    static void settle() { QCoreApplication::processEvents(); }
    // The neighbour calls the post-launch choices make, in order.
    QStringList choices() const
    {
        // Keeps order and repeats, so a choice made twice shows up twice in the comparison.
        QStringList out;
        for (const QString& c : services->calls)
            if (c == "resumeOnboarding" || c == "beginOnboarding" || c == "beginSignInGate" ||
                c == "promptForAccessibility" || c == "showMainWindow" || c == "restoreMainWindowBehind")
                out << c;
        return out;
    }
    void stampSilentRelaunch(double secondsAgo)
    {
        // The setting holds wall-clock seconds as a double, while the clock gives milliseconds.
        // With the clock at 100000 ms and 10 seconds ago, the stamp is 90.
        defaults->set(QStringLiteral("update.silentRelaunchAt"), double(clock->wallMs()) / 1000.0 - secondsAgo);
    }

    std::shared_ptr<Defaults> defaults = std::make_shared<Defaults>();
    std::shared_ptr<test::RecordingSystemLog> log = std::make_shared<test::RecordingSystemLog>();
    std::shared_ptr<test::FakeAppActivation> activation = std::make_shared<test::FakeAppActivation>();
    ScopedShared<Defaults> defaultsScope{defaults};
    ScopedShared<SystemLog> logScope{log};
    ScopedShared<AppActivation> activationScope{activation};
    // Built from the fake activation, which must therefore be declared above it.
    ScopedShared<DockPresence> dockScope{std::make_shared<DockPresence>(*activation)};
    test::TestSettings settings{*defaults};
    // Tests that need the dictation keys to start lay a granted permission over this one for their
    // own scope.
    ScopedShared<AccessibilityPermission> permissionScope{
        std::make_shared<AccessibilityPermission>(std::make_shared<test::FakeAccessibilityTrust>())};
    // The table tests replace this object for each row, so read it through the member and keep no
    // reference across rows.
    std::shared_ptr<test::FakeAppServices> services = std::make_shared<test::FakeAppServices>();
    ScopedShared<Application> application{std::make_shared<Application>()};
    ScopedShared<ForceUpdate> forceUpdate{std::make_shared<ForceUpdate>()};
    std::unique_ptr<AppDelegate> delegate;
    // Raised by the quit action set in the constructor.
    int quits = 0;
};

TEST_F(AppDelegateTest, StartUpCallsItsNeighboursInOrderThenSettlesTheSession)
{
    // No settle() is needed: with nothing held back, the fake's coroutines finish at once and the
    // whole sequence runs inside this call.
    launch();
    // The full list is compared, so a new, missing or moved start-up call fails here. The token is
    // looked up twice: first to decide on the sign-in gate, then when the refresh loop tests
    // whether there is anything to refresh.
    EXPECT_EQ(services->calls,
              (QStringList{"startWatchdog", "recoverStrandedDucking", "installDiagnostics", "startSettingsSync",
                           "refreshSession", "resendOnboardingCompletion", "pullSettings", "refreshTerms",
                           "takeRelaunchNote", "rememberStoredToken", "beginSignInGate", "offerLaunchAtLogin",
                           "rememberStoredToken", "afterWindowFrame", "registerServicesProvider", "reportLaunch",
                           "refreshLearningSidebar", "startBarResidency"}));
    EXPECT_FALSE(delegate->launch().isSilentRelaunch());
    ASSERT_TRUE(delegate->launch().updates());
    // Checks only that a quiet rule was handed over, not what it answers; the rule is called in
    // the last test.
    EXPECT_TRUE(delegate->launch().updates()->backgroundUpdate().isQuiet);
    // The file is read directly below, so lines still waiting to be written must reach it first.
    LocalLog::flushNow();
    QFile file(LocalLog::fileURL().toLocalFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray logged = file.readAll();
    EXPECT_TRUE(logged.contains("[LocalLog] ---- launch "));
    // A test binary is no home-folder install: nothing can be swapped, so there is no policy.
    EXPECT_TRUE(logged.contains("The updater failed to start: not configured (")) << logged.toStdString();
    EXPECT_FALSE(ForceUpdate::shared().backgroundUpdate);
}

// The window a launch shows is drawn before the rest of the launch; the dictation keys, the
// status item and the bar are there once it has drawn, and at once for a launch that shows none.
TEST_F(AppDelegateTest, WorkTheFirstWindowDoesNotNeedFollowsItsFrame)
{
    // With permission granted, the event source's start count tells when the keys begin to be
    // listened to.
    ScopedShared<AccessibilityPermission> granted{
        std::make_shared<AccessibilityPermission>(test::FakeAccessibilityTrust::granted())};
    const QStringList afterFrame{"registerServicesProvider", "reportLaunch", "refreshLearningSidebar",
                                 "startBarResidency"};
    // Set before launch(), because the fake otherwise runs the work for after the frame at once.
    services->holdForFrame = true;
    launch();
    settle();
    // The window itself has been asked for; only the work behind it is still held.
    EXPECT_TRUE(services->calls.contains("beginSignInGate"));
    for (const QString& later : afterFrame)
        EXPECT_FALSE(services->calls.contains(later)) << later.toStdString();
    EXPECT_FALSE(delegate->launch().statusItem());
    EXPECT_EQ(services->source->starts(), 0);

    // Runs the held work right here, so no settle() is needed before the checks.
    services->drawFrame();
    for (const QString& later : afterFrame)
        EXPECT_EQ(services->calls.count(later), 1) << later.toStdString();
    ASSERT_TRUE(delegate->launch().statusItem());
    // The fake is signed out, hence the symbol for false.
    EXPECT_EQ(delegate->launch().statusSymbol(), StatusIcon::symbolName(false));
    EXPECT_EQ(services->source->starts(), 1) << "the dictation keys are listened to once the window has drawn";
}

// The dictation keys of a launch that shows nothing yet come at once; the resting bar waits until
// the account read has chosen the first window and it has drawn, so loading the pill's view does
// not hold back a window the read is about to show.
TEST_F(AppDelegateTest, TheBarWaitsForTheFirstWindowsChoice)
{
    ScopedShared<AccessibilityPermission> granted{
        std::make_shared<AccessibilityPermission>(test::FakeAccessibilityTrust::granted())};
    // The account read now stops halfway, so the launch cannot yet choose a window.
    services->holdRefresh = true;
    launch();
    settle();
    EXPECT_EQ(services->source->starts(), 1) << "the keys do not wait for the account read";
    EXPECT_TRUE(delegate->launch().statusItem());
    EXPECT_EQ(services->calls.count("registerServicesProvider"), 1);
    EXPECT_FALSE(services->calls.contains("startBarResidency"));

    // Holding starts only now: the first wait for a frame has already passed straight through, and
    // the one after the window's choice is to be caught.
    services->holdForFrame = true;
    services->refreshDone.set();
    settle();
    // The index is checked before it is used, because a missing gate would give -1 and the next
    // comparison would then pass for any recorded wait.
    const qsizetype chosen = services->calls.indexOf("beginSignInGate");
    ASSERT_GE(chosen, 0);
    // The last wait is compared, since the launch already recorded one before the read was
    // answered.
    EXPECT_GT(services->calls.lastIndexOf("afterWindowFrame"), chosen) << "the bar waits for the chosen window";
    EXPECT_FALSE(services->calls.contains("startBarResidency"));
    services->drawFrame();
    EXPECT_EQ(services->calls.count("startBarResidency"), 1);
    // The keys and the services provider came up before the choice, and the second frame must not
    // start them again.
    EXPECT_EQ(services->calls.count("registerServicesProvider"), 1);
    EXPECT_EQ(services->source->starts(), 1);
}

// A service that does not answer the account read keeps the resting bar waiting only so long; its
// late answer still chooses the window, and nothing is started twice.
TEST_F(AppDelegateTest, AnUnansweredAccountReadHoldsTheBarOnlySoLong)
{
    ScopedShared<AccessibilityPermission> granted{
        std::make_shared<AccessibilityPermission>(test::FakeAccessibilityTrust::granted())};
    services->signedIn = true;
    services->holdRefresh = true;
    launch();
    EXPECT_EQ(services->source->starts(), 1);
    // One millisecond short of the limit the bar is still held back; the next millisecond releases
    // it, which pins the limit exactly.
    clock->advance(Launch::kFirstWindowChoiceMs - 1);
    EXPECT_FALSE(services->calls.contains("startBarResidency"));
    clock->advance(1);
    EXPECT_EQ(services->calls.count("startBarResidency"), 1);
    ASSERT_TRUE(delegate->launch().statusItem());

    services->refreshDone.set();
    settle();
    EXPECT_TRUE(services->calls.contains("offerLaunchAtLogin"));
    // Two waits in all across the launch, the limit running out and the late answer, while the
    // work behind them ran once.
    EXPECT_EQ(services->calls.count("afterWindowFrame"), 2);
    EXPECT_EQ(services->calls.count("registerServicesProvider"), 1);
    EXPECT_EQ(services->calls.count("startBarResidency"), 1);
    EXPECT_EQ(services->source->starts(), 1);
}

// One launch and the windows or prompts it should lead to. The rows are filled by position and
// several neighbouring fields are bools, so a swapped pair still compiles.
struct ChoiceCase {
    const char* name;
    bool signedIn;
    bool note;
    bool automaticRun;
    bool cachedToken;
    // What the keyring lookup answers. A missing token and a refused read are different cases:
    // only the first opens the gate.
    Lookup lookup;
    bool accessibilityGranted;
    // Stamps a silent relaunch ten seconds before the launch.
    bool silent;
    // Compared with choices(), so it lists only the windows and prompts, not the other start-up
    // calls.
    QStringList expected;
};

TEST_F(AppDelegateTest, PostLaunchChoices)
{
    // The first row sets a note, an automatic run and missing Accessibility together, and only the
    // walkthrough resumes: the note comes before the run, and the run before the prompt. The
    // silent rows repeat situations that open something in an ordinary launch and expect nothing.
    const ChoiceCase cases[] = {
        {"signed in with a relaunch note resumes the walkthrough",
         true,
         true,
         true,
         true,
         Lookup::found,
         false,
         false,
         {"resumeOnboarding"}},
        {"signed in with an automatic run begins it",
         true,
         false,
         true,
         true,
         Lookup::found,
         false,
         false,
         {"beginOnboarding"}},
        {"signed in without Accessibility asks for it",
         true,
         false,
         false,
         true,
         Lookup::found,
         false,
         false,
         {"promptForAccessibility"}},
        {"signed in with everything granted does nothing", true, false, false, true, Lookup::found, true, false, {}},
        {"no item stored opens the gate",
         false,
         false,
         false,
         false,
         Lookup::missing,
         true,
         false,
         {"beginSignInGate"}},
        {"a refused keyring read opens no gate", false, false, false, false, Lookup::refused, true, false, {}},
        {"a note while signed out is dropped",
         false,
         true,
         false,
         false,
         Lookup::missing,
         false,
         false,
         {"beginSignInGate"}},
        {"a cached token opens nothing", false, false, false, true, Lookup::missing, false, false, {}},
        {"silent relaunch: no gate", false, false, false, false, Lookup::missing, false, true, {}},
        {"silent relaunch: no walkthrough", true, true, true, true, Lookup::found, false, true, {}},
        {"silent relaunch: no Accessibility prompt", true, false, false, true, Lookup::found, false, true, {}},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fake for each row, so calls, a consumed note or an opened gate do not carry
        // over. The settings store is shared by all rows.
        services = std::make_shared<test::FakeAppServices>();
        services->signedIn = c.signedIn;
        if (c.note)
            services->note = Onboarding::RelaunchNote{};
        if (c.automaticRun)
            services->automaticRun = OnboardingRun::full;
        services->cachedToken = c.cachedToken;
        services->lookup = c.lookup;
        services->accessibilityGranted = c.accessibilityGranted;
        if (c.silent)
            stampSilentRelaunch(10);
        launch();
        EXPECT_EQ(choices(), c.expected);
        // Holds for silent rows too: a note must not wait for a later launch just because this one
        // showed nothing.
        EXPECT_TRUE(services->calls.contains("takeRelaunchNote"));
        EXPECT_TRUE(services->calls.contains("offerLaunchAtLogin")); // also after a silent relaunch
        EXPECT_FALSE(services->note) << "the note is consumed on every launch";
        // Unhooked before the next row's launch() replaces the delegate.
        Application::shared().setDelegate(nullptr);
        delegate.reset();
    }
}

// One relaunch and what becomes of the main window that was open before it.
struct RestoreCase {
    const char* name;
    bool stored;
    bool silent;
    bool onboardingActive;
    // Turned into a signed-out fake with no token stored, so the launch opens the gate by its own
    // rule instead of being told it is open.
    bool gateOpens;
    QStringList expected;
};

TEST_F(AppDelegateTest, WindowRestoreAfterARelaunch)
{
    // The settings store lives across the rows. The gate row comes after the silent one and still
    // expects its gate, so the silent stamp must not outlast the launch that read it.
    const RestoreCase cases[] = {
        {"asked for: brought forward", true, false, false, false, {"showMainWindow"}},
        {"after a silent relaunch: put behind", true, true, false, false, {"restoreMainWindowBehind"}},
        {"walkthrough active: not restored", true, false, true, false, {}},
        {"sign-in gate open: not restored", true, false, false, true, {"beginSignInGate"}},
        {"not asked for", false, false, false, false, {}},
    };
    for (const RestoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        services = std::make_shared<test::FakeAppServices>();
        // Accessibility is granted by default in the fake, so signed-in rows add no prompt to the
        // choices.
        services->signedIn = !c.gateOpens;
        services->lookup = c.gateOpens ? Lookup::missing : Lookup::found;
        services->onboardingActive = c.onboardingActive;
        if (c.stored)
            defaults->set(QStringLiteral("app.showWindowAfterRelaunch"), true);
        if (c.silent)
            stampSilentRelaunch(1);
        launch();
        EXPECT_EQ(choices(), c.expected);
        // The request counts for one launch and is removed even when the window is not restored;
        // otherwise a later launch would bring it back unasked.
        EXPECT_FALSE(defaults->contains(QStringLiteral("app.showWindowAfterRelaunch")));
        Application::shared().setDelegate(nullptr);
        delegate.reset();
    }
}

TEST_F(AppDelegateTest, RefreshEveryMinuteWhileTheKeyringRefusesTheToken)
{
    // A refusal says nothing about whether a token exists, so the loop keeps trying at the short
    // interval.
    services->lookup = Lookup::refused;
    launch();
    EXPECT_TRUE(choices().isEmpty()) << "a refused read opens no gate";
    EXPECT_EQ(services->refreshes, 1);
    // The two steps straddle the minute: nothing at 59.9 seconds, a second refresh at 60, and a
    // third at 120.
    clock->advanceSeconds(59.9);
    EXPECT_EQ(services->refreshes, 1);
    clock->advanceSeconds(0.1);
    EXPECT_EQ(services->refreshes, 2);
    clock->advanceSeconds(60);
    EXPECT_EQ(services->refreshes, 3);
}

TEST_F(AppDelegateTest, NoTokenStoredWakesHourlyWithoutRefreshing)
{
    launch();
    clock->advanceSeconds(3600 * 3);
    EXPECT_EQ(services->refreshes, 1) << "only the launch refresh";
    // Five lookups: one for the gate, one as the loop starts, and one at each of the three hourly
    // wakes. Each finds nothing, so no refresh follows.
    EXPECT_EQ(services->calls.count("rememberStoredToken"), 1 + 1 + 3) << "gate test, then one test per wake";
}

TEST_F(AppDelegateTest, SignedInRefreshesHourly)
{
    services->signedIn = true;
    launch();
    // One second short of the hour nothing happens; the refresh comes at 3600 seconds.
    clock->advanceSeconds(3599);
    EXPECT_EQ(services->refreshes, 1);
    clock->advanceSeconds(1);
    EXPECT_EQ(services->refreshes, 2);
    EXPECT_EQ(services->calls.count("rememberStoredToken"), 0) << "signed in: the keyring is not read";
}

TEST_F(AppDelegateTest, TheHourlyRefreshCountsTimeTheMachineSlept)
{
    services->signedIn = true;
    launch();
    // 3,000,000 ms is 50 minutes of sleep. The refresh is not due yet, and the 600 seconds awake
    // complete 3600.
    clock->suspend(3'000'000);
    EXPECT_EQ(services->refreshes, 1);
    clock->advanceSeconds(600);
    EXPECT_EQ(services->refreshes, 2) << "50 minutes asleep and 10 awake make the hour";
}

TEST_F(AppDelegateTest, ACachedTokenWhileSignedOutRefreshesEveryMinute)
{
    // A cached token without a session means the sign-in may still succeed, so the loop runs by
    // the minute as it does for a refused read.
    services->cachedToken = true;
    launch();
    clock->advanceSeconds(60);
    EXPECT_EQ(services->refreshes, 2);
}

TEST_F(AppDelegateTest, RefreshLoopEndsWithItsTask)
{
    services->lookup = Lookup::refused;
    // Counted before the launch, so the checks below see only the timer the loop adds.
    const int before = clock->pendingTimers(); // the trust's poll, which outlives the delegate
    launch();
    ASSERT_EQ(clock->pendingTimers(), before + 1);
    delegate.reset();
    settle();
    EXPECT_EQ(clock->pendingTimers(), before) << "no sleep is left behind";
    // At one refresh a minute, a surviving loop would have added ten in this time.
    clock->advanceSeconds(600);
    EXPECT_EQ(services->refreshes, 1);
}

TEST_F(AppDelegateTest, UrlRouting)
{
    // With a sign-in waiting, the fake accepts an address whose host is auth and turns down the
    // others.
    services->signInWaiting = true;
    launch();
    services->calls.clear();
    log->clear(); // the launch's own lines (the updater's) are not the routing's
    delegate->applicationOpenUrls({SchemeUrl(QStringLiteral("voxquill://open"))});
    delegate->applicationOpenUrls({SchemeUrl(QStringLiteral("VoxQuill://open"))});
    EXPECT_EQ(services->calls, (QStringList{"showMainWindow", "showMainWindow"})) << "the scheme matches in any case";
    EXPECT_FALSE(log->contains(QStringLiteral("open")));

    services->calls.clear();
    // Five addresses give six calls. The accepted callback is followed by the main window, while
    // the upper-case host, the foreign scheme and the text without a scheme are offered as
    // callbacks and refused. Only the exact host open skips the callback.
    delegate->applicationOpenUrls({SchemeUrl(QStringLiteral("voxquill://OPEN?x=1")),
                                   SchemeUrl(QStringLiteral("voxquill://auth?code=secret&state=s")),
                                   SchemeUrl(QStringLiteral("other://open")), SchemeUrl(QStringLiteral("no scheme")),
                                   SchemeUrl(QStringLiteral("voxquill://open"))});
    EXPECT_EQ(services->calls,
              (QStringList{"handleSignInCallback", "handleSignInCallback", "showMainWindow", "handleSignInCallback",
                           "handleSignInCallback", "showMainWindow"}));
    QStringList lines;
    for (const auto& e : log->entries())
        if (e.category == QLatin1String("AppDelegate"))
            lines << e.text;
    // Log lines carry scheme and host only, with a question mark for a missing scheme. The query
    // stays out because it can hold the sign-in code.
    EXPECT_EQ(
        lines,
        (QStringList{"Ignoring voxquill://OPEN — no sign-in waiting", "Sign-in callback received on voxquill://auth",
                     "Ignoring other://open — no sign-in waiting", "Ignoring ?:// — no sign-in waiting"}));
    EXPECT_FALSE(log->contains(QStringLiteral("secret")));
}

TEST_F(AppDelegateTest, ReopenBringsTheWindowAndAnswersTrue)
{
    launch();
    services->calls.clear();
    // The flag changes only the logged line: the window is shown whether or not one is already
    // visible.
    EXPECT_TRUE(delegate->applicationShouldHandleReopen(false));
    EXPECT_TRUE(delegate->applicationShouldHandleReopen(true));
    EXPECT_EQ(services->calls, (QStringList{"showMainWindow", "showMainWindow"}));
    EXPECT_TRUE(log->contains(QStringLiteral("Reopen requested (hasVisibleWindows: false)")));
    EXPECT_TRUE(log->contains(QStringLiteral("Reopen requested (hasVisibleWindows: true)")));
}

TEST_F(AppDelegateTest, QuitWithoutAPendingPushEndsAtOnceWithTheLogFlushed)
{
    launch();
    Logger(QStringLiteral("T")).notice("just before quitting");
    Application::shared().terminate();
    EXPECT_EQ(quits, 1);
    // The number is the timeout in seconds handed to the call, which the fake appends to the name.
    EXPECT_TRUE(services->calls.contains("restoreDuckedVolume 1"));
    EXPECT_FALSE(services->calls.contains("flushSettings"));
    // Read without flushNow(), so the line can only be there if quitting wrote it out.
    QFile file(LocalLog::fileURL().toLocalFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("[T] just before quitting"));
}

TEST_F(AppDelegateTest, QuitWithAPendingPushWaitsForTheFlush)
{
    services->pushPending = true;
    launch();
    // The flush is now waiting on flushDone, so the quit action has not run.
    Application::shared().terminate();
    EXPECT_TRUE(services->calls.contains("flushSettings"));
    EXPECT_EQ(quits, 0);
    Application::shared().terminate(); // a second request while waiting changes nothing
    EXPECT_EQ(services->calls.count("flushSettings"), 1);
    // Setting the event lets the flush finish; the quit follows once the pending turn has run.
    services->flushDone.set();
    settle();
    EXPECT_EQ(quits, 1);
}

TEST_F(AppDelegateTest, StatusIconFollowsTheSignInStateOnALaterTurn)
{
    launch();
    EXPECT_EQ(delegate->launch().statusSymbol(), QStringLiteral("waveform.circle"));
    EXPECT_TRUE(delegate->launch().statusAppearsDisabled());
    // The fake emits its signal at once, but the delegate takes up the new state on a later turn,
    // so the old symbol must still be there.
    services->signIn(true);
    EXPECT_EQ(delegate->launch().statusSymbol(), QStringLiteral("waveform.circle")) << "delivered on a later turn";
    settle();
    EXPECT_EQ(delegate->launch().statusSymbol(), QStringLiteral("waveform.circle.fill"));
    EXPECT_FALSE(delegate->launch().statusAppearsDisabled());
    ASSERT_TRUE(delegate->launch().statusItem());
    EXPECT_EQ(delegate->launch().statusItem()->toolTip(), QStringLiteral("Voxquill"));
}

TEST_F(AppDelegateTest, SilentRelaunchGivesUpActivationForFiveSeconds)
{
    // Half a minute old still counts as a silent relaunch.
    stampSilentRelaunch(30);
    activation->active = true; // something activated the application while it launched
    launch();
    EXPECT_TRUE(delegate->launch().isSilentRelaunch());
    EXPECT_TRUE(log->contains(QStringLiteral("Relaunched by an automatic update — staying in the menu bar")));
    settle();
    EXPECT_EQ(activation->deactivations, 1) << "checked on the next turn";

    // The activation checks run from launch to five seconds after it; this is second one.
    clock->advanceSeconds(1);
    activation->becomeActive();
    EXPECT_EQ(activation->deactivations, 2);
    // A key main window means a person asked for it, so activation must not be taken from them.
    services->windowKey = true; // the person brought the main window up
    activation->becomeActive();
    EXPECT_EQ(activation->deactivations, 2);
    services->windowKey = false;
    // 4.9 seconds after the launch, still inside the span; the next 0.1 closes it at exactly five.
    clock->advanceSeconds(3.9);
    activation->becomeActive();
    EXPECT_EQ(activation->deactivations, 3);
    clock->advanceSeconds(0.1);
    activation->becomeActive();
    EXPECT_EQ(activation->deactivations, 3) << "from then on activation is left alone";
}

TEST_F(AppDelegateTest, AnOrdinaryLaunchKeepsActivation)
{
    launch();
    activation->becomeActive();
    settle();
    EXPECT_EQ(activation->deactivations, 0);
}

// The facts are filled by position: seconds since the last input, session idle, window open, pill
// shown, bar open.
struct QuietCase {
    const char* name;
    AppDelegate::QuietFacts facts;
    bool quiet;
};

TEST(QuietTimeRule, Table)
{
    using F = AppDelegate::QuietFacts;
    // A running take is never quiet, however long the input has rested. With an idle session, 300
    // seconds without input are enough even with everything shown; below that, at 299.9 for
    // instance, the window, the pill and the bar must all be away.
    const QuietCase cases[] = {
        {"idle 300 s, session idle", F{300, true, true, true, true}, true},
        {"idle 300 s, a take running", F{300, false, false, false, false}, false},
        {"recent input, window closed, nothing shown", F{299.9, true, false, false, false}, true},
        {"recent input, window open", F{0, true, true, false, false}, false},
        {"recent input, pill shown", F{0, true, false, true, false}, false},
        {"recent input, bar open", F{0, true, false, false, true}, false},
        {"recent input, a take running", F{0, false, false, false, false}, false},
    };
    for (const QuietCase& c : cases)
        EXPECT_EQ(AppDelegate::isQuietTime(c.facts), c.quiet) << c.name;
}

TEST_F(AppDelegateTest, QuietRuleReadsTheDelegateAndIsFalseOnceItIsGone)
{
    launch();
    // Copied out, so it can still be called after the delegate and its updater are gone.
    const std::function<bool()> isQuiet = delegate->launch().updates()->backgroundUpdate().isQuiet;
    EXPECT_TRUE(isQuiet()) << "window closed, idle session, nothing shown";
    // The fake reports input zero seconds ago, so the open window alone turns the answer to false.
    DockPresence::shared().windowIsOpen = true;
    EXPECT_FALSE(isQuiet());
    services->idleSeconds = 300;
    EXPECT_TRUE(isQuiet());
    Application::shared().setDelegate(nullptr);
    delegate.reset();
    // The fake still reports 300 idle seconds, so the false comes from the missing delegate and
    // not from the facts.
    EXPECT_FALSE(isQuiet());
}

} // namespace
