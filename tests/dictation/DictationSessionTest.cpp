/*
 * Drives a dictation session on fakes and checks three things: that the event source is installed
 * once Accessibility is trusted, that shortcut settings reach the hotkey monitor, and that the
 * arrow keys are held only for a resting coach card. The fixture builds the session but does not
 * start it; a test sets trust, errors or settings first and then calls start(), which installs the
 * permission and starts the session. After that the manual clock carries trust changes to the
 * permission's poll, and results are read from the fake source, the log and the monitor.
 */
#include "dictation/DictationSession.h"
#include "TakeFakes.h"
#include "core/Defaults.h"
#include "core/Shared.h"
#include "diagnostics/MainThreadWatchdog.h"
#include "dictation/AccessibilityPermission.h"
#include "fakes/FakeAccessibilityTrust.h"
#include "fakes/FakeEventSource.h"
#include "fakes/FakePasteboard.h"
#include "hotkeys/ShortcutSettings.h"
#include "pill/surface/CardState.h"
#include "settings/Settings.h"
#include "support/LogCapture.h"
#include "support/TestClock.h"

#include <QCoreApplication>

using namespace vq;

namespace {

constexpr const char* kWaiting = "Event tap unavailable; waiting for Accessibility grant";
constexpr const char* kGranted = "Accessibility granted; event tap installed";

class DictationSessionTest : public test::ClockTest {
protected:
    // Made after the installs: the session keeps references to the settings it starts with.
    DictationSessionTest() { session = makeSession(); }

    // A session on fakes around the fixture's event source.
    std::unique_ptr<DictationSession> makeSession()
    {
        DictationSession::Collaborators with = test::sessionCollaborators(parts, std::make_unique<test::FakeDelivery>(),
                                                                          std::make_shared<test::FakeAccountGate>(),
                                                                          &pasteboard, defaults.get());
        // The source is shared with the fixture, so a test can watch the very one its session
        // uses. Assigning another to the member affects only sessions made afterwards.
        with.source = source;
        return std::make_unique<DictationSession>(std::move(with));
    }

    // Starts the session with the trust as it is now (the permission reads it at once).
    void start()
    {
        // Installed before the session starts, so the start finds this permission. A second call,
        // as in the loop over both answers below, replaces the earlier one.
        permission.emplace(std::make_shared<AccessibilityPermission>(trust));
        session->start();
    }
    // Counts entries whose category and text both match exactly; the same words under another
    // category do not count.
    int sessionLines(const QString& text) const
    {
        int n = 0;
        for (const auto& e : log->entries())
            n += e.category == QLatin1String("DictationSession") && e.text == text;
        return n;
    }
    // A grant or revocation, seen at the permission's next poll.
    void setTrust(bool on)
    {
        // Once started, the permission learns of a change by polling, so the clock moves one poll
        // interval and the change has arrived when this returns.
        trust->trusted = on;
        clock->advance(AccessibilityPermission::kPollMs);
    }

