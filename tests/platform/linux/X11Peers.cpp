/*
 * Runs outside programs and sends raw X requests so that tests can act on a real display and read
 * what other clients received. Waiting mostly goes through waitUntil, which polls a condition
 * while the Qt event loop runs, so this process can still serve its peers. Witness and FocusWatch
 * collect their child's output in a partial buffer and use complete lines only. The display is
 * shared between tests, so X11Test lets go of held input before and after a test and puts the us
 * layout back at the end.
 */
#include "X11Peers.h"

#include "platform/Workspace.h"
#include "platform/linux/XConnection.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QThread>

#include "platform/linux/XcbXkb.h"
#include <xcb/xtest.h>

namespace vq::test {

// Blocks without running the event loop, so it suits programs that need nothing from this process;
// xclipOn is the variant for those that do.
int run(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.start(program, arguments);
    // A program that could not start fails this wait as well, and so ends in -1 like one that hung
    // for ten seconds. The second wait collects the killed child.
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished(1000);
        return -1;
    }
    // The exit code means nothing after a crash, so a crash is folded into -1.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

void setAccessibilityBus(bool on)
{
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                                       QStringLiteral("org.freedesktop.DBus.Properties"),
                                                       QStringLiteral("Set"));
    // Properties.Set takes its value as a D-Bus variant. A bare bool would give the call another
    // signature, hence the QDBusVariant inside the QVariant.
    call << QStringLiteral("org.a11y.Status") << QStringLiteral("IsEnabled") << QVariant::fromValue(QDBusVariant(on));
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 5000);
    // A fatal assertion leaves only this function; the calling test is marked failed but goes on
    // running.
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
}

bool waitUntil(const std::function<bool()>& done, int ms)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is asked before the clock, so one that already holds returns at once without
    // processing events.
    while (!done()) {
        // One last look after the deadline catches a condition that became true during the final
        // round of events and sleep.
        if (timer.elapsed() > ms)
            return done();
        // Queued signals and replies from child processes are delivered here; without it many
        // conditions could not change. The short sleep keeps the polling from taking a whole core.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return true;
}

