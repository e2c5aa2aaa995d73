// A newcomer's first minutes on real peers, as the road of the end-to-end tests runs them (the x11
// and pulse peers of tests/env, a session bus with the accessibility bus on, a keyring, a tray and
// the stand-in service answering at once; tests/platform/linux/AppDesktop.h), each run on a
// desktop of its own:
// - launch to the sign-in screen: its first frame (the first frame Qt's render loop reports
//   drawn), then its title read by pyatspi, beside the first frame of a bare Qt Quick window
//   with a tray icon (bench/bare_window.cpp) on the same desktop;
// - the username sign-in's press to the first take (an account already onboarded and
//   consented): right Ctrl is held anew every 150 ms until the application logs "take started",
//   whose stamp in the application's log ends the time;
// - after the walkthrough of a newcomer's account, its first door answered and the window
//   closed: resident memory and CPU over a quiet time, beside the application at rest signed in
//   (as bench/resting_bench measures it) and the bare window at rest; then, once the note the close
//   showed is dismissed, the resident memory over another quiet time;
// - launch to the walkthrough (a signed-in account that has not been walked through): its first
//   frame, beside the bare window's first frame on the same desktop;
// - a signed-in launch, as at login, with nothing to draw: launch to the stage "launched" in its
//   log (the status item, the session, its services and the resting bar all made), beside the
//   bare window's first frame on the same desktop.
// Beside each launch's figure each run prints the launch's stages, read from the application's
// log ("launch stage: ..." lines, in ms from the launch), so a slower launch shows where its time
// went.
// VQ_BENCH_RUNS sets the number of runs (5 by default), VQ_BENCH_REST_SECONDS the quiet time (60 by
// default); the medians and the goals are printed last. VQ_BENCH_LAUNCH_ONLY=1 times the launches
// alone (the sign-in screen, the walkthrough and the signed-in launch, each beside the bare
// window); VQ_BENCH_COMPARE_APP=<binary> times that binary's launches too, alternately with this
// build's, and prints both medians. VQ_BENCH_HEAP_PROFILE=<file> runs the walkthrough's rest alone
// with heaptrack attached to the application from its sign-in screen on, and ends the application
// with SIGKILL after its rest: what the record holds unfreed is what the walkthrough left on the
// heap, by call stack (`heaptrack_print -f <file>.zst --print-leaks 1`).
#include "Median.h"
#include "ProcessRest.h"
#include "SignedInDesktop.h"
#include "TakeBreakdown.h"
#include "core/LocalLog.h"
#include "e2e/WindowReader.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

using namespace vq::test;
using vq::bench::median;
using vq::bench::Rest;
using vq::bench::SignedInDesktop;

namespace {

const QString kTranscript = QStringLiteral("Meet me at the harbour at noon.");
const QString kSignInTitle = QStringLiteral("Sign in to Voxquill");
const QString kFirstDoorAnswer = QStringLiteral("I\u2019ll look around first");
// The button of the note the main window's first close shows.
const QString kNoteDismissal = QStringLiteral("Got it");
constexpr const char* kTakeStarted = "take started \xe2\x80\x94 hold";
// How long a launch, a sign-in or a walkthrough may take on a loaded machine.
constexpr int kLaunchMs = 120000;
constexpr int kTakeMs = 30000;
constexpr int kRetakeMs = 150;
// How much more a rest after the walkthrough, its window closed, may hold than one that never
// showed either.
constexpr double kLeftBehindMiB = 15;
// How long after the stage "launched" a later stage may come (the walkthrough's window).
constexpr int kStageAfterLaunchedMs = 15000;

// Qt's render loops report every frame they drew in this category ("frame rendered in" on a
// thread of its own, "Frame rendered with 'software'" in software); a frame only synchronised
// (nothing shown yet) reports a negative render time.
const QByteArray kFrameRules = QByteArrayLiteral("qt.scenegraph.time.renderloop.debug=true");

// The windows a render loop's report (standard error of a process told to write it there) drew
// frames for, in the order of their first frames ("?" for a loop that names none).
QList<QByteArray> windowsDrawn(const QByteArray& report)
{
    QList<QByteArray> windows;
    for (const QByteArray& line : report.split('\n')) {
        if (!line.toLower().contains("frame rendered ") || line.contains("render=-"))
            continue;
        const qsizetype at = line.indexOf("[window ");
        const QByteArray window = at < 0 ? QByteArray("?") : line.mid(at + 8, line.indexOf(']', at) - at - 8);
        if (!windows.contains(window))
            windows.append(window);
    }
    return windows;
}

bool anyFrameIn(const QByteArray& report) { return !windowsDrawn(report).isEmpty(); }

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

double msSince(const QElapsedTimer& timer) { return double(timer.nsecsElapsed()) / 1e6; }

// Puts the pointer in the middle of the screen, where a fresh display has it: the pill polls the
// pointer faster the nearer it rests to the bar, so every rest starts from the same place.
void parkPointer()
{
    const QStringList size = output(QStringLiteral("xdotool"), {QStringLiteral("getdisplaygeometry")})
                                 .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (size.size() == 2)
        xdotool({QStringLiteral("mousemove"), QString::number(size[0].trimmed().toInt() / 2),
                 QString::number(size[1].trimmed().toInt() / 2)});
}

std::optional<Rest> restOf(qint64 pid, int seconds)
{
    parkPointer();
    return vq::bench::measureRest(pid, seconds);
}

// A program started with its standard error written to a file, timed from its start until its
// render loop reports the first frame drawn; negative when it never did within `ms`.
double msToFirstFrame(QProcess& process, const QString& reportFile, const QElapsedTimer& sinceStart, int ms)
{
    double firstFrameMs = -1;
    waitUntil(
        [&] {
            if (anyFrameIn(readAll(reportFile)))
                firstFrameMs = msSince(sinceStart);
            return firstFrameMs >= 0 || process.state() == QProcess::NotRunning;
        },
        ms);
    return firstFrameMs;
}

// The environment of a program whose render loop reports its frames.
QProcessEnvironment reportingFrames(QProcessEnvironment env)
{
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QString::fromLatin1(kFrameRules));
    return env;
}

