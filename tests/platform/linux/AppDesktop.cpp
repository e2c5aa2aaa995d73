/*
 * Runs the real application on a desktop built for the test: a private session bus, an unlocked
 * keyring, a fake service, a tray and the accessibility bus, each a child process. The bus comes
 * first, because its address goes into this process's environment, which the later children
 * inherit. The fake service's origin reaches the application through the environment too. Tests
 * then watch from outside, through the application's log, the service's request log, the X windows
 * and the accessibility tree. Waiting is done by polling these with a time limit, and quitting
 * also checks the log for script errors.
 */
#include "AppDesktop.h"

#include "core/LocalLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vq::test {

namespace {

// The lines of the application's log that are script errors of its views: a binding that read a
// property of a model not there (the QML engine's TypeError or ReferenceError).
QStringList scriptErrors(const QByteArray& log)
{
    QStringList out;
    for (const QByteArray& line : log.split('\n'))
        if (line.contains("TypeError:") || line.contains("ReferenceError:"))
            out.append(QString::fromUtf8(line));
    return out;
}

} // namespace

// Reads the whole file anew at each call. A log that cannot be opened, such as one not yet
// created, reads as empty, so callers can poll from before the application's first line.
QByteArray appLog()
{
    QFile f(LocalLog::fileURL().toLocalFile());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool appLogHas(const char* text, int ms)
{
    return waitUntil([text] { return appLog().contains(text); }, ms);
}

// Makes the missing parent folders and replaces what the file held. A write that takes fewer bytes
// than given counts as a failure.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Returns what the program wrote to standard output, even when it ended with an error code; after
// a timeout the result is empty and the program is killed. The errors argument may be null, and it
// is left untouched when the program ends normally with code 0, so callers start with an empty
// string.
QString output(const QString& program, const QStringList& args, const QProcessEnvironment& env, QString* errors)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    // The event loop runs meanwhile: the test may be serving the clipboard to the application.
    if (!waitUntil([&] { return p.state() == QProcess::NotRunning; }, 15000)) {
        p.kill();
        p.waitForFinished(1000);
        if (errors)
            *errors = QStringLiteral("no answer in 15 s; ") + QString::fromLocal8Bit(p.readAllStandardError());
        return {};
    }
    if (errors && (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0))
        *errors = QString::fromLocal8Bit(p.readAllStandardError());
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

namespace {

// Takes the process id and a button's name, and prints one JSON object. Windows are ordered by how
// deep their pill element lies: one at depth 3 comes before one at depth 9, and a window without a
// pill gets 1 << 30 and comes last. With an empty name the first window with a pill gives state,
// phase, buttons and level. With a name the search goes on through the other windows until a
// button matches; if none does, the reading is printed instead of "pressed". At most 3000 elements
// are walked in each window.
const char* const kPyatspiPill = R"PY(
import json, sys, pyatspi
pid, press = int(sys.argv[1]), sys.argv[2]
phases = {"idle", "recording", "processing", "retrying", "coaching", "coachClear", "tip", "translated",
          "proTip", "celebrating"}
# An element that went away while it was read (the pill lays a message out again, a Loader
# swaps its item) answers with an error: it is skipped, as a screen reader would skip it, and
# the rest of the window is still read.
def walk(a, depth, out, budget):
    budget[0] -= 1
    if budget[0] < 0 or a is None:
        return
    try:
        children = list(a)
        showing = a.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return
    out.append((a, depth, showing))
    for child in children:
        walk(child, depth + 1, out, budget)
def attributes(e):
    try:
        return e.getRoleName(), e.name, e.description
    except Exception:
        return None, None, None
# The pill's window first: the one whose pill view (the element naming a phase) sits nearest its
# root. The walkthrough's demonstrations draw the same view deep inside the main window.
windows = []
def process_of(app):
    try:
        return app.get_process_id()
    except Exception:
        return None
def windows_of(app):
    try:
        return [w for w in app if w is not None and w.name == "Voxquill"]
    except Exception:
        return []
for app in pyatspi.Registry.getDesktop(0):
    if app is None or process_of(app) != pid:
        continue
    for window in windows_of(app):
        items = []
        walk(window, 0, items, [3000])
        shown = [(e, d) for e, d, showing in items if showing]
        pills = sorted(((d, i) for i, (e, d) in enumerate(shown) if attributes(e)[2] in phases))
        windows.append((pills[0][0] if pills else 1 << 30, shown, shown[pills[0][1]][0] if pills else None))
windows.sort(key=lambda w: w[0])
result = {}
for _, shown, pill in windows:
    buttons, level = [], None
    for e, _ in shown:
        role, name, _ = attributes(e)
        if role == "push button":
            buttons.append(name)
            if press and name == press:
                # The press may take the button away: nothing more is read after it.
                e.queryAction().doAction(0)
                print(json.dumps({"pressed": press}))
                sys.exit(0)
        elif role == "progress bar":
            try:
                level = e.queryValue().currentValue
            except Exception:
                pass
    if pill is not None and "phase" not in result:
        _, result["state"], result["phase"] = attributes(pill)
        result["buttons"] = buttons
        if level is not None:
            result["level"] = level
        if not press:
            break
print(json.dumps(result))
)PY";

// The question goes to the bus daemon itself, not to the named service, so asking does not make
// the bus start that service.
bool busHasOwner(const char* name)
{
    return output(QStringLiteral("dbus-send"),
                  {QStringLiteral("--session"), QStringLiteral("--print-reply=literal"),
                   QStringLiteral("--dest=org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                   QStringLiteral("org.freedesktop.DBus.NameHasOwner"),
                   QStringLiteral("string:") + QLatin1String(name)})
        .contains(QLatin1String("true"));
}

} // namespace

// Maps each window's id to its width in pixels. A window that goes away between the search and
// xwininfo has no "Width: " line and is left out.
QMap<QString, int> visibleWindows(const QString& windowClass)
{
    QMap<QString, int> windows;
    const QStringList ids = output(QStringLiteral("xdotool"),
                                   {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                    QStringLiteral("--class"), windowClass})
                                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& id : ids) {
        const QString info = output(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
        const qsizetype at = info.indexOf(QLatin1String("Width: "));
        // Skips the 7 characters of "Width: " and reads to the end of the line: "Width: 420"
        // followed by a newline gives 420.
        if (at >= 0)
            windows.insert(id, info.mid(at + 7).section(QLatin1Char('\n'), 0, 0).toInt());
    }
    return windows;
}

// Asks the window manager to close the window, as a taskbar would, instead of destroying it. True
// means that the request was sent, not that the window has closed.
bool closeWindow(const QString& window)
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    // Set up before the error check, since xcb_connect returns an object that must be released
    // even when the connection failed.
    const auto disconnect = qScopeGuard([c] { xcb_disconnect(c); });
    if (xcb_connection_has_error(c))
        return false;
    const char* name = "_NET_CLOSE_WINDOW";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name),
                                                          nullptr);
    if (atom == nullptr)
        return false;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    // Base 0 takes the decimal ids that xdotool prints as well as hexadecimal ones starting with
    // 0x.
    event.window = xcb_window_t(window.toULong(nullptr, 0));
    event.type = atom->atom;
    event.data.data32[1] = 2; // asked by a pager, as a person would
    free(atom);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // The message goes to the root window with the substructure masks, because that is where a
    // window manager listens; sent to the window itself it would not reach the manager.
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    return xcb_flush(c) > 0;
}