void releaseEverything()
{
    auto x = x11::XConnection::open();
    if (!x)
        return;
    xcb_connection_t* c = x->get();
    x11::Owned<xcb_query_keymap_reply_t> keys(xcb_query_keymap_reply(c, xcb_query_keymap(c), nullptr));
    // The reply is a bitmap with one bit per keycode, and X keycodes start at 8. Keycode 37, for
    // example, is bit 5 of byte 4 (37 / 8 = 4, 37 % 8 = 5). Only keys that are down get a release.
    if (keys)
        for (int keycode = 8; keycode < 256; ++keycode)
            if (keys->keys[keycode / 8] & (1 << (keycode % 8)))
                xcb_test_fake_input(c, XCB_KEY_RELEASE, quint8(keycode), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    // The core pointer mask has bits for buttons 1 to 5, which bounds the loop: button 3 is tested
    // with XCB_BUTTON_MASK_1 shifted left by 2.
    x11::Owned<xcb_query_pointer_reply_t> pointer(xcb_query_pointer_reply(c, xcb_query_pointer(c, x->root()), nullptr));
    if (pointer)
        for (int button = 1; button <= 5; ++button)
            if (pointer->mask & (XCB_BUTTON_MASK_1 << (button - 1)))
                xcb_test_fake_input(c, XCB_BUTTON_RELEASE, quint8(button), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    // The fake releases may still wait in the output buffer, so they are synced before x closes
    // the connection on leaving the function.
    x->sync();
}

bool anyGrabOnRoot()
{
    // The probe needs a connection of its own, since a client's grabs do not conflict with each
    // other. Closing it on return also drops the probe's grabs when they succeed.
    auto x = x11::XConnection::open();
    if (!x)
        return false;
    xcb_connection_t* c = x->get();
    // Grabbing every key (and every button) with any modifiers fails with BadAccess exactly when
    // another client's grab overlaps.
    x11::Owned<xcb_generic_error_t> keys(
        xcb_request_check(c,
                          xcb_grab_key_checked(c, 0, x->root(), XCB_MOD_MASK_ANY, XCB_GRAB_ANY, XCB_GRAB_MODE_ASYNC,
                                               XCB_GRAB_MODE_ASYNC)));
    x11::Owned<xcb_generic_error_t> buttons(xcb_request_check(
        c,
        xcb_grab_button_checked(c, 0, x->root(), XCB_EVENT_MASK_BUTTON_PRESS, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC,
                                XCB_NONE, XCB_NONE, XCB_BUTTON_INDEX_ANY, XCB_MOD_MASK_ANY)));
    return keys || buttons;
}

SilentClipboardOwner::SilentClipboardOwner() : m_connection(x11::XConnection::open())
{
    if (!m_connection)
        return;
    xcb_connection_t* c = m_connection->get();
    const xcb_window_t window = xcb_generate_id(c);
    // A selection must be owned by a window, but this one is not mapped and takes no part in the
    // display. It lives as long as the connection does, and the ownership ends with it.
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, m_connection->root(), 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    auto atom = x11::awaitReply<xcb_intern_atom_reply_t>(c, xcb_intern_atom(c, 0, 9, "CLIPBOARD").sequence,
                                                         QDeadlineTimer(2000));
    // On a failed lookup m_owner stays false, as it does when the display could not be opened.
    if (!atom)
        return;
    xcb_set_selection_owner(c, window, atom->atom, XCB_CURRENT_TIME);
    m_connection->sync();
    m_owner = true;
}

// Defined here and not in the header, because the unique_ptr can only delete XConnection where
// that type is complete.
SilentClipboardOwner::~SilentClipboardOwner() = default;

LoopTicks::LoopTicks()
{
    // Timeouts missed while the thread is blocked are not made up later. A loop free for 500 ms
    // counts about 10, a blocked one stays where it was.
    QObject::connect(&m_timer, &QTimer::timeout, [this] { ++m_ticks; });
    m_timer.start(50);
}

bool lockKeyboardGroup(int group)
{
    auto x = x11::XConnection::open();
    if (!x)
        return false;
    xcb_connection_t* c = x->get();
    // XKB requests are refused until the client has negotiated the extension, so this comes first
    // on the new connection.
    x11::Owned<xcb_xkb_use_extension_reply_t> use(
        xcb_xkb_use_extension_reply(c, xcb_xkb_use_extension(c, 1, 0), nullptr));
    if (!use || !use->supported)
        return false;
    // The modifier masks and the latches are zero, so the lock changes the group alone. Groups
    // count from 0: passing 1 selects the second layout.
    xcb_xkb_latch_lock_state(c, XCB_XKB_ID_USE_CORE_KBD, 0, 0, 1, quint8(group), 0, 0, 0);
    x->sync();
    return true;
}

Witness::Witness()
{
    m_process.setProgram(QStringLiteral(VQ_WITNESS_PATH));
    // Errors go to the test's own output, so standard output carries nothing but the lines that
    // read() parses.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start();
    m_ready = waitFor(QStringLiteral("ready"), 10000);
}

Witness::~Witness()
{
    m_process.kill();
    // Waiting for the end keeps the witness from still running when the next peer or test starts.
    m_process.waitForFinished(2000);
}

void Witness::read()
{
    // A zero timeout takes in what has already arrived without blocking, so new lines show up even
    // when the event loop has not run.
    m_process.waitForReadyRead(0);
    m_partial += m_process.readAllStandardOutput();
    qsizetype end;
    // An unfinished line stays in m_partial: from "press F5 71\nrel" one line is stored and "rel"
    // waits for its rest. Decoding whole lines also keeps a multi-byte character from being cut in
    // two.
    while ((end = m_partial.indexOf('\n')) >= 0) {
        m_lines << QString::fromUtf8(m_partial.left(end));
        m_partial.remove(0, end + 1);
    }
}

QStringList Witness::lines()
{
    read();
    return m_lines;
}

// The whole history is searched and the match is by prefix, so "press F1" is also satisfied by
// "press F10".
bool Witness::saw(const QString& prefix)
{
    read();
    for (const QString& line : m_lines)
        if (line.startsWith(prefix))
            return true;
    return false;
}

bool Witness::waitFor(const QString& prefix, int ms)
{
    return waitUntil([&] { return saw(prefix); }, ms);
}

// The key must not be grabbed by anyone, or the marker cannot reach the witness and the wait ends
// in false. A failing xdotool shows up the same way.
bool Witness::settle(const QString& key)
{
    // The count is taken before typing, so the marker of an earlier settle is not mistaken for
    // this one. With 6 lines so far, the search begins at index 6.
    const qsizetype before = lines().size();
    xdotool({QStringLiteral("key"), key});
    return waitUntil(
        [&] {
            const QStringList all = lines();
            for (qsizetype i = before; i < all.size(); ++i)
                if (all[i].startsWith(QStringLiteral("release ") + key))
                    return true;
            return false;
        },
        5000);
}

void X11Test::SetUp()
{
    ASSERT_TRUE(qEnvironmentVariableIsSet("DISPLAY")) << "the x11 fixture did not start";
    releaseEverything();
}

void X11Test::TearDown()
{
    // Runs after a failed assertion too, so a test that stopped between keydown and keyup does not
    // pass its held key on.
    releaseEverything();
    setxkbmap(QStringLiteral("us"));
}

namespace {

// Prints the focused element of the active window of another process than the caller (argv 1)
// as a JSON line; with "follow" (argv 2), prints it again at every change, looking every 10 ms.
const char* const kPyatspiFocus = R"PY(
import json, sys, time, pyatspi
own = int(sys.argv[1])
follow = len(sys.argv) > 2 and sys.argv[2] == "follow"
def focused(a, budget):
    budget[0] -= 1
    if budget[0] < 0 or a is None:
        return None
    if a.getState().contains(pyatspi.STATE_FOCUSED):
        return a
    for child in a:
        found = focused(child, budget)
        if found is not None:
            return found
    return None
def find():
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.get_process_id() == own:
            continue
        for window in app:
            if window is None or not window.getState().contains(pyatspi.STATE_ACTIVE):
                continue
            element = focused(window, [4000])
            if element is not None:
                return element
    return None
def describe(element):
    if element is None:
        return {}
    out = {"role": element.getRoleName()}
    try:
        text = element.queryText()
        out["text"] = text.getText(0, text.characterCount)
    except NotImplementedError:
        pass
    return out
if not follow:
    print(json.dumps(describe(find())))
    sys.exit(0)
element, found_at, last = None, 0.0, None
while True:
    now = time.monotonic()
    try:
        # A walk of the tree holds the other application's main loop for up to a quarter of a
        # second: walk again only once the element followed has lost the focus.
        if element is None or (now - found_at > 0.5 and not element.getState().contains(pyatspi.STATE_FOCUSED)):
            element = find()
        if now - found_at > 0.5:
            found_at = now
        line = json.dumps(describe(element))
    except Exception:
        element = None
        continue
    if line != last:
        print(line, flush=True)
        last = line
    time.sleep(0.01)
)PY";

} // namespace

namespace {

std::optional<QByteArray> xclipOn(const QString& selection, const QStringList& arguments, const QByteArray& input)
{
    QProcess p;
    p.start(QStringLiteral("xclip"), QStringList{QStringLiteral("-selection"), selection} + arguments);
    if (!p.waitForStarted(5000))
        return std::nullopt;
    // Null and empty differ here: the default argument is null and leaves standard input alone,
    // while an empty but non-null array still closes it, so that xclip reads an end of input.
    if (!input.isNull()) {
        p.write(input);
        p.closeWriteChannel();
    }
    // xclip may be asking this very process for the selection, and a blocking wait would leave
    // that request unanswered until the timeout.
    if (!waitUntil([&] { return p.state() == QProcess::NotRunning; }, 10000)) {
        p.kill();
        p.waitForFinished(1000);
        return std::nullopt;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    return p.readAllStandardOutput();
}

} // namespace

std::optional<QByteArray> xclip(const QStringList& arguments, const QByteArray& input)
{
    return xclipOn(QStringLiteral("clipboard"), arguments, input);
}

std::optional<QByteArray> xclipPrimary(const QStringList& arguments, const QByteArray& input)
{
    return xclipOn(QStringLiteral("primary"), arguments, input);
}

XtermPeer::XtermPeer(const QStringList& options, const QString& windowClass)
    : m_out(m_dir.filePath(QStringLiteral("typed")))
{
    if (!m_dir.isValid())
        return;
    // The default class needs no arguments. Any other gives a lower-case instance name and the
    // class as written, so "Kitty" becomes -name kitty -class Kitty.
    const QStringList identity = windowClass == QStringLiteral("XTerm")
        ? QStringList()
        : QStringList{QStringLiteral("-name"), windowClass.toLower(), QStringLiteral("-class"), windowClass};
    // Raw input without echo: every byte goes to the file as it comes, and a line feed is a byte
    // like any other rather than the end of a command.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Everything after -e belongs to the command, so identity and options must precede it. The
    // argument after the script becomes $0 in the shell, which lets the path through without
    // quoting it into the script.
    m_process.start(QStringLiteral("xterm"),
                    identity + options +
                        QStringList{QStringLiteral("-e"), QStringLiteral("sh"), QStringLiteral("-c"),
                                    QStringLiteral("stty -icanon -echo min 1; exec cat > \"$0\""), m_out});
    if (!m_process.waitForStarted(5000))
        return;
    const auto workspace = makeWorkspace();
    // The shell creates the file only after stty has run, so its existence shows that raw input is
    // already set. The window must also be in front, or typed keys would go elsewhere.
    m_ready = waitUntil(
        [&] {
            const auto front = workspace->frontApplication();
            return front && front->identities.contains(windowClass) && QFile::exists(m_out);
        },
        10000);
}

XtermPeer::~XtermPeer()
{
    m_process.kill();
    // The child must be gone before m_dir removes the directory it writes into.
    m_process.waitForFinished(5000);
}

QByteArray XtermPeer::typed() const
{
    QFile f(m_out);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Passing this process's id makes the script skip the test's own windows. The constructor does not
// wait for the first report, so latest() may answer an empty object at first.
FocusWatch::FocusWatch()
{
    m_process.start(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral("-c"), QString::fromUtf8(kPyatspiFocus),
                     QString::number(QCoreApplication::applicationPid()), QStringLiteral("follow")});
}

FocusWatch::~FocusWatch()
{
    m_process.kill();
    m_process.waitForFinished(5000);
}

QJsonObject FocusWatch::latest()
{
    m_partial += m_process.readAllStandardOutput();
    // Only the newest complete line matters. From "A\nB\nC" the lines A and B are complete, B is
    // parsed, and C stays until its line feed arrives; with no new line the previous answer
    // stands.
    const qsizetype end = m_partial.lastIndexOf('\n');
    if (end >= 0) {
        const QList<QByteArray> lines = m_partial.left(end).split('\n');
        m_latest = QJsonDocument::fromJson(lines.last()).object();
        m_partial = m_partial.mid(end + 1);
    }
    return m_latest;
}

QJsonObject pyatspiFocus()
{
    QProcess p;
    p.start(
        QStringLiteral("/usr/bin/python3"),
        {QStringLiteral("-c"), QString::fromUtf8(kPyatspiFocus), QString::number(QCoreApplication::applicationPid())});
    // The event loop runs meanwhile: this process may be serving the clipboard to another.
    if (!waitUntil([&] { return p.state() == QProcess::NotRunning; }, 20000)) {
        p.kill();
        p.waitForFinished();
        ADD_FAILURE() << "pyatspi did not answer";
        return {};
    }
    // Output that is not valid JSON, or none at all, turns into an empty object, the same answer
    // as when nothing is focused.
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

} // namespace vq::test
