// Pastes on the virtual display with the real workspace, injector, accessibility layer, keyboard
// test and clipboard, into real applications (mousepad, xterm, a Qt window with a read-only
// field), while xclip or another client owns the person's clipboard and primary selection. What
// landed is read back by pyatspi (an independent AT-SPI reader) or by the terminal's own output,
// the selections by xclip.
#include "X11Peers.h"

#include "delivery/CursorPaster.h"
#include "delivery/Delivery.h"
#include "history/HistoryStore.h"
#include "platform/Accessibility.h"
#include "platform/SecureInput.h"
#include "support/HistoryLinks.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

using namespace vq;
using namespace vq::test;
using PasteRoute::Outcome;
using K = PasteRoute::Outcome::Kind;

namespace {

// Arguments that ask the clipboard's owner which types it offers. The question fits an owner of
// text as well as one of an image, so an xclip call that brings nothing back stands for a
// clipboard without an owner.
const QStringList kTargets = {QStringLiteral("-o"), QStringLiteral("-t"), QStringLiteral("TARGETS")};

class PasteX11Test : public X11Test {
protected:
    // The paster comes last because it is built from the dereferenced pointers above it. A fatal
    // assertion on the way leaves it null, which TearDown has to allow for.
    void SetUp() override
    {
        X11Test::SetUp();
        ASSERT_TRUE(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")) << "the session-bus fixture did not start";
        ASSERT_NO_FATAL_FAILURE(setAccessibilityBus(true));
        workspace = makeWorkspace();
        injector = makeKeyInjector();
        accessibility = makeAccessibility();
        reader = makeClipboardReader();
        secure = makeSecureInput();
        // The secure input check holds its own share of the object through the capture, while the
        // other parts are handed over dereferenced and have to stay alive in the fixture for as
        // long as the paster does.
        paster = std::make_unique<CursorPaster>(CursorPaster::Links{
            *workspace, *injector, *accessibility, *reader, *QGuiApplication::clipboard(), Clock::shared(),
            [s = secure] { return s->isOn(); }, QCoreApplication::applicationPid()});
    }

    // The order matters: the paster closes first, while the applications and the accessibility
    // layer it works with still exist, then the processes go, then the accessibility layer, and
    // the display fixture last.
    void TearDown() override
    {
        if (paster) {
            bool closed = false;
            // The coroutine writes to a local of this block through a reference, so the wait below
            // has to see it finish before the block ends.
            auto closing = launch([&]() -> QCoro::Task<void> {
                co_await paster->close();
                closed = true;
            });
            EXPECT_TRUE(waitUntil([&] { return closed; }));
            paster.reset();
        }
        // kill() rather than a polite close: an editor with unsaved text gets no chance to ask
        // about it. Waiting afterwards keeps a QProcess from being destroyed with its program
        // still running.
        for (QProcess* p : {&editor, &other}) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
        accessibility.reset();
        X11Test::TearDown();
    }

    // Returns once the independent reader sees a text view with the focus, since keys sent earlier
    // would go elsewhere. It asserts, so callers wrap it in ASSERT_NO_FATAL_FAILURE; without that
    // a failed start would end only this helper and not the test.
    void startEditor()
    {
        editor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Without the server option the window could be handed to an instance already running, and
        // the process held here would not be the one that shows it and is killed later.
        editor.start(QStringLiteral("mousepad"), {QStringLiteral("--disable-server")});
        ASSERT_TRUE(editor.waitForStarted(5000));
        ASSERT_TRUE(waitUntil([&] { return pyatspiFocus().value("role").toString() == QStringLiteral("text"); }, 20000))
            << "mousepad's text view never had the focus";
    }

    // The person's clipboard, owned by xclip.
    static void own(const QByteArray& data, const QString& type = QStringLiteral("UTF8_STRING"))
    {
        // Setting is not enough: the bytes are read back under the same type until they match, so
        // that no paste starts before the new owner is in place.
        ASSERT_TRUE(xclip({QStringLiteral("-t"), type, QStringLiteral("-i")}, data));
        ASSERT_TRUE(waitUntil([&] { return xclip({QStringLiteral("-o"), QStringLiteral("-t"), type}) == data; }));
    }

    // Runs the coroutine to its end and gives the test a plain outcome. Without a target the paste
    // goes to whatever is in front.
    Outcome paste(const QString& text, std::optional<RunningApp> target = std::nullopt)
    {
        return finish(paster->paste(text, std::move(target), QStringLiteral("test")), 10000);
    }

    // Reads the field that has the focus, whichever window it is in. A match therefore also shows
    // that the focus is where the text landed.
    static QString editorText() { return pyatspiFocus().value("text").toString(); }

    // Members are destroyed in reverse order, so the paster, declared after the services it uses,
    // goes before them even if TearDown did not reset it.
    std::shared_ptr<Workspace> workspace;
    std::shared_ptr<KeyInjector> injector;
    std::shared_ptr<Accessibility> accessibility;
    std::shared_ptr<ClipboardReader> reader;
    std::shared_ptr<SecureInput> secure;
    std::unique_ptr<CursorPaster> paster;
    QProcess editor;
    QProcess other;
};

} // namespace

TEST_F(PasteX11Test, LandsInTheEditorAndTheClipboardComesBack)
{
    ASSERT_NO_FATAL_FAILURE(startEditor());
    ASSERT_NO_FATAL_FAILURE(own("keep me"));

    const QString text = QStringLiteral("Hello world from the paster.");
    const auto outcome = paste(text);
    EXPECT_EQ(outcome, Outcome::of(K::pasted)) << outcome.name().toStdString();
    // Read once, without polling: the outcome "pasted" promises that the text is already in the
    // field. The clipboard below is polled, because it may be restored after the outcome is told.
    EXPECT_EQ(editorText(), text);
    EXPECT_TRUE(waitUntil([] { return xclip({QStringLiteral("-o")}) == QByteArray("keep me"); }, 3000))
        << "the clipboard is the person's again";
}

TEST_F(PasteX11Test, AnImageOnTheClipboardComesBackByteForByte)
{
    ASSERT_NO_FATAL_FAILURE(startEditor());
    // 524288 uninitialized bytes, filled as 131072 words of four bytes, so the size has to stay a
    // multiple of four or the tail would be left unset. The fixed seed gives the same bytes on
    // every run.
    QByteArray png(512 * 1024, Qt::Uninitialized);
    QRandomGenerator rng(7);
    rng.fillRange(reinterpret_cast<quint32*>(png.data()), png.size() / 4);
    // Eight bytes replace eight, so the size stays the same and only the start looks like a PNG;
    // the rest is noise that no decoder would accept, which is enough for a byte comparison.
    png.replace(0, 8, QByteArray("\x89PNG\r\n\x1a\n", 8));
    ASSERT_NO_FATAL_FAILURE(own(png, QStringLiteral("image/png")));

    EXPECT_EQ(paste(QStringLiteral("A picture stays on the clipboard.")), Outcome::of(K::pasted));
    EXPECT_EQ(editorText(), QStringLiteral("A picture stays on the clipboard."));
    // Kept outside the predicate so that a failure can report the size of the last answer.
    std::optional<QByteArray> back;
    EXPECT_TRUE(waitUntil(
        [&] {
            back = xclip({QStringLiteral("-o"), QStringLiteral("-t"), QStringLiteral("image/png")});
            return back == png;
        },
        3000))
        << "sizes " << back.value_or(QByteArray()).size() << " and " << png.size();
}

TEST_F(PasteX11Test, AnEmptyClipboardIsEmptyAgainAfterThePaste)
{
    ASSERT_NO_FATAL_FAILURE(startEditor());
    // Setting a text first makes this application the owner, whoever was it before, so that
    // clear() has an ownership to give up.
    QGuiApplication::clipboard()->setText(QStringLiteral("x"));
    QGuiApplication::clipboard()->clear();
    ASSERT_TRUE(waitUntil([] { return !xclip(kTargets); }));

    EXPECT_EQ(paste(QStringLiteral("Nothing was copied before.")), Outcome::of(K::pasted));
    EXPECT_EQ(editorText(), QStringLiteral("Nothing was copied before."));
    EXPECT_TRUE(waitUntil([] { return !xclip(kTargets); }, 3000)) << "nobody owns the clipboard again";
}

TEST_F(PasteX11Test, ASilentOwnerCostsOneSecondAndTheMainThreadKeepsRunning)
{
    ASSERT_NO_FATAL_FAILURE(startEditor());
    // Another client owns the clipboard and never reads its requests.
    SilentClipboardOwner silent;
    ASSERT_TRUE(silent.isOwner());

    LoopTicks ticks;
    QElapsedTimer elapsed;
    elapsed.start();
    const QString text = QStringLiteral("The owner never answered.");
    EXPECT_EQ(paste(text), Outcome::of(K::pasted));
    // A lower bound only: the time covers the whole paste, and less than the deadline would mean
    // that the paster gave up on the owner early.
    EXPECT_GE(elapsed.elapsed(), ClipboardReader::kDeadlineMs);
    EXPECT_GT(ticks.count(), 10) << "the main thread kept running while the owner was silent";
    EXPECT_EQ(editorText(), text);
    EXPECT_EQ(xclip({QStringLiteral("-o")}), text.toUtf8()) << "nothing to put back: the text stays";
}

TEST_F(PasteX11Test, TheTargetBehindAnotherWindowIsBroughtBackFirst)
{
    ASSERT_NO_FATAL_FAILURE(startEditor());
    ASSERT_NO_FATAL_FAILURE(own("keep me"));
    // Taken while the editor is still in front; once the other window is up, the same call would
    // name that one.
    const auto target = workspace->frontApplication();
    ASSERT_TRUE(target);
    other.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    other.start(QStringLiteral(VQ_APPWINDOW_PATH), {QStringLiteral("--class"), QStringLiteral("Other")});
    ASSERT_TRUE(other.waitForStarted(5000));
    // The front application may be unknown for a moment while windows change, so an empty answer
    // counts as not yet.
    ASSERT_TRUE(waitUntil([&] {
        const auto front = workspace->frontApplication();
        return front && front->pid != target->pid;
    })) << "the other window never came to the front";

    const QString text = QStringLiteral("Back to the editor first.");
    EXPECT_EQ(paste(text, target), Outcome::of(K::pasted));
    const auto front = workspace->frontApplication();
    ASSERT_TRUE(front);
    EXPECT_EQ(front->pid, target->pid);
    EXPECT_EQ(editorText(), text);
}

TEST_F(PasteX11Test, TheTargetGoneLeavesTheTextOnTheClipboard)
{
    ASSERT_NO_FATAL_FAILURE(startEditor());
    const auto front = workspace->frontApplication();
    ASSERT_TRUE(front);
    editor.kill();
    editor.waitForFinished(5000);
    // The end of the process and the workspace's view of it are separate events; the paste has to
    // start after the second to meet a target that is gone.
    ASSERT_TRUE(waitUntil([&] { return !workspace->isRunning(*front); }));

    EXPECT_EQ(paste(QStringLiteral("nowhere to go"), front), Outcome::copiedOnly(PasteRoute::Reason::targetGone));
    EXPECT_EQ(xclip({QStringLiteral("-o")}), QByteArray("nowhere to go"));
}

TEST_F(PasteX11Test, AFieldThatDoesNotChangeIsAMissAndTheTextStays)
{
    other.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    other.start(QStringLiteral(VQ_FIELDS_WINDOW_PATH), {QStringLiteral("readonly")});
    ASSERT_TRUE(other.waitForStarted(5000));
    // Waits for the field's exact text and not just for some text field, so the comparison after
    // the paste starts from a known content.
    ASSERT_TRUE(
        waitUntil([&] { return pyatspiFocus().value("text").toString() == QStringLiteral("Read me only"); }, 20000))
        << "the read-only field never had the focus";
    ASSERT_NO_FATAL_FAILURE(own("keep me"));

    // Nothing is restored after a miss: "keep me" gives way to the dictated text, which the person
    // can then still paste by hand.
    EXPECT_EQ(paste(QStringLiteral("This cannot go in.")), Outcome::of(K::missed));
    EXPECT_EQ(pyatspiFocus().value("text").toString(), QStringLiteral("Read me only"));
    EXPECT_EQ(xclip({QStringLiteral("-o")}), QByteArray("This cannot go in."));
}

TEST_F(PasteX11Test, TwoPastesInARowLandInTheirOrder)
{
    ASSERT_NO_FATAL_FAILURE(startEditor());
    ASSERT_NO_FATAL_FAILURE(own("keep me"));
    // Both pastes are launched before either is waited for, so the paster itself has to keep them
    // apart. The leading space of the second shows the order: swapped, the field would read "
    // Second one.First one."
    std::optional<Outcome> first, second;
    auto a = launch([&]() -> QCoro::Task<void> {
        first = co_await paster->paste(QStringLiteral("First one."), std::nullopt, QStringLiteral("test"));
    });
    auto b = launch([&]() -> QCoro::Task<void> {
        second = co_await paster->paste(QStringLiteral(" Second one."), std::nullopt, QStringLiteral("test"));
    });
    ASSERT_TRUE(waitUntil([&] { return first && second; }, 15000));
    EXPECT_EQ(first, Outcome::of(K::pasted));
    EXPECT_EQ(second, Outcome::of(K::pasted));
    EXPECT_EQ(editorText(), QStringLiteral("First one. Second one."));
    // The person's text has to come back, not the first paste's, which the second could have
    // mistaken for the clipboard's earlier content.
    EXPECT_TRUE(waitUntil([] { return xclip({QStringLiteral("-o")}) == QByteArray("keep me"); }, 3000));
}

TEST_F(PasteX11Test, AHeldShiftDoesNotTurnThePasteIntoAnotherCommand)
{
    ASSERT_NO_FATAL_FAILURE(startEditor());
    ASSERT_NO_FATAL_FAILURE(own("keep me"));
    // The key stays down in the server until the keyup at the end. The checks between are EXPECT,
    // not ASSERT, so that a failure still reaches that release.
    ASSERT_EQ(xdotool({QStringLiteral("keydown"), QStringLiteral("shift")}), 0);
    const QString text = QStringLiteral("Shift was still down.");
    EXPECT_EQ(paste(text), Outcome::of(K::pasted));
    EXPECT_EQ(editorText(), text);
    xdotool({QStringLiteral("keyup"), QStringLiteral("shift")});
}

TEST_F(PasteX11Test, ATerminalGetsCtrlShiftVAndNoLineBreakRunsACommand)
{
    // An xterm passing for kitty, bound like it: Ctrl+Shift+V pastes the clipboard. Its
    // Shift+Insert would paste the primary selection, which the paste leaves alone here.
    XtermPeer terminal(
        {QStringLiteral("-xrm"),
         QStringLiteral("*VT100.translations: #override Ctrl Shift <Key>V: insert-selection(CLIPBOARD)")},
        QStringLiteral("kitty"));
    ASSERT_TRUE(terminal.isReady()) << "the terminal never came to the front";
    ASSERT_TRUE(xclipPrimary({QStringLiteral("-i")}, QByteArray("selected")));

    // A terminal cannot be read back: the paste is unverified, the clipboard restored later.
    EXPECT_EQ(paste(QStringLiteral("echo pasted\n")), Outcome::of(K::pastedUnverified));
    EXPECT_TRUE(waitUntil([&] { return terminal.typed() == QByteArray("echo pasted"); }, 3000))
        << terminal.typed().toStdString();

    std::optional<Outcome> outcome;
    // Typed after "echo pasted", the pieces " ls\n" and "pwd\n" have to give "echo pasted ls pwd":
    // the break between them becomes one space and the last one is dropped.
    const QStringList pieces = {QStringLiteral(" ls\n"), QStringLiteral("pwd\n")};
    const QString origin = QStringLiteral("recent");
    auto task = launch([&]() -> QCoro::Task<void> { outcome = co_await paster->paste(pieces, std::nullopt, origin); });
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }, 10000));
    EXPECT_TRUE(waitUntil([&] { return terminal.typed() == QByteArray("echo pasted ls pwd"); }, 3000))
        << terminal.typed().toStdString();
    // The predicate is never true, so this simply lets 300 ms pass, time for a late line break to
    // show up.
    waitUntil([] { return false; }, 300);
    EXPECT_EQ(terminal.typed(), QByteArray("echo pasted ls pwd")) << "no line break came after the text";
    EXPECT_EQ(xclipPrimary({QStringLiteral("-o")}), QByteArray("selected"));
}