struct BareWindow {
    QProcess process;
    ~BareWindow()
    {
        process.terminate();
        if (!process.waitForFinished(5000))
            process.kill();
    }
    // Starts it; false when it did not show.
    bool start(const QProcessEnvironment& env)
    {
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(VQ_BARE_WINDOW), {});
        return process.waitForStarted() &&
            waitUntil([&] { return process.readAllStandardOutput().contains("ready"); }, kLaunchMs);
    }
};

// The bare window's launch to its first frame; negative when it never drew.
double bareFirstFrameMs(SignedInDesktop& peers)
{
    BareWindow bare;
    const QString report = peers.filePath(QStringLiteral("bare-frames.log"));
    bare.process.setStandardErrorFile(report);
    QElapsedTimer sinceStart;
    sinceStart.start();
    if (!bare.start(reportingFrames(peers.desktop().environment())))
        return -1;
    return msToFirstFrame(bare.process, report, sinceStart, kLaunchMs);
}

std::optional<Rest> bareRest(SignedInDesktop& peers, int seconds)
{
    BareWindow bare;
    if (!bare.start(peers.desktop().environment()))
        return std::nullopt;
    return restOf(bare.process.processId(), seconds);
}

// Starts the application (`program`, this build's by default), signed in or out as the desktop's
// keyring holds, its standard error (with its render loop's report when `frameReport` is given) to
// a file of the run's own.
void launchApp(SignedInDesktop& peers, const QString& frameReport = {},
               const QString& program = QStringLiteral(VQ_APP_BINARY))
{
    QProcess& app = peers.desktop().app();
    QProcessEnvironment env = peers.desktop().environment();
    if (!frameReport.isEmpty()) {
        env = reportingFrames(env);
        // Qt's messages reach standard error through the application's log only with its debug lines on.
        env.insert(QStringLiteral("VOXQUILL_LOG_DEBUG"), QStringLiteral("1"));
    }
    app.setProcessEnvironment(env);
    app.setStandardErrorFile(frameReport.isEmpty() ? peers.filePath(QStringLiteral("app-stderr.log")) : frameReport);
    app.start(program, {});
}

// A stage of the launch as the application's log marks it, in ms from the launch.
struct LaunchStage {
    QByteArray name;
    double ms = -1;
};

constexpr const char* kStageMarker = "launch stage: ";

void fail(const char* what) { std::fprintf(stderr, "newcomer_bench: %s\n", what); }

// The launch's stages in the application's log, each line of the marker from `launchWallMs` on.
QList<LaunchStage> launchStages(qint64 launchWallMs)
{
    QList<LaunchStage> stages;
    for (const QByteArray& line : appLog().split('\n')) {
        const qsizetype at = line.indexOf(kStageMarker);
        const std::optional<qint64> stamp = vq::bench::stampOf(line);
        if (at < 0 || !stamp || *stamp < launchWallMs)
            continue;
        stages.append({line.mid(at + qsizetype(std::strlen(kStageMarker))).trimmed(), double(*stamp - launchWallMs)});
    }
    return stages;
}

