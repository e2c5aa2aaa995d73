// One paste on fakes and the manual clock: the decision table, activation, the restore times,
// secure input, and chained pastes.
#include "delivery/CursorPaster.h"
#include "delivery/paste/ClipboardSnapshot.h"

#include "core/Shared.h"
#include "fakes/FakeAccessibility.h"
#include "fakes/FakeClipboardReader.h"
#include "fakes/FakeKeyInjector.h"
#include "fakes/FakeSecureInput.h"
#include "fakes/FakeWorkspace.h"
#include "support/TestClock.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

using namespace vq;
using namespace vq::test;
using PasteRoute::Outcome;
using PasteRoute::Reason;
using K = Outcome::Kind;

namespace {

// The same number goes into `ours` and into the paster's links, which is how the paster can tell
// that the application in front is its own.
constexpr qint64 kOwnPid = 100;

// The fake workspace, except that an application may refuse to come forward.
class StubbornWorkspace final : public Workspace {
public:
    FakeWorkspace fake;
    bool comesForward = true;
    std::optional<RunningApp> frontApplication() override { return fake.frontApplication(); }
    std::optional<QString> windowTitle(const RunningApp& app) override { return fake.windowTitle(app); }
    bool isRunning(const RunningApp& app) override { return fake.isRunning(app); }
    // A refusal still records the call and returns true, but the front application stays as it
    // was. The paster therefore cannot rely on the return value and has to find out from the
    // workspace whether the target came forward.
    bool activate(const RunningApp& app) override
    {
        if (!comesForward) {
            fake.activated.append(app);
            return true;
        }
        return fake.activate(app);
    }
    bool isInstalled(const QString& id) override { return fake.isInstalled(id); }
    std::optional<QList<ScreenWindow>> windowsOnScreen() override { return fake.windowsOnScreen(); }
};

class CursorPasterTest : public ClockTest {
protected:
    // The default scene is the editor in front with a readable text field. The members used here
    // are declared further down, but their initialisers have already run when this body starts.
    CursorPasterTest()
    {
        workspace.fake.running = {editor, ours, other};
        workspace.fake.front = editor;
        // The snapshot is taken through the fake reader, while the paster writes to the real
        // QClipboard. Both start with the same text, so finding "keep me" on the clipboard after a
        // paste means that it was restored.
        reader.contents = ClipboardSnapshot::Contents{{QStringLiteral("UTF8_STRING"), QByteArray("keep me")}};
        clipboard().setText(QStringLiteral("keep me"));
        accessibility.focus = field(QStringLiteral("Dear Sam, "));
        // The editor shows what it is pasted.
        injector.onType = [this](auto) {
            // The clipboard is read at the moment of the chord, so the words must already be
            // there. With `editorTakesPastes` off, or no readable value, the chord changes nothing
            // in the field.
            if (editorTakesPastes && accessibility.focus && accessibility.focus->value)
                accessibility.focus->value = *accessibility.focus->value + clipboard().text();
        };
    }

    static QClipboard& clipboard() { return *QGuiApplication::clipboard(); }
    // The identity is fixed, so a field built anew by a later call still passes for the same one,
    // and only its value tells the two apart.
    static Accessibility::Focus field(QString value)
    {
        Accessibility::Focus f;
        f.identity = 1;
        f.kind = Accessibility::Kind::text;
        f.value = std::move(value);
        return f;
    }

    // Time moves in steps of 10 ms with the event loop run before each, so timers fire close to
    // their due time. An `ms` that is no multiple of 10 is rounded up: step(15) advances 20 ms.
    // Zero or less advances nothing and only runs the events.
    void step(qint64 ms)
    {
        for (qint64 t = 0; t < ms; t += 10) {
            QCoreApplication::processEvents();
            clock->advance(10);
        }
        // Runs what the last advance made due, so a check straight after step() sees it.
        QCoreApplication::processEvents();
    }

    // Starts a paste; its outcome lands in `out`.
    QCoro::Task<void> start(std::optional<Outcome>& out, std::optional<RunningApp> target = {},
                            QString text = QStringLiteral("hello from the paster"))
    {
        return launch([&out, this, target, text]() -> QCoro::Task<void> {
            out = co_await paster.paste(text, target, QStringLiteral("take"));
        });
    }