    // Members are built from top to bottom, and the order matters: Settings is made on these
    // defaults, and the scopes install the shared objects before the constructor's body makes the
    // session.
    std::shared_ptr<Defaults> defaults = std::make_shared<Defaults>();
    std::shared_ptr<test::RecordingSystemLog> log = std::make_shared<test::RecordingSystemLog>();
    ScopedShared<Defaults> defaultsScope{defaults};
    ScopedShared<Settings> settingsScope{std::make_shared<Settings>(*defaults)};
    ScopedShared<SystemLog> logScope{log};
    ScopedShared<MainThreadWatchdog> watchdogScope{std::make_shared<MainThreadWatchdog>()};
    std::shared_ptr<test::FakeAccessibilityTrust> trust = std::make_shared<test::FakeAccessibilityTrust>();
    std::shared_ptr<test::FakeEventSource> source = std::make_shared<test::FakeEventSource>();
    test::SessionParts parts;
    test::FakePasteboard pasteboard;
    std::optional<ScopedShared<AccessibilityPermission>> permission; // installed by start()
    // Last, so it is destroyed first, while the permission, the settings and the fakes it works
    // with still exist.
    std::unique_ptr<DictationSession> session;
};

TEST_F(DictationSessionTest, TheTapWaitsForTheTrustAndIsInstalledOnce)
{
    start();
    EXPECT_FALSE(source->isRunning());
    EXPECT_EQ(sessionLines(kWaiting), 1);

    clock->advance(10'000); // nothing changes while the trust stays off
    EXPECT_EQ(source->starts(), 0);
    EXPECT_EQ(sessionLines(kWaiting), 1);

    setTrust(true);
    EXPECT_TRUE(source->isRunning());
    EXPECT_EQ(sessionLines(kGranted), 1);

    // Revoked and given again: the wait is over, nothing installs a second time.
    setTrust(false);
    setTrust(true);
    EXPECT_EQ(source->starts(), 1);
    EXPECT_EQ(sessionLines(kGranted), 1);
    EXPECT_EQ(sessionLines(kWaiting), 1);
}

TEST_F(DictationSessionTest, TrustGivenAtLaunchInstallsAtOnce)
{
    // Set before start(), whose first reading decides whether there is a wait at all. Neither line
    // is logged here: without a wait there is no grant to report.
    trust->trusted = true;
    start();
    EXPECT_TRUE(source->isRunning());
    EXPECT_EQ(sessionLines(kWaiting), 0);
    EXPECT_EQ(sessionLines(kGranted), 0);
}

TEST_F(DictationSessionTest, TheDecisionWaitsForTheDesktopsFirstAnswer)
{
    for (const bool trusted : {true, false}) {
        SCOPED_TRACE(trusted);
        log->clear();
        // Each round needs a source and a session that have decided nothing yet. The source comes
        // first, because makeSession() hands over whatever the member holds at that moment.
        source = std::make_shared<test::FakeEventSource>();
        session = makeSession();
        trust->trusted = trusted;
        // Put in place before start(), so the first reading stays unanswered and the session is
        // seen while it knows neither yes nor no.
        trust->answerGate.emplace();
        start();
        EXPECT_EQ(sessionLines(kWaiting), 0) << "no answer yet is not a refusal";
        EXPECT_FALSE(source->isRunning());

        trust->answerGate->set();
        // The answer arrives through the event loop; the checks below hold only after it has run.
        QCoreApplication::processEvents();
        EXPECT_EQ(source->isRunning(), trusted);
        EXPECT_EQ(sessionLines(kWaiting), trusted ? 0 : 1);
        EXPECT_EQ(sessionLines(kGranted), 0);
        trust->answerGate.reset();
    }
}

TEST_F(DictationSessionTest, AFailedStartWaitsForTheNextGrant)
{
    trust->trusted = true;
    // Trust is on, yet the install fails, and the session then logs the same waiting line as
    // without trust. A failed start therefore counts as still waiting, not as done.
    source->startError = EventSource::Error::noDisplay;
    start();
    EXPECT_FALSE(source->isRunning());
    EXPECT_EQ(sessionLines(kWaiting), 1);

    setTrust(false);
    setTrust(true); // still failing: the wait goes on
    EXPECT_FALSE(source->isRunning());
    EXPECT_EQ(sessionLines(kGranted), 0);

    source->startError.reset();
    // Trust is already on at this point, so a new grant takes a step off and on again. The error
    // is lifted beforehand, which makes this the first grant whose start can succeed.
    setTrust(false);
    setTrust(true);
    EXPECT_TRUE(source->isRunning());
    EXPECT_EQ(sessionLines(kGranted), 1);
}

TEST_F(DictationSessionTest, BindingsFollowEveryChangeOfTheSettings)
{
    Settings& settings = Settings::shared();
    const Shortcut f5 = Shortcut::key(96), f6 = Shortcut::key(97), f7 = Shortcut::key(98);
    settings.hotkeys().setDictation({f5});
    settings.hotkeys().setPolish({f6});
    settings.hotkeys().setHandsFree({f7});
    start();

    const HotkeyMonitor::Bindings& bindings = session->hotkey().bindings();
    EXPECT_EQ(bindings.dictate, QList<Shortcut>{f5});
    EXPECT_EQ(bindings.handsFree, QList<Shortcut>{f7});
    EXPECT_TRUE(bindings.pasteAgain.isEmpty());
    ASSERT_EQ(bindings.transforms.size(), 1u) << "a kind without shortcuts is left out, not bound to nothing";
    EXPECT_EQ(bindings.transforms.at(TransformKind::polish), QList<Shortcut>{f6});

    // f5 and f7 already serve dictation and hands-free. The list still arrives whole, so bindings
    // that overlap are passed on as they are set.
    settings.hotkeys().setNativize({f5, f7});
    QCoreApplication::processEvents();
    EXPECT_EQ(session->hotkey().bindings().transforms.at(TransformKind::nativize), (QList<Shortcut>{f5, f7}));

    // Any setting re-applies the shortcuts, also one that has nothing to do with them.
    session->hotkey().setBindings({});
    settings.setKeepAudio(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(session->hotkey().bindings().dictate, QList<Shortcut>{f5});
    // Polish from before the start and nativize from the later change: the whole set is rebuilt,
    // not just the kind touched last.
    EXPECT_EQ(session->hotkey().bindings().transforms.size(), 2u);
}

} // namespace

namespace {

// The grab of the arrows takes them from every application: it is held only while the pointer
// rests on a coach card that no composer is typing into, and given back on every way out.
TEST_F(DictationSessionTest, TheArrowsAreTakenOnlyWhileThePointerRestsOnACardWithoutAComposer)
{
    start();
    PillState& pill = session->pill();
    HotkeyMonitor& hotkey = session->hotkey();
    const PillPhase card = PillPhase::tip(CoachTip{}, {}, 0);
    struct Row {
        const char* name;
        PillPhase phase;
        bool pointer;
        bool chatting;
        bool composer;
        bool taken;
    };
    // The first row meets every condition and each later row breaks exactly one, so a failure
    // names the condition at fault. All four setters run for each row, which keeps the state of
    // one row out of the next.
    const Row rows[] = {
        {"resting on a card", card, true, false, false, true},
        {"the pointer away", card, false, false, false, false},
        {"chatting", card, true, true, false, false},
        {"the composer focused", card, true, false, true, false},
        {"not a coach card", PillPhase::coaching(), true, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        pill.setPhase(row.phase);
        pill.setPointerOver(row.pointer);
        pill.card().setChatting(row.chatting);
        pill.card().setComposerFocused(row.composer);
        EXPECT_EQ(hotkey.shouldInterceptArrows(), row.taken);
    }

    // Taken, then the pill hides: given back.
    pill.setPhase(card);
    pill.card().setChatting(false);
    pill.card().setComposerFocused(false);
    pill.setPointerOver(true);
    // An assertion that stops the test: giving the arrows back proves nothing unless they were
    // held just before.
    ASSERT_TRUE(hotkey.shouldInterceptArrows());
    session->hidePill();
    EXPECT_FALSE(hotkey.shouldInterceptArrows());

    // Taken, then the application quits: given back.
    pill.setPhase(card);
    // Only the phase was set again. The pointer still counts as resting on the pill after the
    // hide, so showing a card is enough to take the arrows once more.
    ASSERT_TRUE(hotkey.shouldInterceptArrows());
    (void)session->quit();
    EXPECT_FALSE(hotkey.shouldInterceptArrows());
}

} // namespace