QString describeStages(const QList<LaunchStage>& stages)
{
    QStringList parts;
    for (const LaunchStage& stage : stages)
        parts.append(QStringLiteral("%1 %2").arg(QString::fromUtf8(stage.name)).arg(stage.ms, 0, 'f', 0));
    return parts.isEmpty() ? QStringLiteral("none logged") : parts.join(QStringLiteral(", "));
}

struct SignInScreen {
    double firstFrameMs = -1;
    double readMs = -1; // read by pyatspi
    qsizetype windowsDrawn = 0; // by the time it was read
    QList<LaunchStage> stages;
};

// Launches the application signed out and times its sign-in screen: the first frame, then its
// title read by pyatspi (a reader looking every 50 ms, started before the launch).
std::optional<SignInScreen> timeSignInScreen(SignedInDesktop& peers,
                                             const QString& program = QStringLiteral(VQ_APP_BINARY))
{
    QProcess reader;
    reader.setProcessEnvironment(peers.desktop().environment());
    reader.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(VQ_ATSPI_READER), QStringLiteral("--wait"), QString::number(kLaunchMs / 1000),
                  QStringLiteral("text"), kSignInTitle});
    QByteArray answer;
    if (!waitUntil(
            [&] {
                answer += reader.readAllStandardOutput();
                return answer.contains("looking\n");
            },
            20000))
        return std::nullopt;
    answer.clear();
    const QString report = peers.filePath(QStringLiteral("app-frames.log"));
    const qint64 launchWallMs = QDateTime::currentMSecsSinceEpoch();
    QElapsedTimer sinceStart;
    sinceStart.start();
    launchApp(peers, report, program);
    SignInScreen screen;
    waitUntil(
        [&] {
            if (screen.firstFrameMs < 0 && anyFrameIn(readAll(report)))
                screen.firstFrameMs = msSince(sinceStart);
            answer += reader.readAllStandardOutput();
            if (screen.readMs < 0 && answer.contains(kSignInTitle.toUtf8()))
                screen.readMs = msSince(sinceStart);
            return (screen.firstFrameMs >= 0 && screen.readMs >= 0) || reader.state() == QProcess::NotRunning;
        },
        kLaunchMs);
    answer += reader.readAllStandardOutput();
    if (screen.readMs < 0 && answer.contains(kSignInTitle.toUtf8()))
        screen.readMs = msSince(sinceStart);
    reader.kill();
    reader.waitForFinished(5000);
    screen.windowsDrawn = windowsDrawn(readAll(report)).size();
    screen.stages = launchStages(launchWallMs);
    if (screen.firstFrameMs < 0 || screen.readMs < 0)
        return std::nullopt;
    return screen;
}

constexpr const char* kLaunchedStage = "launched";

// The first of `stages` named `name`, in ms from the launch; negative when none is.
double stageMs(const QList<LaunchStage>& stages, const char* name)
{
    for (const LaunchStage& stage : stages)
        if (stage.name == name)
            return stage.ms;
    return -1;
}

// A launch on a desktop of its own: its figure (a stage of its log: the main window's first frame,
// or for a launch with nothing to draw "launched"), the bare window's first frame there, and the
// launch's stages.
struct Launch {
    double ms = -1;
    double bareFirstFrameMs = -1;
    QList<LaunchStage> stages;
};

// What a launch finds: the stand-in service's arguments and the keyring; the log line that tells
// the launch took its road (or, when empty, the one that tells it strayed), and the stage that
// ends its figure. The walkthrough's window is chosen once the service has answered for the
// account, and the resting bar comes after its first frame; that frame is the one the application
// logs for the main window.
struct LaunchKind {
    QStringList serviceArguments;
    SignedInDesktop::Keyring keyring;
    QByteArray logged;
    QByteArray strayed;
    const char* figureStage;
};

// A signed-in account never walked through: the walkthrough shows at launch.
const LaunchKind kWalkthroughLaunch{{QStringLiteral("--newcomer")},
                                    SignedInDesktop::Keyring::signedIn,
                                    "Starting the walkthrough",
                                    {},
                                    "main window drawn"};
// A signed-in account walked through, as a launch at login finds it: nothing shows, and the session
// stays.
const LaunchKind kSignedInLaunch{{}, SignedInDesktop::Keyring::signedIn, {}, "Signed out", kLaunchedStage};