TEST_F(PasteX11Test, AStockXtermGetsShiftInsertAndThePersonsSelectionsComeBack)
{
    // No translations of ours: a stock xterm pastes nothing with Ctrl+Shift+V, and its
    // Shift+Insert pastes the primary selection.
    XtermPeer terminal;
    ASSERT_TRUE(terminal.isReady()) << "xterm never came to the front";
    ASSERT_NO_FATAL_FAILURE(own("keep me"));
    // The two selections hold different texts, so putting one back in place of the other would be
    // noticed.
    ASSERT_TRUE(xclipPrimary({QStringLiteral("-i")}, QByteArray("selected before")));
    ASSERT_TRUE(waitUntil([] { return xclipPrimary({QStringLiteral("-o")}) == QByteArray("selected before"); }));

    EXPECT_EQ(paste(QStringLiteral("echo pasted\n")), Outcome::of(K::pastedUnverified));
    EXPECT_TRUE(waitUntil([&] { return terminal.typed() == QByteArray("echo pasted"); }, 3000))
        << terminal.typed().toStdString();
    EXPECT_TRUE(waitUntil(
        [] {
            // Both are checked in the same pass, so one restored selection cannot hide that the
            // other is still the paste's.
            return xclip({QStringLiteral("-o")}) == QByteArray("keep me") &&
                xclipPrimary({QStringLiteral("-o")}) == QByteArray("selected before");
        },
        4000))
        << "the clipboard and the primary selection are the person's again";
    // Checked again after the restore, which must not have typed anything more into the terminal.
    EXPECT_EQ(terminal.typed(), QByteArray("echo pasted")) << "no line break came after the text";
}