AppDesktop::AppDesktop() = default;

AppDesktop::~AppDesktop()
{
    // The application is asked to quit first, while the bus and the service it uses still run. The
    // bus is last in the list below, after the keyring that holds a name on it.
    quitApp();
    for (QProcess* p : {&m_app, &m_tray, &m_service, &m_keyring, &m_bus}) {
        if (p->state() != QProcess::NotRunning) {
            p->kill();
            p->waitForFinished(5000);
        }
    }
}

void AppDesktop::startBus()
{
    // It starts no settings service: what it starts (the accessibility bus's launcher, which
    // keeps IsEnabled) keeps its settings in memory, as the programs the test starts do.
    qputenv("GSETTINGS_BACKEND", "memory");
    m_bus.start(QStringLiteral("dbus-daemon"),
                {QStringLiteral("--config-file=" VQ_SESSION_BUS_CONFIG), QStringLiteral("--nofork"),
                 QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
    ASSERT_TRUE(m_bus.waitForStarted());
    // The address may arrive in pieces, so the output is gathered until its newline shows that the
    // line is complete.
    QByteArray address;
    ASSERT_TRUE(waitUntil(
        [&] {
            address += m_bus.readAllStandardOutput();
            return address.contains('\n');
        },
        15000));
    qputenv("DBUS_SESSION_BUS_ADDRESS", address.trimmed());
}

// Returns only once the default keyring reads unlocked, so that a program started afterwards does
// not meet a locked one. Needs startBus before it, as the daemon takes its name on that bus.
void AppDesktop::startKeyring()
{
    m_keyring.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Its control socket in a folder of its own: never another keyring daemon's.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    ASSERT_TRUE(m_runtime.isValid());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    m_keyring.setProcessEnvironment(env);
    const auto running = [this] { return m_keyring.state() != QProcess::NotRunning; };
    const auto unlocked = [] {
        return output(QStringLiteral("dbus-send"),
                      {QStringLiteral("--session"), QStringLiteral("--print-reply=literal"),
                       QStringLiteral("--dest=org.freedesktop.secrets"),
                       QStringLiteral("/org/freedesktop/secrets/aliases/default"),
                       QStringLiteral("org.freedesktop.DBus.Properties.Get"),
                       QStringLiteral("string:org.freedesktop.Secret.Collection"), QStringLiteral("string:Locked")})
            .contains(QLatin1String("false"));
    };
    // On a loaded machine the daemon now and then aborts on the first property it is asked for
    // while it still sets up its collections (a GLib assertion in its property getter): a daemon
    // that ends before its default keyring reads unlocked is started again, a few times at most.
    QString why;
    for (int attempt = 1; attempt <= 3; ++attempt) {
        m_keyring.start(
            QStringLiteral("gnome-keyring-daemon"),
            {QStringLiteral("--foreground"), QStringLiteral("--unlock"), QStringLiteral("--components=secrets")});
        ASSERT_TRUE(m_keyring.waitForStarted());
        // With --unlock the daemon reads the keyring's password from standard input up to its end,
        // so the channel has to be closed for it to go on.
        m_keyring.write("app-desktop");
        m_keyring.closeWriteChannel();
        // Asked before it owns its name, the bus would start a locked one of its own.
        if (!waitUntil([&] { return !running() || busHasOwner("org.freedesktop.secrets"); }, 15000)) {
            why = QStringLiteral("the keyring never took its name");
            break;
        }
        // Both waits also end when the daemon dies, so it is checked before asking and once more
        // after. Only a live daemon with an unlocked keyring returns here; a live one that stays
        // locked gives up below, and a dead one goes on to the next try.
        if (running() && waitUntil([&] { return !running() || unlocked(); }, 15000) && running())
            return;
        if (running()) {
            why = QStringLiteral("no unlocked default keyring");
            break;
        }
        why =
            QStringLiteral("the keyring daemon ended before its default keyring read unlocked (%1 tries)").arg(attempt);
        m_keyring.waitForFinished(1000);
    }
    FAIL() << why.toStdString();
}

void AppDesktop::startService(const QStringList& arguments)
{
    // A restarted service takes the port of the one before.
    const QString port = m_origin.isEmpty() ? QStringLiteral("0") : m_origin.section(QLatin1Char(':'), -1);
    m_service.setProcessChannelMode(QProcess::MergedChannels);
    m_service.start(QStringLiteral(VQ_FAKESERVICE_BINARY),
                    QStringList{QStringLiteral("--port"), port, QStringLiteral("--log"), requestLog()} + arguments);
    ASSERT_TRUE(m_service.waitForStarted());
    static const QRegularExpression listening(QStringLiteral("listening on (http://127\\.0\\.0\\.1:\\d+)"));
    QByteArray seen;
    QString origin;
    ASSERT_TRUE(waitUntil(
        [&] {
            seen += m_service.readAll();
            const auto m = listening.match(QString::fromUtf8(seen));
            if (m.hasMatch())
                origin = m.captured(1);
            // Also stops when the service has ended, so a failed start is reported at once, with
            // its output, and not after 15 seconds.
            return !origin.isEmpty() || m_service.state() == QProcess::NotRunning;
        },
        15000));
    ASSERT_FALSE(origin.isEmpty()) << "the fake service did not listen: " << seen.toStdString();
    m_origin = origin;
}

// Waits for the process to be gone, since a QProcess cannot start again while it runs. The origin
// is kept for the next start.
void AppDesktop::killService()
{
    m_service.kill();
    m_service.waitForFinished(5000);
}

void AppDesktop::restartService(const QStringList& arguments)
{
    killService();
    ASSERT_NO_FATAL_FAILURE(startService(arguments));
}

// Runs the probe with the same environment as the application, copied at this moment, so the bus
// address has to be set before. It waits for the probe to end: on return the store command has
// succeeded or the test has failed.
void AppDesktop::storeSession(const QString& token, const QString& userId)
{
    QProcess probe;
    probe.setProcessEnvironment(environment());
    probe.setProcessChannelMode(QProcess::MergedChannels);
    probe.start(QStringLiteral(VQ_PROBE_BINARY), {QStringLiteral("session"), QStringLiteral("store"), token, userId});
    ASSERT_TRUE(probe.waitForFinished(20000));
    ASSERT_EQ(probe.exitCode(), 0) << probe.readAll().toStdString();
}

void AppDesktop::setAccessibility(bool on)
{
    // Stays -2 when dbus-send could not be started or did not end in 15 seconds, which tells that
    // case from an exit code of its own.
    int code = -2;
    QProcess p;
    p.start(QStringLiteral("dbus-send"),
            {QStringLiteral("--session"), QStringLiteral("--print-reply"), QStringLiteral("--dest=org.a11y.Bus"),
             QStringLiteral("/org/a11y/bus"), QStringLiteral("org.freedesktop.DBus.Properties.Set"),
             QStringLiteral("string:org.a11y.Status"), QStringLiteral("string:IsEnabled"),
             on ? QStringLiteral("variant:boolean:true") : QStringLiteral("variant:boolean:false")});
    if (p.waitForFinished(15000))
        code = p.exitCode();
    ASSERT_EQ(code, 0) << "the accessibility bus did not answer: " << p.readAllStandardError().toStdString();
}

// Waits for the process only, not until the tray is ready to take icons.
void AppDesktop::startTray()
{
    m_tray.start(QStringLiteral("trayer"),
                 {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"), QStringLiteral("right"),
                  QStringLiteral("--widthtype"), QStringLiteral("request"), QStringLiteral("--height"),
                  QStringLiteral("24")});
    ASSERT_TRUE(m_tray.waitForStarted());
}

// The bus must come first, as the keyring and the accessibility call go through it. A fatal
// failure inside a helper leaves only that helper, so each call is wrapped to stop here too.
void AppDesktop::startPeers()
{
    ASSERT_NO_FATAL_FAILURE(startBus());
    ASSERT_NO_FATAL_FAILURE(startKeyring());
    ASSERT_NO_FATAL_FAILURE(startService());
    ASSERT_NO_FATAL_FAILURE(startTray());
    ASSERT_NO_FATAL_FAILURE(setAccessibility(true));
}

// For a launch with a stored session: it returns once the application has written its launch line
// and asked the service for the account and then the terms. A signed-out launch would wait here in
// vain; startSignedOut is for that.
void AppDesktop::startApp(const QString& program)
{
    // A launch after an earlier one waits for its own log line and requests.
    const qsizetype launches = appLog().count("---- launch ");
    const qsizetype earlier = requests().size();
    // Looks only at requests made since this call: with 12 logged before, it starts at index 12.
    // It compares the beginning of the path, so a query after it still matches.
    const auto asked = [&](const QString& prefix) {
        const QList<QJsonObject> all = requests();
        for (qsizetype i = earlier; i < all.size(); ++i)
            if (all[i].value(QStringLiteral("path")).toString().startsWith(prefix))
                return true;
        return false;
    };
    m_app.setProcessEnvironment(environment());
    m_app.setProcessChannelMode(QProcess::ForwardedChannels);
    m_app.start(program.isEmpty() ? QStringLiteral(VQ_APP_BINARY) : program, {});
    ASSERT_TRUE(m_app.waitForStarted());
    ASSERT_TRUE(waitUntil([&] { return appLog().count("---- launch ") > launches; }, 15000)) << appLog().toStdString();
    ASSERT_TRUE(waitUntil([&] { return asked(QStringLiteral("/api/v1/me")); }, 20000))
        << "the account was never asked for";
    // Once the session is refreshed, the launch goes on to the dictionary.
    ASSERT_TRUE(waitUntil([&] { return asked(QStringLiteral("/api/v1/terms")); }, 20000))
        << "the session refresh never ended\n"
        << appLog().toStdString();
}

// Waits for the launch line alone, as no account request is expected without a session. An empty
// environment stands for the usual one, which needs this-> because the parameter hides the method.
void AppDesktop::startSignedOut(const QProcessEnvironment& environment)
{
    const qsizetype launches = appLog().count("---- launch ");
    m_app.setProcessEnvironment(environment.isEmpty() ? this->environment() : environment);
    m_app.setProcessChannelMode(QProcess::ForwardedChannels);
    m_app.start(QStringLiteral(VQ_APP_BINARY), {});
    ASSERT_TRUE(m_app.waitForStarted());
    ASSERT_TRUE(waitUntil([&] { return appLog().count("---- launch ") > launches; }, 15000)) << appLog().toStdString();
}

// True when the application was not running, or ended by itself with code 0 within 15 seconds of
// the signal. Otherwise it is killed and the answer is false. Script errors in the log fail the
// test but do not change the result.
bool AppDesktop::quitApp()
{
    if (m_app.state() == QProcess::NotRunning)
        return true;
    // SIGTERM to the application itself (never to pid 0, our own process group).
    const qint64 pid = m_app.processId();
    if (pid > 0)
        ::kill(pid_t(pid), SIGTERM);
    if (m_app.waitForFinished(15000)) {
        // Its views read their models from their first binding to their last, the quit included.
        EXPECT_EQ(scriptErrors(appLog()), QStringList()) << "script errors of the views in the application's log";
        return m_app.exitStatus() == QProcess::NormalExit && m_app.exitCode() == 0;
    }
    m_app.kill();
    m_app.waitForFinished(5000);
    return false;
}

// Ends the application with no chance to clean up, as a crash would, and so without quitApp's
// check of the log.
void AppDesktop::killApp()
{
    m_app.kill();
    m_app.waitForFinished(5000);
}

// Built anew at each call from this process's variables, so it carries whatever startBus and the
// test have set by then. The origin is added only once the service has listened.
QProcessEnvironment AppDesktop::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!m_origin.isEmpty())
        env.insert(QStringLiteral("VOXQUILL_SERVICE_ORIGIN"), m_origin);
    return env;
}