// What a launch that strayed left to read: the log at the path read, whether the process still
// runs or how it ended, and the end of its standard error.
void describeStray(const QProcess& app, const QString& errorFile)
{
    const QString path = vq::LocalLog::fileURL().toLocalFile();
    std::fprintf(stderr, "its log (%s):\n%s\n", qPrintable(path), appLog().constData());
    if (app.state() == QProcess::NotRunning)
        std::fprintf(stderr, "the application had ended: %s, status %d\n",
                     app.exitStatus() == QProcess::CrashExit ? "crashed" : "exited", app.exitCode());
    else
        std::fprintf(stderr, "the application was still running\n");
    constexpr qsizetype kErrorTail = 4000;
    std::fprintf(stderr, "the end of its standard error:\n%s\n", readAll(errorFile).right(kErrorTail).constData());
}

Launch timeLaunch(const LaunchKind& kind, const QString& program)
{
    Launch launch;
    SignedInDesktop peers;
    if (!peers.start(kTranscript, kind.serviceArguments, kind.keyring)) {
        fail("the desktop did not come up");
        return launch;
    }
    launch.bareFirstFrameMs = bareFirstFrameMs(peers);
    const qint64 launchWallMs = QDateTime::currentMSecsSinceEpoch();
    launchApp(peers, peers.filePath(QStringLiteral("launch-frames.log")), program);
    const auto staged = [](const char* name, int ms) {
        return appLogHas((QByteArray(kStageMarker) + name).constData(), ms);
    };
    // A build that logs no such stage is given up on soon after it launched.
    const QByteArray log = staged(kLaunchedStage, kLaunchMs) && staged(kind.figureStage, kStageAfterLaunchedMs)
        ? appLog()
        : QByteArray();
    if (log.isEmpty() || (!kind.logged.isEmpty() && !log.contains(kind.logged)) ||
        (!kind.strayed.isEmpty() && log.contains(kind.strayed))) {
        fail("the launch did not take its road");
        describeStray(peers.desktop().app(), peers.filePath(QStringLiteral("launch-frames.log")));
    } else {
        launch.stages = launchStages(launchWallMs);
        launch.ms = stageMs(launch.stages, kind.figureStage);
    }
    peers.desktop().quitApp();
    return launch;
}

// The username sign-in from the sign-in screen; answers the wall time of the last press, or none
// when a step did not show.
std::optional<qint64> signIn(const WindowReader& window)
{
    if (!window.press(QStringLiteral("Use a username"), kLaunchMs) || !window.press(QStringLiteral("Sign in")) ||
        !waitUntil([&] { return window.shows(QStringLiteral("Welcome back")); }, kLaunchMs) ||
        !window.typeInto(QStringLiteral("Username"), QStringLiteral("newcomer")) ||
        !window.typeInto(QStringLiteral("Password"), QStringLiteral("bench-password"), 30000,
                         QStringLiteral("password")))
        return std::nullopt;
    QStringList at;
    waitUntil(
        [&] {
            at = window.read(QStringLiteral("press"), QStringLiteral("Sign in")).split(QLatin1Char(' '));
            return at.size() >= 2;
        },
        30000);
    if (at.size() < 2 || xdotool({QStringLiteral("mousemove"), at[0], at[1]}) != 0)
        return std::nullopt;
    const qint64 pressWallMs = QDateTime::currentMSecsSinceEpoch();
    if (xdotool({QStringLiteral("click"), QStringLiteral("1")}) != 0)
        return std::nullopt;
    return pressWallMs;
}

// The stamp of the first line holding `text` in the application's log, at or after `fromWallMs`.
std::optional<qint64> firstStampOf(const char* text, qint64 fromWallMs)
{
    for (const QByteArray& line : appLog().split('\n')) {
        if (!line.contains(text))
            continue;
        const std::optional<qint64> at = vq::bench::stampOf(line);
        if (at && *at >= fromWallMs)
            return at;
    }
    return std::nullopt;
}

// Holds right Ctrl anew every 150 ms until a take starts; answers the stamp of its start, or none
// when no take started within `ms`. The take is held a moment, then let go.
std::optional<qint64> firstTakeStamp(qint64 sinceWallMs, int ms)
{
    QElapsedTimer trying;
    trying.start();
    std::optional<qint64> started;
    while (!started && trying.elapsed() < ms) {
        xdotool({QStringLiteral("keydown"), QStringLiteral("Control_R")});
        waitUntil([&] { return (started = firstStampOf(kTakeStarted, sinceWallMs)).has_value(); }, kRetakeMs);
        if (started)
            QTest::qWait(1000);
        xdotool({QStringLiteral("keyup"), QStringLiteral("Control_R")});
        if (!started)
            started = firstStampOf(kTakeStarted, sinceWallMs);
    }
    return started;
}