    // Runs a paste until its outcome is known; answers it and the virtual time it took.
    std::pair<Outcome, qint64> pasteNow(std::optional<RunningApp> target = {})
    {
        std::optional<Outcome> out;
        const qint64 begin = clock->monotonicMs();
        auto task = start(out, target);
        // Gives up after 1000 steps, 10 s of virtual time, so a paste that never answers fails the
        // test instead of hanging it.
        for (int i = 0; i < 1000 && !out; ++i)
            step(10);
        EXPECT_TRUE(out);
        // Read before the extra 3 s below, so it covers the time to the outcome and not the
        // restore. It is exact to one 10 ms step.
        const qint64 took = clock->monotonicMs() - begin;
        step(3000); // to its end: restore and log line
        return {out.value_or(Outcome::of(K::missed)), took};
    }

    RunningApp editor = appWith({QStringLiteral("org.xfce.mousepad")}, 5, 42);
    RunningApp ours = appWith({QStringLiteral("voxquill")}, 6, kOwnPid);
    RunningApp other = appWith({QStringLiteral("xterm")}, 7, 43);
    StubbornWorkspace workspace;
    FakeKeyInjector injector;
    FakeAccessibility accessibility;
    FakeClipboardReader reader;
    bool secure = false;
    bool editorTakesPastes = true;
    // Declared last because it is built from the members above: it is created after them and
    // destroyed before them. The lambda reads `secure` at each call, so a test can switch it after
    // the paster exists.
    CursorPaster paster{
        {workspace, injector, accessibility, reader, clipboard(), *clock, [this] { return secure; }, kOwnPid}};
};

} // namespace

TEST_F(CursorPasterTest, CopiedOnlyCases)
{
    struct Row {
        const char* what;
        std::optional<RunningApp> front;
        std::optional<RunningApp> target;
        bool running;
        bool forward;
        Reason reason;
    };
    // In the third row the editor is the target but is missing from the running list. In the last
    // it runs, xterm is in front, and the request to come forward has no effect.
    const Row rows[] = {
        {"we are in front, no target", ours, std::nullopt, true, true, Reason::noTarget},
        {"nothing in front, no target", std::nullopt, std::nullopt, true, true, Reason::noTarget},
        {"the target quit", ours, editor, false, true, Reason::targetGone},
        {"the target stays behind", other, editor, true, false, Reason::didNotComeForward},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // One paster serves all rows, and each paste leaves its words on the clipboard, so the
        // clipboard, the chord list and the touched flag are set afresh. Otherwise a row could
        // pass on what the one before it left.
        clipboard().setText(QStringLiteral("keep me"));
        workspace.fake.front = r.front;
        workspace.fake.running = r.running ? QList<RunningApp>{editor, ours, other} : QList<RunningApp>{ours, other};
        workspace.comesForward = r.forward;
        injector.typed.clear();
        paster.ourUITouched = true;
        auto [outcome, took] = pasteNow(r.target);
        EXPECT_EQ(outcome, Outcome::copiedOnly(r.reason));
        EXPECT_TRUE(injector.typed.isEmpty());
        EXPECT_EQ(clipboard().text(), "hello from the paster") << "the text stays on the clipboard";
        EXPECT_TRUE(paster.ourUITouched) << "kept by a paste that ends as copied only";
        // This row is the one that has to wait: the paster gives up only after the full activation
        // wait and the settling time.
        if (r.reason == Reason::didNotComeForward) {
            EXPECT_GE(took, CursorPaster::kActivationWaitMs + CursorPaster::kActivationSettleMs);
        }
    }
}

TEST_F(CursorPasterTest, ConfirmedPasteRestoresAtOnceWithoutActivating)
{
    // With no target given, the application in front is used, so the editor gets the chord without
    // being activated.
    auto [outcome, took] = pasteNow();
    EXPECT_EQ(outcome, Outcome::of(K::pasted));
    EXPECT_TRUE(workspace.fake.activated.isEmpty());
    EXPECT_EQ(accessibility.focus->value, "Dear Sam, hello from the paster");
    EXPECT_EQ(clipboard().text(), "keep me");
    // The longest expected path is the moment before the chord, one tick of the landing check and
    // the monitor's linger. The other 30 ms are slack for the 10 ms steps of the test loop.
    EXPECT_LE(took, CursorPaster::kBeforeKeystrokeMs + LandingCheck::kTickMs + LandingCheck::kMonitorLingerMs + 30);
}