TEST_F(PasteX11Test, PasteAgainOfSeveralTakesGoesIntoAStockXtermAsOneLine)
{
    // Three delivered takes; paste again the two newest, as the bar's recent sheet or a
    // shortcut asks. A line feed between them would run the first as a command.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Declared after the directory and before the delivery that gets a pointer to it, so it is
    // destroyed between the two.
    HistoryStore history(dir.path(), test::historyLinks(), Clock::shared());
    history.activate(QStringLiteral("account-1"));
    const QByteArray wav(44 + 32'000, '\1');
    for (const char* text : {"echo one", "echo two", "echo three."})
        history.record(HistoryStore::Transcript(QString::fromUtf8(text)), wav, 1.0, std::nullopt, false);
    Delivery::Links links;
    links.history = &history;
    // Delivery reaches the real paster only through this link, so the pieces travel the same way
    // as in the terminal test above.
    links.pasteSeveral = [this](QStringList pieces, std::optional<RunningApp> target, QString origin,
                                CancelToken token) {
        return paster->paste(std::move(pieces), std::move(target), std::move(origin), std::move(token));
    };
    Delivery delivery(std::move(links));

    XtermPeer terminal;
    ASSERT_TRUE(terminal.isReady()) << "xterm never came to the front";
    // The two newest of three takes, pasted oldest first: "echo two" and "echo three." joined by a
    // space, with "echo one" left out.
    delivery.pasteRecent(2, 0);
    EXPECT_TRUE(waitUntil([&] { return terminal.typed() == QByteArray("echo two echo three."); }, 5000))
        << terminal.typed().toStdString();
    // The text can show in the terminal before the paster is done, so the last check waits until
    // it has settled and would then see a line break sent late.
    bool settled = false;
    auto settling = launch([&]() -> QCoro::Task<void> {
        co_await paster->settled();
        settled = true;
    });
    EXPECT_TRUE(waitUntil([&] { return settled; }, 5000));
    EXPECT_EQ(terminal.typed(), QByteArray("echo two echo three.")) << "one line, and no line break after it";
}