// Closes the application's main window as its close button would; false when it stayed.
bool closeMainWindow()
{
    const auto mainWindow = [] {
        const QMap<QString, int> shown = visibleWindows(QStringLiteral("Voxquill"));
        for (auto it = shown.begin(); it != shown.end(); ++it)
            if (it.value() >= 900)
                return it.key();
        return QString();
    };
    QString window;
    if (!waitUntil([&] { return !(window = mainWindow()).isEmpty(); }, 30000))
        return false;
    // Asked again while it shows: a request before the window manager took the window in is lost.
    return waitUntil(
        [&] {
            if (!visibleWindows(QStringLiteral("Voxquill")).contains(window))
                return true;
            closeWindow(window);
            QTest::qWait(1000);
            return false;
        },
        20000);
}

struct Run {
    std::optional<SignInScreen> signInScreen;
    double bareFirstFrameMs = -1;
    // The binary of VQ_BENCH_COMPARE_APP, launched on a desktop of its own.
    std::optional<SignInScreen> compareScreen;
    double compareBareFirstFrameMs = -1;
    // The walkthrough's launch and the signed-in one, this build's and the compared binary's.
    Launch walkthrough;
    Launch signedIn;
    Launch compareWalkthrough;
    Launch compareSignedIn;
    double signInToTakeMs = -1;
    std::optional<Rest> afterWalkthrough;
    // The same, once the note the close showed was dismissed.
    std::optional<Rest> afterNote;
    std::optional<Rest> resting;
    std::optional<Rest> bare;
};

// The sign-in screen, the sign-in to the first take, then the application at rest signed in and
// the bare window (first frame, then at rest), on a desktop whose account is onboarded and
// consented.
void runSignIn(Run& run, int seconds)
{
    SignedInDesktop peers;
    if (!peers.start(kTranscript, {}, SignedInDesktop::Keyring::empty))
        return fail("the desktop did not come up");
    run.bareFirstFrameMs = bareFirstFrameMs(peers);
    run.signInScreen = timeSignInScreen(peers);
    if (!run.signInScreen)
        return fail("the sign-in screen was not read");
    const WindowReader window(peers.desktop());
    const std::optional<qint64> pressed = signIn(window);
    if (!pressed)
        return fail("the username sign-in did not show");
    if (const std::optional<qint64> take = firstTakeStamp(*pressed, kTakeMs))
        run.signInToTakeMs = double(*take - *pressed);
    else
        fail("no take started after the sign-in");
    peers.desktop().quitApp();
    // The next launch forwards its output as the tests' launches do.
    peers.desktop().app().setStandardErrorFile(QString());
    peers.desktop().startApp();
    if (::testing::Test::HasFatalFailure())
        return fail("the application did not come back signed in");
    run.resting = restOf(peers.desktop().app().processId(), seconds);
    peers.desktop().quitApp();
    run.bare = bareRest(peers, seconds);
}

// A launch of `program` to the sign-in screen on a desktop of its own, beside the bare window's
// first frame there.
void runLaunch(std::optional<SignInScreen>& screen, double& bareMs, const QString& program)
{
    SignedInDesktop peers;
    if (!peers.start(kTranscript, {}, SignedInDesktop::Keyring::empty))
        return fail("the desktop did not come up");
    bareMs = bareFirstFrameMs(peers);
    screen = timeSignInScreen(peers, program);
    if (!screen)
        fail("the sign-in screen was not read");
    peers.desktop().quitApp();
}

// Attaches heaptrack to the application (`pid`) once its sign-in screen shows, its record written
// to `file`; false when it did not attach. A launch under heaptrack would outlast the bench's limits.
bool attachHeapProfiler(QProcess& profiler, const WindowReader& window, qint64 pid, const QString& file)
{
    if (!waitUntil([&] { return window.shows(kSignInTitle); }, kLaunchMs))
        return false;
    profiler.setProcessChannelMode(QProcess::MergedChannels);
    profiler.start(QStringLiteral("heaptrack"),
                   {QStringLiteral("-o"), file, QStringLiteral("-p"), QString::number(pid)});
    QByteArray said;
    const bool attached = waitUntil(
        [&] {
            said += profiler.readAll();
            return said.contains("injection finished") || profiler.state() == QProcess::NotRunning;
        },
        kLaunchMs);
    std::fputs(said.constData(), stderr);
    return attached && profiler.state() == QProcess::Running;
}