TEST_F(CursorPasterTest, TheWordsOnTheClipboardAreAnnouncedOnceBeforeTheChord)
{
    // Copied only, the words are on the clipboard all the same.
    for (const bool inFront : {true, false}) {
        SCOPED_TRACE(inFront ? "pasted" : "copied only");
        workspace.fake.front = inFront ? std::optional(editor) : std::optional(ours);
        clipboard().setText(QStringLiteral("keep me"));
        injector.typed.clear();
        int calls = 0;
        std::optional<QString> onClipboard;
        // Empty until the callback runs, which tells "never called" apart from "called before any
        // chord", where it holds 0.
        std::optional<qsizetype> chordsBefore;
        std::optional<Outcome> out;
        auto task = launch([&]() -> QCoro::Task<void> {
            out = co_await paster.paste(QStringLiteral("hello from the paster"), std::nullopt, QStringLiteral("take"),
                                        {}, [&] {
                                            ++calls;
                                            onClipboard = clipboard().text();
                                            chordsBefore = injector.typed.size();
                                        });
        });
        for (int i = 0; i < 1000 && !out; ++i)
            step(10);
        step(3000);
        ASSERT_TRUE(out);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(onClipboard, QStringLiteral("hello from the paster"));
        EXPECT_EQ(chordsBefore, 0);
        // With our own application in front and no target there is no chord, yet the callback has
        // still run once with the words in place.
        EXPECT_EQ(injector.typed.size(), inFront ? 1 : 0);
    }
}

namespace {

// The fake field, read only after `ms` of virtual time (a slow application).
class SlowAccessibility final : public Accessibility {
public:
    SlowAccessibility(Accessibility& inner, Clock& clock, qint64 ms) : m_inner(inner), m_clock(clock), m_ms(ms) { }
    // The inner field is read, and its reading counted, only after the delay. A cancel during the
    // delay answers nothing and leaves the inner field unread.
    QCoro::Task<std::optional<Focus>> focused(Request request, CancelToken token) override
    {
        if (!co_await vq::sleepUnlessCancelled(m_ms, token, m_clock))
            co_return std::nullopt;
        std::optional<Focus> focus = co_await m_inner.focused(std::move(request), token);
        co_return focus;
    }

private:
    Accessibility& m_inner;
    Clock& m_clock;
    qint64 m_ms;
};

} // namespace

TEST_F(CursorPasterTest, ChordGoesItsMomentAfterTheWriteWhileTheFieldBeforeIsRead)
{
    // Reading the field before the chord takes part of the moment the chord waits after the
    // write, not time of its own: the chord still goes that moment after the write.
    for (const qint64 readMs : {qint64(0), qint64(60), qint64(CursorPaster::kBeforeKeystrokeMs + 40)}) {
        SCOPED_TRACE(readMs);
        clipboard().setText(QStringLiteral("keep me"));
        accessibility.focus = field(QStringLiteral("Dear Sam, "));
        // The counter runs on across the cases, so without this the check for one reading would
        // fail from the second case on.
        accessibility.readings = 0;
        SlowAccessibility slow(accessibility, *clock, readMs);
        // Each case needs a paster of its own, because the slow field is handed over when the
        // paster is built.
        CursorPaster timed{{workspace, injector, slow, reader, clipboard(), *clock, [] { return false; }, kOwnPid}};
        std::optional<qint64> typedAt;
        int readingsAtChord = 0;
        injector.onType = [&](auto) {
            typedAt = clock->monotonicMs();
            readingsAtChord = accessibility.readings;
            accessibility.focus->value = *accessibility.focus->value + clipboard().text();
        };
        std::optional<Outcome> out;
        const qint64 begin = clock->monotonicMs();
        auto task = launch([&]() -> QCoro::Task<void> {
            out = co_await timed.paste(QStringLiteral("hello from the paster"), std::nullopt, QStringLiteral("take"));
        });
        for (int i = 0; i < 300 && !out; ++i)
            step(10);
        ASSERT_TRUE(out);
        EXPECT_EQ(*out, Outcome::of(K::pasted));
        ASSERT_TRUE(typedAt);
        EXPECT_EQ(readingsAtChord, 1) << "the field before is read before the chord, once";
        EXPECT_GE(*typedAt - begin, std::max(CursorPaster::kBeforeKeystrokeMs, readMs));
        // The 10 ms allow for one step of the test loop, the finest time this test can tell apart.
        EXPECT_LE(*typedAt - begin, std::max(CursorPaster::kBeforeKeystrokeMs, readMs) + 10);
        // Lets the restore finish before `timed` and `slow` go out of scope at the end of the
        // case.
        step(3000);
    }
}

