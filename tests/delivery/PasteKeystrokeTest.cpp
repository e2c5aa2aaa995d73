// The paste chord and the landing check on fakes and the manual clock.
#include "delivery/PasteKeystroke.h"

#include "platform/EventSource.h"
#include "platform/KeyCodes.h"
#include "platform/TerminalApps.h"

#include "fakes/FakeAccessibility.h"
#include "fakes/FakeKeyInjector.h"
#include "fakes/FakeWorkspace.h"
#include "support/TestClock.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

using namespace vq;
using namespace vq::test;
using PasteRoute::Landing;

namespace {

// Builds a readable text field for the fake to report as focused. Tests assign it to
// `accessibility.focus` before a check, and that is the starting text the check compares later
// readings with.
Accessibility::Focus textField(quint64 id, QString value)
{
    Accessibility::Focus f;
    f.identity = id;
    f.kind = Accessibility::Kind::text;
    f.value = std::move(value);
    return f;
}

// Tests change the fakes between checks and run the same `landing` again, so field text, typed
// chords and activations carry over from one check to the next unless a test resets them.
class LandingCheckTest : public ClockTest {
protected:
    LandingCheckTest() { workspace.running.append(target); }

    // Runs the check to its end on the manual clock; answers it and the virtual time it took.
    std::pair<LandingCheck::Result, qint64> check(QString text = QStringLiteral("hello from the paster"))
    {
        LandingCheck::Input in;
        in.text = std::move(text);
        in.origin = QStringLiteral("take");
        in.targetName = target.id;
        in.wanted = target;
        in.watchForBounces = true;
        // Stamped from the same clock that drives the check, so the write and the start of the
        // check fall on the same virtual instant.
        in.writtenAtMs = clock->monotonicMs();
        std::optional<LandingCheck::Result> result;
        const qint64 start = clock->monotonicMs();
        auto task = launch([&]() -> QCoro::Task<void> { result = co_await landing.run(in); });
        // Pending events run before time moves, so work that is already due finishes at the
        // current instant. The second test of `result` keeps a finished check from being charged
        // another 10 ms. The bound of 2000 rounds allows 20 s of virtual time, so a check that
        // never ends fails below instead of hanging the test.
        for (int i = 0; i < 2000 && !result; ++i) {
            QCoreApplication::processEvents();
            if (!result)
                clock->advance(10);
        }
        // A fatal ASSERT cannot be used in a function that returns a value, so the missing result
        // is recorded here and `value_or` keeps the return from reading an empty optional.
        EXPECT_TRUE(result);
        return {result.value_or(LandingCheck::Result{}), clock->monotonicMs() - start};
    }

    FakeKeyInjector injector;
    FakeAccessibility accessibility;
    FakeWorkspace workspace;
    RunningApp target = appWith({QStringLiteral("org.xfce.mousepad"), QStringLiteral("Mousepad")}, 5, 42);
    // Must stay after the fakes: members are initialised in declaration order, and this one is
    // built from them.
    LandingCheck landing{{injector, accessibility, workspace, *clock}};
};

} // namespace

TEST(PasteKeystrokeTest, TheRouteOfEachApplication)
{
    using PasteKeystroke::Route;
    struct Row {
        QStringList identities;
        Route route;
    };
    const Row rows[] = {
        {{QStringLiteral("org.xfce.mousepad"), QStringLiteral("Mousepad")}, Route::controlV},
        {{}, Route::controlV},
        {{QStringLiteral("org.gnome.Terminal"), QStringLiteral("Gnome-terminal")}, Route::controlShiftV},
        {{QStringLiteral("org.gnome.Console"), QStringLiteral("kgx")}, Route::controlShiftV},
        {{QStringLiteral("org.kde.konsole"), QStringLiteral("konsole")}, Route::controlShiftV},
        {{QStringLiteral("xfce4-terminal"), QStringLiteral("Xfce4-terminal")}, Route::controlShiftV},
        {{QStringLiteral("kitty")}, Route::controlShiftV},
        {{QStringLiteral("Alacritty")}, Route::controlShiftV},
        {{QStringLiteral("st-256color"), QStringLiteral("st")}, Route::controlShiftV},
        // No key pastes the clipboard in a stock xterm or rxvt-unicode: Shift+Insert pastes the
        // primary selection.
        {{QStringLiteral("debian-xterm"), QStringLiteral("XTerm"), QStringLiteral("xterm")}, Route::shiftInsert},
        {{QStringLiteral("debian-uxterm"), QStringLiteral("UXTerm")}, Route::shiftInsert},
        {{QStringLiteral("rxvt-unicode"), QStringLiteral("URxvt"), QStringLiteral("urxvt")}, Route::shiftInsert},
        // The first identity that names a terminal decides.
        {{QStringLiteral("kitty"), QStringLiteral("xterm")}, Route::controlShiftV},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.identities.join(QLatin1Char(',')).toStdString());
        EXPECT_EQ(PasteKeystroke::routeFor(appWith(r.identities)), r.route);
        // Ties the two lists together: an application counts as a terminal exactly when its route
        // is not plain Ctrl+V. One added to the terminals without a route of its own would fail
        // here.
        EXPECT_EQ(TerminalApps::contains(appWith(r.identities)), r.route != Route::controlV);
    }

    EXPECT_EQ(PasteKeystroke::chordFor(Route::controlV), (KeyInjector::Chord{U'v', KeyInjector::control}));
    EXPECT_EQ(PasteKeystroke::chordFor(Route::controlShiftV),
              (KeyInjector::Chord{U'v', KeyInjector::control | KeyInjector::shift}));
    EXPECT_EQ(PasteKeystroke::chordFor(Route::shiftInsert),
              KeyInjector::Chord::ofKey(KeyCode::insert, KeyInjector::shift));
    EXPECT_TRUE(PasteKeystroke::usesPrimary(Route::shiftInsert));
    EXPECT_FALSE(PasteKeystroke::usesPrimary(Route::controlShiftV));
    EXPECT_FALSE(PasteKeystroke::usesPrimary(Route::controlV));
}

