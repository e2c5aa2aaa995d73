// The workspace on a real display with a window manager: other applications' windows (the
// appwindow client) are put in front through the window manager, and the workspace must name
// them, follow the switch, read their titles and bring them back.
#include "platform/Workspace.h"

#include "X11Peers.h"
#include "audio/DictationMeta.h"
#include "core/Files.h"
#include "platform/linux/XConnection.h"
#include "service/HeaderValue.h"

#include <QDir>
#include <QProcess>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cstring>

namespace vq {
namespace {

using test::waitUntil;

// Another application: one window with the identity it is given.
class AppWindow {
public:
    // Waits for the client's first line, which carries its window id. If none comes in time, or it
    // does not begin with "ready ", window stays 0.
    explicit AppWindow(const QStringList& arguments)
    {
        m_process.setProgram(QStringLiteral(VQ_APPWINDOW_PATH));
        m_process.setArguments(arguments);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
        waitUntil([&] {
            m_process.waitForReadyRead(50);
            m_output += m_process.readAllStandardOutput();
            return m_output.contains('\n');
        });
        // The first 6 characters are the word and its space: "ready 4194305" gives 4194305, read
        // as a decimal number.
        if (m_output.startsWith("ready "))
            window = m_output.mid(6).trimmed().toUInt();
    }
    ~AppWindow() { stop(); }

    // The line feed ends the command, so a title passed here must not contain one.
    void setTitle(const QByteArray& title) { m_process.write("title " + title + "\n"); }
    bool bringForward() const
    {
        // With --sync xdotool returns only after the window has become active, though the
        // workspace may learn of it later; hence frontWhen.
        return test::xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(window)}) ==
            0;
    }
    qint64 pid() const { return m_process.processId(); }
    // Called by tests that need the application gone and again by the destructor; the second call
    // finds no process and does nothing. Waiting here means the process has ended when a test goes
    // on to ask about it.
    void stop()
    {
        m_process.kill();
        m_process.waitForFinished(2000);
    }

    quint32 window = 0;

private:
    QProcess m_process;
    QByteArray m_output;
};

// Asks the window manager to show `window` full screen, as a pager or the window's own F11 does.
bool askFullScreen(quint32 window)
{
    const std::unique_ptr<x11::XConnection> conn = x11::XConnection::open();
    if (!conn)
        return false;
    xcb_connection_t* c = conn->get();
    // The atom's name is sent by length without its terminating zero. A failed lookup answers
    // XCB_ATOM_NONE.
    const auto atom = [c](const char* name) {
        const auto cookie = xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name);
        x11::Owned<xcb_intern_atom_reply_t> reply{xcb_intern_atom_reply(c, cookie, nullptr)};
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    };
    // Zeroed first, so the fields not set below, such as the second property in data32[2], read as
    // absent.
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom("_NET_WM_STATE");
    event.data.data32[0] = 1; // add
    event.data.data32[1] = atom("_NET_WM_STATE_FULLSCREEN");
    event.data.data32[3] = 2; // on the person's behalf
    // The request goes to the root window under the substructure masks, because that is where a
    // window manager listens for it. Naming the window in the event tells it which one is meant.
    xcb_send_event(c, 0, conn->root(), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
    conn->sync();
    // True means that the request went out, not that the window manager has acted on it, so the
    // caller still has to wait for the effect.
    return !conn->broken();
}

class X11WorkspaceTest : public test::X11Test {
protected:
    void SetUp() override
    {
        X11Test::SetUp();
        // An installed entry that names Slack's window class.
        const QString folder = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/applications");
        ASSERT_TRUE(QDir().mkpath(folder));
        // Written before the workspace is made, so that the entry exists by the time the workspace
        // can first look for it.
        ASSERT_TRUE(Files::writeAtomically(folder + QStringLiteral("/slack.desktop"),
                                           "[Desktop Entry]\nType=Application\nName=Slack Desktop\n"
                                           "StartupWMClass=Slack\nExec=true\n")
                        .ok());
        workspace = makeWorkspace();
    }