TEST_F(CursorPasterTest, ActivatesWhenAnotherIsInFrontOrOurPillWasTouched)
{
    workspace.fake.front = other;
    EXPECT_EQ(pasteNow(editor).first, Outcome::of(K::pasted));
    ASSERT_EQ(workspace.fake.activated.size(), 1);
    EXPECT_EQ(workspace.fake.activated[0], editor);

    paster.ourUITouched = true; // the editor is in front, but the click may have taken the focus
    EXPECT_EQ(pasteNow(editor).first, Outcome::of(K::pasted));
    // The count includes the first paste, so 2 means one more activation, although the editor was
    // already in front.
    EXPECT_EQ(workspace.fake.activated.size(), 2);
    // A paste that goes through clears the flag, unlike one that ends as copied only.
    EXPECT_FALSE(paster.ourUITouched);
}

TEST_F(CursorPasterTest, UnverifiedPasteRestoresAfterTwoAndAHalfSeconds)
{
    accessibility.focus->kind = Accessibility::Kind::other; // a field that cannot be read
    std::optional<Outcome> out;
    auto task = start(out);
    // Long enough for the chord and the whole landing window, so the outcome is known while the
    // restore is still to come.
    step(CursorPaster::kBeforeKeystrokeMs + LandingCheck::kWindowMs + 200);
    ASSERT_EQ(out, Outcome::of(K::pastedUnverified));
    EXPECT_EQ(clipboard().text(), "hello from the paster");
    // Subtracting the time already spent brings the total to 2470 ms from the start, just short of
    // the restore. The 60 ms that follow take it to 2530 ms, so the restore has to fall between
    // the two.
    step(2500 - (CursorPaster::kBeforeKeystrokeMs + LandingCheck::kWindowMs + 200) - 30);
    EXPECT_EQ(clipboard().text(), "hello from the paster");
    step(60);
    EXPECT_EQ(clipboard().text(), "keep me");
}

TEST_F(CursorPasterTest, ANewCopyDuringTheWaitIsLeftAlone)
{
    accessibility.focus->kind = Accessibility::Kind::other;
    std::optional<Outcome> out;
    auto task = start(out);
    // Past the outcome but before the restore at 2.5 s, so the new copy lands inside the wait. The
    // next step runs to 3.3 s, well beyond the time when the old contents would have come back.
    step(2300);
    ASSERT_EQ(out, Outcome::of(K::pastedUnverified));
    clipboard().setText(QStringLiteral("copied meanwhile"));
    step(1000);
    EXPECT_EQ(clipboard().text(), "copied meanwhile");
}

TEST_F(CursorPasterTest, KeptOnTheClipboardWhenMissedOrTheKeyboardIsHeld)
{
    // The chord is still sent, but the field's value does not grow, and that is what the landing
    // check takes as a miss.
    editorTakesPastes = false;
    EXPECT_EQ(pasteNow().first, Outcome::of(K::missed));
    // The reader did supply a snapshot, so the words staying here is the paster's choice and not
    // for want of something to restore.
    EXPECT_EQ(clipboard().text(), "hello from the paster");

    editorTakesPastes = true;
    secure = true;
    EXPECT_EQ(pasteNow().first, Outcome::of(K::pastedKeptOnClipboard));
    EXPECT_EQ(clipboard().text(), "hello from the paster");
}

TEST_F(CursorPasterTest, WithoutASnapshotNothingIsPutBack)
{
    reader.answerLater = true; // the owner never answers
    auto [outcome, took] = pasteNow();
    EXPECT_EQ(outcome, Outcome::of(K::pasted));
    // The paster waits out the limit for the snapshot and then pastes anyway. The paste itself is
    // confirmed as usual; there is just nothing to put back afterwards.
    EXPECT_GE(took, ClipboardSnapshot::kTakeLimitMs);
    EXPECT_EQ(clipboard().text(), "hello from the paster");
}