// A newcomer signs in, is walked through to the end, answers the first door and closes the
// window; then the application rests.
void runWalkthrough(Run& run, int seconds)
{
    SignedInDesktop peers;
    if (!peers.start(kTranscript, {QStringLiteral("--newcomer")}, SignedInDesktop::Keyring::empty))
        return fail("the newcomer's desktop did not come up");
    launchApp(peers);
    const WindowReader window(peers.desktop());
    QProcess profiler;
    const QString profile = qEnvironmentVariable("VQ_BENCH_HEAP_PROFILE");
    if (!profile.isEmpty() && !attachHeapProfiler(profiler, window, peers.desktop().app().processId(), profile))
        return fail("heaptrack did not attach");
    if (!signIn(window))
        return fail("the newcomer's sign-in did not show");
    if (!appLogHas("Starting the walkthrough", kLaunchMs) ||
        !waitUntil([&] { return window.hasButton(QStringLiteral("Continue")); }, kLaunchMs))
        return fail("the walkthrough did not start");
    if (!window.walkToTheEnd() || !appLogHas("Handed the window back", 30000))
        return fail("the walkthrough did not reach its end");
    if (!window.press(kFirstDoorAnswer))
        return fail("the first door did not show");
    if (!closeMainWindow())
        return fail("the window did not close");
    run.afterWalkthrough = restOf(peers.desktop().app().processId(), seconds);
    // The first close shows a note that the application keeps running; a person reads it and
    // dismisses it.
    if (profile.isEmpty() && window.press(kNoteDismissal, 10000))
        run.afterNote = restOf(peers.desktop().app().processId(), seconds);
    if (!profile.isEmpty()) {
        // Ended as it rests, so what the record holds unfreed is what the rest held.
        peers.desktop().killApp();
        profiler.waitForFinished(kLaunchMs);
        return;
    }
    peers.desktop().quitApp();
}

template <class Figure>
double medianOf(const std::vector<Run>& runs, Figure figure)
{
    std::vector<double> values;
    for (const Run& run : runs)
        if (const double v = figure(run); v >= 0)
            values.push_back(v);
    return median(values);
}

const char* verdict(bool met) { return met ? "met" : "MISSED"; }

// A run's walkthrough launch and signed-in launch, each beside the bare window's first frame.
void printLaunches(const Launch& walkthrough, const Launch& signedIn)
{
    std::printf("  walkthrough first frame %.0f ms, bare window first frame %.0f ms; launch stages: %s\n",
                walkthrough.ms, walkthrough.bareFirstFrameMs, qPrintable(describeStages(walkthrough.stages)));
    std::printf("  signed-in launch to rest %.0f ms, bare window first frame %.0f ms; launch stages: %s\n", signedIn.ms,
                signedIn.bareFirstFrameMs, qPrintable(describeStages(signedIn.stages)));
}

