#pragma once

// The real binary on a desktop of the test's own, beside the x11 (and pulse) fixtures: a session
// bus of its own with the accessibility bus on, an unlocked keyring on it, the standalone fake
// service, a system tray, and the application itself. Every program the test starts afterwards
// (an editor, a reader) finds the same bus through the test's environment. Peers end, the
// application first, when the desktop goes.

#include "platform/linux/X11Peers.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace vq::test {

// The application's local log (the test's HOME is the application's), and a wait for a line of it.
QByteArray appLog();
bool appLogHas(const char* text, int ms = 15000);

// Writes a file of the test's desktop (an application entry, an icon), making its folder.
bool writeFile(const QString& path, const QByteArray& bytes);

// The output of a program run to its end (nothing when it could not run or hung). `errors`, when
// given, gets its error output when it hung or ended with a failure.
QString output(const QString& program, const QStringList& args,
               const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(), QString* errors = nullptr);

// pyatspi's view of the pill of the application with process `pid`, an independent reader in its
// own process: {"state": the surface's name, "phase": its description, "level": the meter's value
// (while it shows), "buttons": the names of the buttons that show}; with `press`, the button of
// that name is pressed through its accessible action and "pressed" names it. Empty when the pill
// shows nothing.
QJsonObject pyatspiPill(qint64 pid, const QString& press = {},
                        const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment());

// The visible windows of class `windowClass` with their widths, by id.
QMap<QString, int> visibleWindows(const QString& windowClass);
// Asks the window manager to close `window` (_NET_CLOSE_WINDOW), as its close button would;
// false when the display could not be reached.
bool closeWindow(const QString& window);

class AppDesktop {
public:
    AppDesktop();
    ~AppDesktop();
    AppDesktop(const AppDesktop&) = delete;
    AppDesktop& operator=(const AppDesktop&) = delete;

    // Each step fails the test on its own (call with ASSERT_NO_FATAL_FAILURE).
    // A session bus of this test's own (the accessibility bus starts on it on demand, and no
    // other service the machine has installed): nothing another test left on a shared bus, nor a
    // locked keyring started by activation, can take the keyring's name first. The test's
    // environment names it from now on.
    void startBus();
    // A keyring on that bus, unlocked with a password of its own.
    void startKeyring();
    // The standalone fake service (extra arguments: --transcript, --save...), logging its
    // requests to requestLog().
    void startService(const QStringList& arguments = {});
    // Ends the fake at once (SIGKILL: a service that dies mid-request), or ends it and starts a
    // new one on the same port, so the application finds it where the old one was.
    void killService();
    void restartService(const QStringList& arguments = {});
    // A signed-in session in the keyring, stored by the probe as a sign-in would.
    void storeSession(const QString& token, const QString& userId);
    // Turns the accessibility bus on or off, as the desktop's settings would.
    static void setAccessibility(bool on);
    // A system tray for the status item.
    void startTray();
    // The peers of a window test, in order: the bus, the keyring, the fake, the tray, and the
    // accessibility bus on.
    void startPeers();
    // Starts the application (this build's binary, or the one at `program`) and waits until its
    // launch refreshed the session it read from the keyring (the service answered for the
    // account, and the launch went on to the dictionary).
    void startApp(const QString& program = {});
    // Starts this build's binary as it is (signed out when the keyring holds no session) in
    // `environment` (this desktop's by default) and waits for its launch line.
    void startSignedOut(const QProcessEnvironment& environment = {});
    // Ends the application by SIGTERM (its quit path) and waits for it; false when it hung or did
    // not end cleanly with status 0 (under the sanitizers, a leak or fault report makes it non-zero).
    // A script error of its views in its log (a binding that read a model not there, at any
    // time from the launch to the quit) fails the test.
    bool quitApp();
    // Ends the application with SIGKILL (nothing of it runs) and waits for it.
    void killApp();

    // The environment of a program of this desktop: the test's own, pointed at the fake.
    QProcessEnvironment environment() const;
    // A folder for the peers' own files, outside the test's HOME.
    QString peerPath(const QString& name) const { return m_peers.filePath(name); }
    QString requestLog() const { return peerPath(QStringLiteral("requests.jsonl")); }
    // The requests the fake logged so far, one JSON object each.
    QList<QJsonObject> requests() const;
    bool serviceSaw(const QString& path) const;

    QProcess& app() { return m_app; }
    const QString& origin() const { return m_origin; }

private:
    QTemporaryDir m_peers;
    QTemporaryDir m_runtime;
    QProcess m_bus;
    QProcess m_keyring;
    QProcess m_service;
    QProcess m_tray;
    QProcess m_app;
    QString m_origin;
};

} // namespace vq::test