TEST_F(CursorPasterTest, PastesRunOneAfterAnother)
{
    accessibility.focus->kind = Accessibility::Kind::other; // the first waits 2.5 s to restore
    std::optional<Outcome> first, second;
    // Both are started before time moves, so the second has to queue behind the first.
    auto a = start(first, {}, QStringLiteral("first text"));
    auto b = start(second, {}, QStringLiteral("second text"));
    step(2400);
    // The first has answered but still holds the queue, because its restore is due at 2.5 s. An
    // outcome does not mean that the paster is free again.
    EXPECT_EQ(first, Outcome::of(K::pastedUnverified));
    EXPECT_FALSE(second);
    EXPECT_EQ(reader.reads, 1) << "the second survey waits for the first paste's end";
    // Brings the total to 5.4 s: the first restores at about 2.5 s, and the second then has time
    // for its own survey, chord and landing window.
    step(3000);
    EXPECT_EQ(reader.reads, 2);
    EXPECT_EQ(second, Outcome::of(K::pastedUnverified));
    EXPECT_EQ(injector.typed.size(), 2);
}

TEST_F(CursorPasterTest, TerminalsGetTheirChordAndNoLineBreak)
{
    const RunningApp vte = appWith({QStringLiteral("org.gnome.Terminal")}, 8, 44);
    // A target has to be among the running applications, or the paste would end as targetGone.
    workspace.fake.running.append(vte);
    // With no focused field there is nothing to check the landing against, so both pastes end
    // unverified and restore after the wait.
    accessibility.focus.reset();
    struct Row {
        RunningApp app;
        PasteKeystroke::Route route;
    };
    for (const auto& r :
         {Row{vte, PasteKeystroke::Route::controlShiftV}, Row{other, PasteKeystroke::Route::shiftInsert}}) {
        SCOPED_TRACE(r.app.identities.join(QLatin1Char(',')).toStdString());
        workspace.fake.front = r.app;
        injector.typed.clear();
        std::optional<Outcome> out;
        QString pasted;
        // Takes the place of the fixture's handler and keeps what the clipboard held at the chord,
        // since the restore has replaced it by the time of the checks. "ls -la\n" must arrive as
        // "ls -la", because a line break could run the command in the shell.
        injector.onType = [&](auto) { pasted = clipboard().text(); };
        auto task = launch([&]() -> QCoro::Task<void> {
            out = co_await paster.paste(QStringLiteral("ls -la\n"), r.app, QStringLiteral("take"));
        });
        step(5000);
        EXPECT_EQ(out, Outcome::of(K::pastedUnverified));
        ASSERT_EQ(injector.typed.size(), 1);
        EXPECT_EQ(injector.typed[0], PasteKeystroke::chordFor(r.route));
        EXPECT_EQ(pasted, "ls -la") << "the clipboard holds the text on either route";
        EXPECT_EQ(clipboard().text(), "keep me");
    }
}

TEST_F(CursorPasterTest, SeveralPiecesIntoATerminalAreOneLine)
{
    workspace.fake.front = other; // xterm
    accessibility.focus.reset();
    QString pasted;
    injector.onType = [&](auto) { pasted = clipboard().text(); };
    std::optional<Outcome> out;
    // Each piece ends in a line break. Both breaks go and one space joins the pieces, so a shell
    // does not run "git status" before the person presses Enter.
    const QStringList pieces = {QStringLiteral("git status\n"), QStringLiteral("rm -rf build\n")};
    auto task = launch(
        [&]() -> QCoro::Task<void> { out = co_await paster.paste(pieces, other, QStringLiteral("recent")); });
    step(2500);
    ASSERT_EQ(injector.typed.size(), 1);
    EXPECT_EQ(pasted, "git status rm -rf build");
}

TEST_F(CursorPasterTest, TheKeyboardHeldElsewhereIsAskedOfTheOwnersLinkOncePerPaste)
{
    // Shared with the lambda below, so the fake lives as long as the paster that asks it.
    auto held = std::make_shared<FakeSecureInput>();
    held->on = true;
    CursorPaster plain{
        {workspace, injector, accessibility, reader, clipboard(), *clock, [held] { return held->isOn(); }}};
    std::optional<Outcome> out;
    auto task = launch([&]() -> QCoro::Task<void> {
        out = co_await plain.paste(QStringLiteral("a password prompt has it"), editor, QStringLiteral("take"));
    });
    for (int i = 0; i < 300 && !out; ++i)
        step(10);
    EXPECT_EQ(out, Outcome::of(K::pastedKeptOnClipboard));
    // The fake counts its calls, so a second question within the same paste would fail here.
    EXPECT_EQ(held->asked, 1);
    step(3000);
    EXPECT_EQ(clipboard().text(), "a password prompt has it");
}