// The medians of the walkthrough's and the signed-in launch's figures (of `launch` of each run),
// each beside the bare window's; `goals` adds the verdicts.
void printLaunchMedians(const std::vector<Run>& runs, Launch Run::*walkthrough, Launch Run::*signedIn, bool goals)
{
    const auto line = [&](const char* what, Launch Run::*launch) {
        const double ms = medianOf(runs, [launch](const Run& r) { return (r.*launch).ms; });
        const double bare = medianOf(runs, [launch](const Run& r) { return (r.*launch).bareFirstFrameMs; });
        const double ratio = ms > 0 && bare > 0 ? ms / bare : -1;
        std::printf("    %s %.0f ms; bare Qt Quick window's first frame %.0f ms; ratio %.2f", what, ms, bare, ratio);
        if (goals)
            std::printf(" (goal: within 2x, %s)", verdict(ratio > 0 && ratio <= 2));
        std::printf("\n");
    };
    line("launch to the walkthrough's first frame", walkthrough);
    line("signed-in launch to rest", signedIn);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int runs = qEnvironmentVariableIntValue("VQ_BENCH_RUNS");
    if (runs < 1)
        runs = 5;
    int seconds = qEnvironmentVariableIntValue("VQ_BENCH_REST_SECONDS");
    if (seconds < 1)
        seconds = 60;

    const bool launchOnly = qEnvironmentVariableIntValue("VQ_BENCH_LAUNCH_ONLY") == 1;
    const QString compareApp = qEnvironmentVariable("VQ_BENCH_COMPARE_APP");

    std::vector<Run> results;
    for (int i = 1; i <= runs; ++i) {
        Run run;
        const auto compare = [&] {
            if (compareApp.isEmpty())
                return;
            runLaunch(run.compareScreen, run.compareBareFirstFrameMs, compareApp);
            run.compareWalkthrough = timeLaunch(kWalkthroughLaunch, compareApp);
            run.compareSignedIn = timeLaunch(kSignedInLaunch, compareApp);
        };
        // The two binaries take turns to go first.
        if (i % 2 == 0)
            compare();
        if (launchOnly) {
            runLaunch(run.signInScreen, run.bareFirstFrameMs, QStringLiteral(VQ_APP_BINARY));
        } else if (!qEnvironmentVariable("VQ_BENCH_HEAP_PROFILE").isEmpty()) {
            runWalkthrough(run, seconds);
            return 0;
        } else {
            runSignIn(run, seconds);
            runWalkthrough(run, seconds);
        }
        run.walkthrough = timeLaunch(kWalkthroughLaunch, QStringLiteral(VQ_APP_BINARY));
        run.signedIn = timeLaunch(kSignedInLaunch, QStringLiteral(VQ_APP_BINARY));
        if (i % 2 == 1)
            compare();
        const auto rest = [](const std::optional<Rest>& r) {
            return r ? QStringLiteral("%1 MiB [%2] %3 % (%4)")
                           .arg(r->rssMiB, 0, 'f', 1)
                           .arg(r->memoryKinds())
                           .arg(r->cpuPercent, 0, 'f', 3)
                           .arg(r->busiest)
                     : QStringLiteral("-");
        };
        std::printf("run %d: sign-in screen first frame %.0f ms, read %.0f ms (%lld window(s) drawn); bare window "
                    "first frame %.0f ms; sign-in to a take %.0f ms; rest: after the walkthrough %s, its note "
                    "dismissed %s, signed in %s, bare %s\n",
                    i, run.signInScreen ? run.signInScreen->firstFrameMs : -1.0,
                    run.signInScreen ? run.signInScreen->readMs : -1.0,
                    run.signInScreen ? static_cast<long long>(run.signInScreen->windowsDrawn) : 0LL,
                    run.bareFirstFrameMs, run.signInToTakeMs, qPrintable(rest(run.afterWalkthrough)),
                    qPrintable(rest(run.afterNote)), qPrintable(rest(run.resting)), qPrintable(rest(run.bare)));
        std::printf("  launch stages: %s\n",
                    qPrintable(run.signInScreen ? describeStages(run.signInScreen->stages) : QStringLiteral("-")));
        printLaunches(run.walkthrough, run.signedIn);
        if (!compareApp.isEmpty())
            std::printf(
                "  %s: sign-in screen first frame %.0f ms, read %.0f ms; bare window first frame %.0f ms; "
                "launch stages: %s\n",
                qPrintable(compareApp), run.compareScreen ? run.compareScreen->firstFrameMs : -1.0,
                run.compareScreen ? run.compareScreen->readMs : -1.0, run.compareBareFirstFrameMs,
                qPrintable(run.compareScreen ? describeStages(run.compareScreen->stages) : QStringLiteral("-")));
        if (!compareApp.isEmpty())
            printLaunches(run.compareWalkthrough, run.compareSignedIn);
        std::fflush(stdout);
        results.push_back(run);
    }

    const auto screen = [](double SignInScreen::*field) {
        return [field](const Run& r) { return r.signInScreen ? (*r.signInScreen).*field : -1.0; };
    };
    const auto rss = [](std::optional<Rest> Run::*field) {
        return [field](const Run& r) { return (r.*field) ? (r.*field)->rssMiB : -1.0; };
    };
    const auto cpu = [](std::optional<Rest> Run::*field) {
        return [field](const Run& r) { return (r.*field) ? (r.*field)->cpuPercent : -1.0; };
    };
    const double frame = medianOf(results, screen(&SignInScreen::firstFrameMs));
    const double read = medianOf(results, screen(&SignInScreen::readMs));
    const double bareFrame = medianOf(results, [](const Run& r) { return r.bareFirstFrameMs; });
    const double take = medianOf(results, [](const Run& r) { return r.signInToTakeMs; });
    const double afterRss = medianOf(results, rss(&Run::afterWalkthrough));
    const double afterCpu = medianOf(results, cpu(&Run::afterWalkthrough));
    const double restRss = medianOf(results, rss(&Run::resting));
    const double restCpu = medianOf(results, cpu(&Run::resting));
    const double bareRss = medianOf(results, rss(&Run::bare));
    const double bareCpu = medianOf(results, cpu(&Run::bare));
    const double frameRatio = frame > 0 && bareFrame > 0 ? frame / bareFrame : -1;
    const double rssRatio = afterRss > 0 && bareRss > 0 ? afterRss / bareRss : -1;

    std::printf("\nnewcomer, medians of %d runs (rest over %d s):\n", runs, seconds);
    std::printf("  launch to the sign-in screen: first frame %.0f ms, read by pyatspi %.0f ms; bare Qt Quick window's "
                "first frame %.0f ms; ratio %.2f (goal: within 2x, %s)\n",
                frame, read, bareFrame, frameRatio, verdict(frameRatio > 0 && frameRatio <= 2));
    if (!compareApp.isEmpty()) {
        const auto compared = [](double SignInScreen::*field) {
            return [field](const Run& r) { return r.compareScreen ? (*r.compareScreen).*field : -1.0; };
        };
        const double otherFrame = medianOf(results, compared(&SignInScreen::firstFrameMs));
        const double otherBare = medianOf(results, [](const Run& r) { return r.compareBareFirstFrameMs; });
        std::printf("  %s, alternately: first frame %.0f ms, read by pyatspi %.0f ms; bare window's first frame %.0f "
                    "ms; ratio %.2f\n",
                    qPrintable(compareApp), otherFrame, medianOf(results, compared(&SignInScreen::readMs)), otherBare,
                    otherFrame > 0 && otherBare > 0 ? otherFrame / otherBare : -1.0);
    }
    printLaunchMedians(results, &Run::walkthrough, &Run::signedIn, true);
    if (!compareApp.isEmpty()) {
        std::printf("  %s, alternately:\n", qPrintable(compareApp));
        printLaunchMedians(results, &Run::compareWalkthrough, &Run::compareSignedIn, false);
    }
    if (launchOnly)
        return frame > 0 ? 0 : 1;
    std::printf("  sign-in press to the first take: %.0f ms (goal: within 1000 ms against the instant stand-in, %s)\n",
                take, verdict(take >= 0 && take <= 1000));
    std::printf("  after the walkthrough, window closed: %.1f MiB, %.3f %% of a core; memory %.2fx the bare window "
                "(goal: CPU below 0.2 %%, %s; memory within 1.3x, %s)\n",
                afterRss, afterCpu, rssRatio, verdict(afterCpu >= 0 && afterCpu < 0.2),
                verdict(rssRatio > 0 && rssRatio <= 1.3));
    std::printf("  resting bench today: application signed in %.1f MiB, %.3f %%; bare Qt Quick window with a tray "
                "icon %.1f MiB, %.3f %%; memory ratio %.2f\n",
                restRss, restCpu, bareRss, bareCpu, restRss > 0 && bareRss > 0 ? restRss / bareRss : -1.0);
    // What the walkthrough and the closed window leave behind, against a rest that never showed them,
    // and of which kind it is (the medians of each kind).
    const double leftBehind = afterRss > 0 && restRss > 0 ? afterRss - restRss : -1.0;
    const auto kindOver = [&](std::optional<Rest> Run::*after, double vq::bench::ProcessSample::*kind) {
        const auto of = [kind](std::optional<Rest> Run::*field) {
            return [field, kind](const Run& r) { return (r.*field) ? (r.*field)->memory.*kind : -1.0; };
        };
        return medianOf(results, of(after)) - medianOf(results, of(&Run::resting));
    };
    std::printf("  left behind by the walkthrough and the closed window: %.1f MiB over the signed-in rest (anon %+.1f, "
                "file %+.1f, shm %+.1f MiB; goal: within %.0f MiB, %s)\n",
                leftBehind, kindOver(&Run::afterWalkthrough, &vq::bench::ProcessSample::anonMiB),
                kindOver(&Run::afterWalkthrough, &vq::bench::ProcessSample::fileMiB),
                kindOver(&Run::afterWalkthrough, &vq::bench::ProcessSample::shmemMiB), kLeftBehindMiB,
                verdict(afterRss > 0 && restRss > 0 && leftBehind <= kLeftBehindMiB));
    const double afterNoteRss = medianOf(results, rss(&Run::afterNote));
    if (afterNoteRss > 0 && restRss > 0)
        std::printf(
            "  and once the close's note was dismissed: %.1f MiB, %.1f MiB over the signed-in rest (anon %+.1f, "
            "file %+.1f, shm %+.1f MiB)\n",
            afterNoteRss, afterNoteRss - restRss, kindOver(&Run::afterNote, &vq::bench::ProcessSample::anonMiB),
            kindOver(&Run::afterNote, &vq::bench::ProcessSample::fileMiB),
            kindOver(&Run::afterNote, &vq::bench::ProcessSample::shmemMiB));
    return frame > 0 && take >= 0 && afterRss > 0 ? 0 : 1;
}
