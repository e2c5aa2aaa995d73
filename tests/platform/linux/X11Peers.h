#pragma once

// Helpers of the tests that run on the virtual display of the x11 fixture: the witness (an
// application in front that logs the keys it gets), xdotool and setxkbmap, and a reset that lets
// go of every key a test left down.

#include "core/Task.h"

#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace vq::x11 {
class XConnection;
}

namespace vq::test {

// Runs a program to its end; answers its exit code (-1 when it could not run or hung).
int run(const QString& program, const QStringList& arguments);
inline int xdotool(const QStringList& arguments) { return run(QStringLiteral("xdotool"), arguments); }
inline int setxkbmap(const QString& layout) { return run(QStringLiteral("setxkbmap"), {layout}); }

// Waits (really: the peers live in real time) until `done` answers true or `ms` passed, running
// the Qt event loop meanwhile. Answers the last answer of `done`.
bool waitUntil(const std::function<bool()>& done, int ms = 5000);

// Makes layout `group` of the keymap the active one, as a layout switcher does.
bool lockKeyboardGroup(int group);

// Whether some client holds a passive grab of a key or a button on the root window.
bool anyGrabOnRoot();

// Runs a task (in real time: it talks to real peers) to its end; its result, or a default one
// when it did not end within `ms`.
template <class T>
T finish(QCoro::Task<T> task, int ms = 5000)
{
    std::optional<T> result;
    auto run = launch([&]() -> QCoro::Task<void> { result = co_await std::move(task); });
    EXPECT_TRUE(waitUntil([&] { return result.has_value(); }, ms));
    return result.value_or(T{});
}

// Turns the accessibility bus on or off (org.a11y.Status.IsEnabled on the session bus), as the
// person would in the desktop's settings; a failed call fails the test.
void setAccessibilityBus(bool on);

// Runs xclip on the clipboard while this process keeps serving it (the event loop runs): its
// output, or nothing when it failed or hung.
std::optional<QByteArray> xclip(const QStringList& arguments, const QByteArray& input = {});

// The same on the primary selection (what the person last selected).
std::optional<QByteArray> xclipPrimary(const QStringList& arguments, const QByteArray& input = {});

// pyatspi's view of the focused element in the active window of another process than this
// one: {"role": ..., "text": ...} ("text" only when it has text; an empty object when nothing is
// focused). An independent reader in its own process.
QJsonObject pyatspiFocus();

// The same reader kept running: it follows the focused element, looking every 10 ms, for a test
// or benchmark that times when a text arrives. It walks the accessible tree again only once that
// element has lost the focus, so its own walks do not land in the times it reads.
class FocusWatch {
public:
    FocusWatch();
    ~FocusWatch();
    FocusWatch(const FocusWatch&) = delete;
    FocusWatch& operator=(const FocusWatch&) = delete;
    // The focused element as last reported ({"role", "text"}; empty before the first report).
    QJsonObject latest();

private:
    QProcess m_process;
    QByteArray m_partial;
    QJsonObject m_latest;
};

// Lets go of every key and extra button still down on the display (through XTest), so a test
// that failed half-way never leaves a key held for the next one.
void releaseEverything();

// Another client that owns the clipboard and never reads a request for it, for as long as it lives.
class SilentClipboardOwner {
public:
    SilentClipboardOwner();
    ~SilentClipboardOwner();
    // Whether it took the clipboard.
    bool isOwner() const { return m_owner; }

private:
    std::unique_ptr<x11::XConnection> m_connection;
    bool m_owner = false;
};

// Counts the ticks of a 50 ms timer on this thread while it lives: the main thread kept running
// when it counted on.
class LoopTicks {
public:
    LoopTicks();
    int count() const { return m_ticks; }

private:
    QTimer m_timer;
    int m_ticks = 0;
};

class Witness {
public:
    // Starts the witness and waits until it has the focus and the pointer.
    Witness();
    ~Witness();

    bool isReady() const { return m_ready; }
    // Every line the witness wrote so far ("press F5 71", "button-press 8"...).
    QStringList lines();
    // Waits until a line starting with `prefix` shows up; answers whether it did.
    bool waitFor(const QString& prefix, int ms = 5000);
    // Whether a line starting with `prefix` showed up so far.
    bool saw(const QString& prefix);
    // Types `key` (an xdotool key name) as a marker and waits for the witness to see it: every
    // key pressed before it has then reached the witness or never will.
    bool settle(const QString& key = QStringLiteral("Pause"));

private:
    void read();

    QProcess m_process;
    QStringList m_lines;
    QByteArray m_partial;
    bool m_ready = false;
};

// An xterm in front running a program that writes every byte it reads, as it arrives, to a file:
// what a paste typed into it, line breaks and all, with nothing run as a command. Stock unless
// `options` say more (-xrm translations); under another window class and instance name it passes
// for another terminal.
class XtermPeer {
public:
    explicit XtermPeer(const QStringList& options = {}, const QString& windowClass = QStringLiteral("XTerm"));
    ~XtermPeer();
    XtermPeer(const XtermPeer&) = delete;
    XtermPeer& operator=(const XtermPeer&) = delete;

    // Whether it started and came to the front.
    bool isReady() const { return m_ready; }
    // Every byte typed into it so far.
    QByteArray typed() const;

private:
    QTemporaryDir m_dir;
    QString m_out;
    QProcess m_process;
    bool m_ready = false;
};

// A test on the virtual display: fails at once without one, and lets go of every key and
// restores the US layout before and after.
class X11Test : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

} // namespace vq::test