    // Polls, since the switch reaches the workspace some time after xdotool returns. On a timeout
    // the result is the last reading, which may be empty or another window's.
    std::optional<RunningApp> frontWhen(quint32 window)
    {
        std::optional<RunningApp> front;
        waitUntil([&] {
            front = workspace->frontApplication();
            return front && front->window == window;
        });
        return front;
    }

    std::shared_ptr<Workspace> workspace;
};

TEST_F(X11WorkspaceTest, NamesTheApplicationInFrontAndFollowsTheSwitch)
{
    AppWindow slack({QStringLiteral("--class"), QStringLiteral("Slack"), QStringLiteral("--instance"),
                     QStringLiteral("slack"), QStringLiteral("--title"), QStringLiteral("general")});
    ASSERT_NE(slack.window, 0u);
    ASSERT_TRUE(slack.bringForward());
    const std::optional<RunningApp> first = frontWhen(slack.window);
    ASSERT_TRUE(first);
    // The id is the entry's file name without .desktop, in lower case, and not the window class
    // "Slack"; the name comes from the Name line of the same entry.
    EXPECT_EQ(first->id, QStringLiteral("slack")) << "the desktop entry that names its class";
    EXPECT_EQ(first->name, QStringLiteral("Slack Desktop"));
    EXPECT_EQ(first->pid, slack.pid());
    EXPECT_GT(first->startTime, 0u);
    EXPECT_TRUE(first->identities.contains(QStringLiteral("Slack")));
    EXPECT_EQ(workspace->windowTitle(*first), QStringLiteral("general"));

    // The spy is set up before the second window starts, so the change that window causes cannot
    // be missed.
    QSignalSpy switched(workspace.get(), &Workspace::frontApplicationChanged);
    AppWindow notes({QStringLiteral("--class"), QStringLiteral("Notes-app"), QStringLiteral("--instance"),
                     QStringLiteral("notes"), QStringLiteral("--gtk-id"), QStringLiteral("org.example.Notes"),
                     QStringLiteral("--title"), QStringLiteral("Shopping list")});
    ASSERT_TRUE(notes.bringForward());
    EXPECT_TRUE(waitUntil([&] { return switched.count() > 0; })) << "a change of the active window is told";
    // The signal tells that something changed, and this reading tells to which window.
    const std::optional<RunningApp> second = frontWhen(notes.window);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->id, QStringLiteral("org.example.Notes")) << "the GTK application id, no entry installed";
    EXPECT_EQ(second->name, QStringLiteral("Notes-app"));

    // The three bytes are the UTF-8 form of U+2013, so the title must be decoded as UTF-8 to
    // match. The RunningApp in hand is the one from before the change, which shows that titles are
    // read afresh and not kept in it.
    notes.setTitle("Shopping list \xE2\x80\x93 edited");
    EXPECT_TRUE(
        waitUntil([&] { return workspace->windowTitle(*second) == QStringLiteral("Shopping list \u2013 edited"); }));

    // Bringing the first one back, as a paste into it would.
    EXPECT_TRUE(workspace->activate(*first));
    EXPECT_TRUE(frontWhen(slack.window));
}

TEST_F(X11WorkspaceTest, KnowsWhetherTheSameProcessStillRuns)
{
    AppWindow app({QStringLiteral("--class"), QStringLiteral("Gone")});
    ASSERT_TRUE(app.bringForward());
    const std::optional<RunningApp> front = frontWhen(app.window);
    ASSERT_TRUE(front);
    EXPECT_TRUE(workspace->isRunning(*front));

    // The pid is left as it is and only the start time moves by one, so the answer can turn to
    // false through the start time alone.
    RunningApp reused = *front;
    reused.startTime += 1; // another process under the same pid
    EXPECT_FALSE(workspace->isRunning(reused));

    // The process has ended when stop() returns, which is why the next checks need no polling.
    app.stop();
    EXPECT_FALSE(workspace->isRunning(*front));
    EXPECT_FALSE(workspace->activate(*front)) << "its window is gone";
}