// The log holds one JSON object per line, in the order written. No file yet gives an empty list; a
// line that does not parse, such as one half written, becomes an empty object whose path matches
// nothing.
QList<QJsonObject> AppDesktop::requests() const
{
    QList<QJsonObject> list;
    QFile f(requestLog());
    if (!f.open(QIODevice::ReadOnly))
        return list;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (!line.trimmed().isEmpty())
            list.append(QJsonDocument::fromJson(line).object());
    return list;
}

// Unlike the wait in startApp, this compares the whole path and looks through the whole log,
// requests of earlier launches included.
bool AppDesktop::serviceSaw(const QString& path) const
{
    for (const QJsonObject& r : requests())
        if (r.value(QStringLiteral("path")).toString() == path)
            return true;
    return false;
}

// With an empty press it reads the pill; with a button's name it presses that button and returns
// only "pressed". Output that is missing or not JSON gives an empty object, so callers can poll
// until the keys they need appear. Of the errors the last 2000 characters are printed, since a
// Python traceback names its exception at the end.
QJsonObject pyatspiPill(qint64 pid, const QString& press, const QProcessEnvironment& env)
{
    QString errors;
    const QString out = output(QStringLiteral("/usr/bin/python3"),
                               {QStringLiteral("-c"), QString::fromUtf8(kPyatspiPill), QString::number(pid), press},
                               env, &errors);
    // A read that failed reads as an empty pill; why it failed goes to the test's log.
    if (!errors.isEmpty())
        std::fprintf(stderr, "reading the pill over AT-SPI failed: %s\n", qPrintable(errors.right(2000)));
    return QJsonDocument::fromJson(out.toUtf8()).object();
}

} // namespace vq::test