TEST(PasteKeystrokeTest, TheBounceWatchSwallowsTheChordOfItsRoute)
{
    using PasteKeystroke::Route;
    // `ours` says whether the watch should claim the key event as the chord it was built for.
    struct Row {
        Route route;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool ours;
    };
    // Both key and modifiers have to match the route: Ctrl+V is not a bounce for shiftInsert, and
    // neither is Insert without Shift.
    const Row rows[] = {
        {Route::controlV, Qt::Key_V, Qt::ControlModifier, true},
        {Route::controlShiftV, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier, true},
        {Route::shiftInsert, Qt::Key_Insert, Qt::ShiftModifier, true},
        {Route::shiftInsert, Qt::Key_V, Qt::ControlModifier, false},
        {Route::controlV, Qt::Key_Insert, Qt::ShiftModifier, false},
        {Route::shiftInsert, Qt::Key_Insert, Qt::NoModifier, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(int(r.route));
        SCOPED_TRACE(r.key);
        // The receiver is never handed to the watch, so the watch has to notice the events on
        // their way through the application.
        QObject receiver;
        BounceWatch watch(r.route);
        QKeyEvent press(QEvent::KeyPress, r.key, r.modifiers);
        // The release follows its press before the first `take()`, so the pair must add up to one
        // bounce, not two.
        QKeyEvent release(QEvent::KeyRelease, r.key, r.modifiers);
        QCoreApplication::sendEvent(&receiver, &press);
        QCoreApplication::sendEvent(&receiver, &release);
        EXPECT_EQ(watch.take(), r.ours);
        EXPECT_FALSE(watch.take()) << "taking the bounce clears it";
    }
}

TEST(PasteKeystrokeTest, TerminalsGetNoTrailingLineBreak)
{

    struct Row {
        QString in;
        QString out;
    };
    // Only the run of breaks at the end goes: "echo hi\r\n\n" loses three characters, while the
    // break inside "a\nb" stays. U+2028 counts as a break, a trailing space does not, and a lone
    // "\n" leaves an empty string.
    const Row rows[] = {
        {QStringLiteral("ls -la\n"), QStringLiteral("ls -la")},
        {QStringLiteral("echo hi\r\n\n"), QStringLiteral("echo hi")},
        {QStringLiteral("a\nb"), QStringLiteral("a\nb")},
        {QStringLiteral("x\u2028"), QStringLiteral("x")},
        {QStringLiteral("\n"), QString()},
        {QStringLiteral("keep trailing space "), QStringLiteral("keep trailing space ")},
    };
    for (const auto& r : rows)
        EXPECT_EQ(PasteKeystroke::forTerminal(r.in), r.out) << r.in.toStdString();
}

TEST(PasteKeystrokeTest, SeveralPiecesGoOnePerLineExceptIntoATerminal)
{
    struct Row {
        QStringList pieces;
        bool terminal;
        QString out;
    };
    // For a terminal each piece loses its trailing breaks, and what remains is joined with spaces.
    // A piece left empty is dropped, so "ls\n", "\n", "pwd" gives "ls pwd" with a single space.
    // Outside a terminal a lone piece keeps its own break.
    const Row rows[] = {
        {{QStringLiteral("first"), QStringLiteral("second")}, false, QStringLiteral("first\nsecond")},
        {{QStringLiteral("make\n"), QStringLiteral("make test\n")}, true, QStringLiteral("make make test")},
        {{QStringLiteral("ls\n"), QStringLiteral("\n"), QStringLiteral("pwd")}, true, QStringLiteral("ls pwd")},
        {{QStringLiteral("one alone\n")}, false, QStringLiteral("one alone\n")},
        {{QStringLiteral("one alone\n")}, true, QStringLiteral("one alone")},
        {{}, true, QString()},
    };
    for (const auto& r : rows)
        EXPECT_EQ(PasteKeystroke::joined(r.pieces, r.terminal), r.out) << r.pieces.join('|').toStdString();
}

TEST(PasteKeystrokeTest, HeldModifierKeysAsLoggedFlags)
{
    EXPECT_EQ(PasteKeystroke::flagsOf({}), 0u);
    // Left and right keys share one flag, so holding both Shift keys still gives a single bit.
    EXPECT_EQ(PasteKeystroke::flagsOf({KeyCode::leftShift, KeyCode::rightShift}), EventFlag::shift);
    // The function key adds no flag; only Control and Option show up in the result.
    EXPECT_EQ(PasteKeystroke::flagsOf({KeyCode::rightControl, KeyCode::leftOption, KeyCode::function}),
              EventFlag::control | EventFlag::option);
}

TEST_F(LandingCheckTest, LandingOfEachField)
{
    // The text shows up at the first reading after the chord.
    accessibility.focus = textField(1, QStringLiteral("Dear Sam, "));
    injector.onType = [&](auto) { accessibility.focus->value = *accessibility.focus->value + "hello from the paster"; };
    auto [confirmed, tookConfirmed] = check();
    EXPECT_EQ(confirmed.landing, Landing::confirmed);
    EXPECT_EQ(confirmed.bounces, 0);
    // One tick to see the text plus the linger time; the extra 20 ms allows for two of the 10 ms
    // clock steps in `check()`.
    EXPECT_LE(tookConfirmed, LandingCheck::kTickMs + LandingCheck::kMonitorLingerMs + 20);
    // Fatal, because the next line indexes the list.
    ASSERT_EQ(injector.typed.size(), 1);
    EXPECT_EQ(injector.typed[0], PasteKeystroke::chordFor(PasteKeystroke::Route::controlV));

    // Unchanged for the whole window.
    injector.onType = nullptr;
    // The field still holds "Dear Sam, hello from the paster" from the first check. Text that was
    // already there must not pass for a landing; only a change counts.
    auto [missed, tookMissed] = check();
    EXPECT_EQ(missed.landing, Landing::missed);
    EXPECT_GE(tookMissed, LandingCheck::kWindowMs);

    // Changed, but not by the text.
    injector.onType = [&](auto) { accessibility.focus->value = QStringLiteral("something else"); };
    // A changed field rules out `missed`, but without the pasted text in it the check cannot
    // confirm either.
    EXPECT_EQ(check().first.landing, Landing::unknown);

    // Nothing readable.
    accessibility.focus.reset();
    EXPECT_EQ(check().first.landing, Landing::unknown);

    // A chord that could not be typed: the check still runs to its deadline.
    accessibility.focus = textField(1, QStringLiteral("same"));
    injector.error = KeyInjector::Error::noDisplay;
    // The typing error gives no landing of its own: the field still reads "same" at the end, which
    // makes it a miss.
    EXPECT_EQ(check().first.landing, Landing::missed);
}

TEST_F(LandingCheckTest, BouncesRetryThenGiveUp)
{
    accessibility.focus = textField(1, QStringLiteral("draft"));
    int comingBack = 3;
    // Reports a bounce `comingBack` times and then none; the first comparison stops the count from
    // going below zero.
    landing.bounceSource = [&] { return comingBack > 0 && comingBack-- > 0; };
    auto [bounced, took] = check();
    EXPECT_EQ(bounced.landing, Landing::bounced);
    EXPECT_EQ(bounced.bounces, 3);
    // Three attempts: type and bounce, activate and retry, activate and retry, then give up. Hence
    // three chords but only two activations.
    EXPECT_EQ(injector.typed.size(), 3);
    EXPECT_EQ(workspace.activated.size(), 2) << "the target is brought forward before each retry";
    // The waits around the two retries must add up to at least 1100 ms of virtual time.
    EXPECT_GE(took, 300 + 800);

    // One bounce, then the text lands.
    injector.typed.clear();
    // The typed list was cleared just before because the callback below uses its size as the
    // attempt number.
    comingBack = 1;
    injector.onType = [&](auto) {
        // The fake has to record a chord before calling back. Attempt one sees size 1 and leaves
        // "draft" alone, then bounces; attempt two sees size 2 and the text appears.
        if (injector.typed.size() == 2)
            accessibility.focus->value = QStringLiteral("draft hello from the paster");
    };
    auto [once, tookOnce] = check();
    EXPECT_EQ(once.landing, Landing::confirmed);
    EXPECT_EQ(once.bounces, 1);
    EXPECT_EQ(injector.typed.size(), 2);
}