TEST_F(X11WorkspaceTest, OutsideTextReachesTheHeadersCleaned)
{
    // The class holds a line break followed by what would read as a header of its own. The title
    // literal is split after \x01 because a hex escape takes in as many hex digits as follow, and
    // the c of "controls" is one.
    AppWindow app({QStringLiteral("--class"), QStringLiteral("Evil\r\nX-Injected: 1"), QStringLiteral("--title"),
                   QStringLiteral("title\twith\x01"
                                  "controls")});
    ASSERT_TRUE(app.bringForward());
    const std::optional<RunningApp> front = frontWhen(app.window);
    ASSERT_TRUE(front);
    EXPECT_EQ(DictationMeta::plausibleAppId(front->id), std::nullopt) << "no header from such a class";
    const std::optional<QString> title = workspace->windowTitle(*front);
    ASSERT_TRUE(title);
    // The tab and the control character are dropped and not replaced by spaces, so the words run
    // together.
    EXPECT_EQ(headerValue(*title), QByteArray("titlewithcontrols"));

    ServiceRequest request;
    // The same class is taken along the whole way into a request, where the refused id must leave
    // the header empty.
    DictationMeta::read(*workspace, front, true, {}).apply(request);
    EXPECT_TRUE(request.header("X-App-Id").isEmpty());
}

TEST_F(X11WorkspaceTest, KnowsInstalledEntries)
{
    // The argument is the file name of the entry written in SetUp, without its suffix; no window
    // of that application has to be open.
    EXPECT_TRUE(workspace->isInstalled(QStringLiteral("slack")));
    EXPECT_FALSE(workspace->isInstalled(QStringLiteral("com.example.NotInstalled")));
}

TEST_F(X11WorkspaceTest, SeesTheActiveWindowGoFullScreenInPlace)
{
    AppWindow player(
        {QStringLiteral("--class"), QStringLiteral("Player"), QStringLiteral("--title"), QStringLiteral("film")});
    QSignalSpy front(workspace.get(), &Workspace::frontApplicationChanged);
    ASSERT_TRUE(player.bringForward());
    ASSERT_TRUE(frontWhen(player.window));
    // The watch follows the active window on its own thread: once it has told of the activation,
    // it watches the player's own properties, though the player's id may be a closed window's.
    ASSERT_TRUE(waitUntil([&] { return front.count() > 0; }));
    // The window must match by id, pid and state in one listing. A listing that could not be had
    // counts as not shown, so waitUntil simply tries again.
    const auto shown = [&](bool fullScreen) {
        const std::optional<QList<ScreenWindow>> windows = workspace->windowsOnScreen();
        if (!windows)
            return false;
        return std::any_of(windows->begin(), windows->end(), [&](const ScreenWindow& w) {
            return w.window == player.window && w.pid == player.pid() && w.ordinary && w.fullScreenState == fullScreen;
        });
    };
    // Seeing the windowed state first makes the later full-screen reading a real change and not a
    // state the window started in.
    ASSERT_TRUE(waitUntil([&] { return shown(false); })) << "the window is listed, windowed";

    // The window manager changes the state of the window in front: no other window comes forward,
    // so only the watch on that window's own properties sees it.
    QSignalSpy state(workspace.get(), &Workspace::frontWindowStateChanged);
    ASSERT_TRUE(askFullScreen(player.window));
    // The front window must be the same as before; otherwise a change of application could account
    // for the signal awaited below.
    EXPECT_EQ(workspace->frontApplication()->window, player.window);
    EXPECT_TRUE(waitUntil([&] { return shown(true); }));
    EXPECT_TRUE(waitUntil([&] { return state.count() > 0; }, 2000)) << "the state change was not told";
    const std::optional<QList<ScreenWindow>> windows = workspace->windowsOnScreen();
    ASSERT_TRUE(windows);
    // Looked up again in a fresh listing, because the earlier ones were local to the polling and
    // only answered yes or no.
    const auto it = std::find_if(windows->begin(), windows->end(),
                                 [&](const ScreenWindow& w) { return w.window == player.window; });
    ASSERT_NE(it, windows->end());
    EXPECT_EQ(it->bounds.topLeft(), QPoint(0, 0)) << "the window manager put it over the whole screen";
}

} // namespace
} // namespace vq