TEST_F(CursorPasterTest, TheOwnerGoingStopsEveryPasteAtItsNextWait)
{
    // Destroyed in the middle: the one under way and the one queued behind it both answer inside
    // the destructor, without a turn of the event loop (none comes as the application ends), and
    // neither touches the paster again (the sanitizers watch this).
    struct Row {
        const char* stage;
        qint64 after;
        bool snapshotAnswers;
    };
    // The offsets pick where the first paste is stopped. In the last row the reader never answers,
    // so after 50 ms the paste is still waiting for the snapshot.
    const Row rows[] = {
        {"before the keystroke", 50, true},
        {"checking the landing", CursorPaster::kBeforeKeystrokeMs + 50, true},
        {"copying the person's clipboard", 50, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stage);
        const qint64 after = row.after;
        reader.answerLater = !row.snapshotAnswers;
        auto owned = std::make_unique<CursorPaster>(CursorPaster::Links{
            workspace, injector, accessibility, reader, clipboard(), *clock, [] { return false; }, kOwnPid});
        std::optional<Outcome> first, second;
        auto a = launch([&]() -> QCoro::Task<void> {
            first = co_await owned->paste(QStringLiteral("first"), editor, QStringLiteral("take"));
        });
        auto b = launch([&]() -> QCoro::Task<void> {
            second = co_await owned->paste(QStringLiteral("second"), editor, QStringLiteral("take"));
        });
        step(after);
        owned.reset();
        // Checked straight after the reset with no step between, so both answers must have been
        // given inside the destructor.
        EXPECT_EQ(first, Outcome::copiedOnly(Reason::noTarget));
        EXPECT_EQ(second, Outcome::copiedOnly(Reason::noTarget));
        EXPECT_TRUE(a.isReady() && b.isReady());
        // Lets timers left over from the destroyed paster come due, so that any late use of it
        // happens within this row.
        step(3000);
    }
}

TEST_F(CursorPasterTest, ACallerThatStopsWaitingIsAnsweredAtOnceWhileThePasteGoesOn)
{
    accessibility.focus->kind = Accessibility::Kind::other; // unverified: the restore comes later
    CancelToken caller;
    std::optional<Outcome> out;
    auto task = launch([&]() -> QCoro::Task<void> {
        out = co_await paster.paste(QStringLiteral("hello from the paster"), std::nullopt, QStringLiteral("take"),
                                    caller);
    });
    // Still before the chord, so the later check of the chord shows that the paste went on without
    // its caller.
    step(20);
    caller.cancel();
    // No step follows the cancel, so the caller has to be answered within cancel() itself. The
    // answer tells nothing about the paste, which still sends its chord and restores.
    EXPECT_EQ(out, Outcome::copiedOnly(Reason::noTarget));
    step(CursorPaster::kBeforeKeystrokeMs + LandingCheck::kWindowMs + 3000);
    EXPECT_EQ(injector.typed.size(), 1) << "the paste stopped with its caller";
    EXPECT_EQ(clipboard().text(), "keep me") << "the clipboard was not put back";
}

TEST_F(CursorPasterTest, CloseWaitsForThePastesUnderWayAndRefusesNewOnes)
{
    accessibility.focus->kind = Accessibility::Kind::other; // would wait 2.5 s to restore
    std::optional<Outcome> out;
    auto task = start(out);
    // The paste has answered but its restore is pending, and that wait is what close() has to cut
    // short.
    step(CursorPaster::kBeforeKeystrokeMs + LandingCheck::kWindowMs + 200);
    ASSERT_EQ(out, Outcome::of(K::pastedUnverified));
    bool closed = false;
    auto closing = launch([&]() -> QCoro::Task<void> {
        co_await paster.close();
        closed = true;
    });
    step(20);
    EXPECT_TRUE(closed) << "the restore wait ends at once";
    // Ending the wait early skips the restore, so the words stay and "keep me" does not come back.
    EXPECT_EQ(clipboard().text(), "hello from the paster") << "nothing restored after the close";

    std::optional<Outcome> late;
    auto after = start(late);
    step(20);
    EXPECT_EQ(late, Outcome::copiedOnly(Reason::noTarget));
    // The one chord is from the first paste; the late one was turned away before it typed.
    EXPECT_EQ(injector.typed.size(), 1);
}
