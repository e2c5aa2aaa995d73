/*
 * Sets up the desktop for a whole run, drives the application with synthetic keys and reads back
 * what it left: the audio the service saved, the history, the overlay windows and the clipboard.
 * SetUp prepares the peers and the editor, startSignedIn then launches the application, and take
 * holds the dictate key once that launch is over. The readers of files, pactl and xdotool keep no
 * results between calls, so a test can poll them. TearDown ends the application before it searches
 * the files for the session token.
 */
#include "EndToEndTest.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QJsonDocument>
#include <QMimeData>
#include <QRegularExpression>
#include <QTest>
#include <QUuid>

#include <algorithm>
#include <cmath>

namespace vq::test {

int sinkPercent()
{
    static const QRegularExpression percent(QStringLiteral("(\\d+)%"));
    const auto m = percent.match(
        output(QStringLiteral("pactl"), {QStringLiteral("get-sink-volume"), QLatin1String(kSink)}));
    // The first percentage printed stands for the whole sink; -1 means there was none, and take
    // skips such a reading.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

double ReceivedAudio::rms(double from, double to) const
{
    // The bytes are read as 16-bit samples, 16000 to the second, so from 0.5 to 1.0 covers samples
    // 8000 to 15999.
    const auto* samples = reinterpret_cast<const qint16*>(pcm.constData());
    const qsizetype count = pcm.size() / 2;
    const qsizetype first = std::clamp<qsizetype>(qsizetype(from * 16000), 0, count);
    // The cap on `to` keeps a huge or infinite end within qsizetype when converted; clamping from
    // `first` makes a reversed range empty, which gives 0.
    const qsizetype last = std::clamp<qsizetype>(qsizetype(std::min(to, 1e6) * 16000), first, count);
    double sum = 0;
    for (qsizetype i = first; i < last; ++i)
        sum += double(samples[i]) * samples[i];
    return last > first ? std::sqrt(sum / double(last - first)) : 0;
}

double ReceivedAudio::longestQuiet(double from, double to, double threshold) const
{
    constexpr double window = 0.05;
    double longest = 0;
    double run = 0;
    // Steps through 50 ms windows that do not overlap, and a loud one resets the run: quiet,
    // quiet, loud, quiet gives 0.05, 0.10, 0, 0.05, so the result is 0.10. A tail shorter than a
    // window is not looked at.
    for (double t = from; t + window <= std::min(to, seconds()); t += window) {
        run = rms(t, t + window) < threshold ? run + window : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

QList<ReceivedAudio> receivedAudio(const QString& dir)
{
    QList<ReceivedAudio> list;
    QDir folder(dir);
    QStringList names = folder.entryList({QStringLiteral("*-file.wav"), QStringLiteral("*-stream.pcm")}, QDir::Files);
    // Sorted by the number before the first dash, since text order would put 10 before 2; tests
    // take the last entry as the latest arrival.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.section(QLatin1Char('-'), 0, 0).toInt() < b.section(QLatin1Char('-'), 0, 0).toInt();
    });
    for (const QString& name : names) {
        QFile f(folder.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        QByteArray bytes = f.readAll();
        // A WAV's samples follow its 44-byte header; a stream is samples only.
        if (name.endsWith(QLatin1String(".wav")))
            bytes = bytes.startsWith("RIFF") ? bytes.mid(44) : QByteArray();
        // A .wav that does not open with RIFF is still listed, with no samples, so its arrival
        // counts.
        list.append({name, bytes});
    }
    return list;
}

QStringList filesHolding(const QString& root, const QByteArray& needle)
{
    QStringList found;
    // Hidden folders are searched too, while symbolic links are left out, which keeps the search
    // under `root`. Files that cannot be opened are passed over silently.
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(needle))
            found.append(path);
    }
    return found;
}

QString historyFolder()
{
    QDirIterator it(qEnvironmentVariable("XDG_DATA_HOME"), {QStringLiteral("history.json")}, QDir::Files,
                    QDirIterator::Subdirectories);
    // The first history.json found decides the folder; the result is empty until one has been
    // written.
    return it.hasNext() ? QFileInfo(it.next()).path() : QString();
}

QList<QJsonObject> historyEntries()
{
    QList<QJsonObject> entries;
    const QString folder = historyFolder();
    QFile f(folder + QStringLiteral("/history.json"));
    // An empty folder would turn the path into /history.json at the root, so it is ruled out
    // before the open. A file that does not parse also gives an empty list, and a polling test
    // simply tries again.
    if (folder.isEmpty() || !f.open(QIODevice::ReadOnly))
        return entries;
    for (const QJsonValue& entry : QJsonDocument::fromJson(f.readAll()).array())
        entries.append(entry.toObject());
    return entries;
}

bool historyHasText(const QString& text)
{
    const QList<QJsonObject> entries = historyEntries();
    return std::any_of(entries.begin(), entries.end(),
                       [&](const QJsonObject& e) { return e.value(QStringLiteral("text")).toString() == text; });
}

QList<QJsonObject> failedEntries()
{
    QList<QJsonObject> failed;
    for (const QJsonObject& e : historyEntries())
        if (e.value(QStringLiteral("failed")).toBool())
            failed.append(e);
    return failed;
}

QString recordingOf(const QJsonObject& entry)
{
    // The file name carries the id in capitals, and case matters here: id "ab-1" gives
    // audio/AB-1.wav. The path is only built, not checked for existence.
    return historyFolder() + QStringLiteral("/audio/") + entry.value(QStringLiteral("id")).toString().toUpper() +
        QStringLiteral(".wav");
}

int requestsTo(const AppDesktop& desktop, const char* path)
{
    const QList<QJsonObject> requests = desktop.requests();
    // Counts requests of any method whose path matches exactly.
    return int(std::count_if(requests.begin(), requests.end(), [path](const QJsonObject& r) {
        return r.value(QStringLiteral("path")).toString() == QLatin1String(path);
    }));
}

QJsonObject transcribeRoute(const QString& behaviour, int status, int delayMs)
{
    // The error body is only a default: a caller can insert its own "json", which replaces this
    // one, as the consent test does.
    QJsonObject route{{QStringLiteral("method"), QStringLiteral("POST")},
                      {QStringLiteral("path"), QLatin1String(kTranscribe)},
                      {QStringLiteral("behaviour"), behaviour},
                      {QStringLiteral("status"), status},
                      {QStringLiteral("json"), QJsonObject{{QStringLiteral("error"), QStringLiteral("overloaded")}}}};
    if (delayMs > 0)
        route.insert(QStringLiteral("delayMs"), delayMs);
    return route;
}

std::optional<QRect> appOverlay(qint64 pid, int width)
{
    const QString ids = output(QStringLiteral("xdotool"),
                               {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                QString::number(pid), QStringLiteral("--name"), QStringLiteral("^Voxquill$")});
    // One process can have several visible windows with this title, so the width picks the right
    // one.
    for (const QString& id : ids.split('\n', Qt::SkipEmptyParts)) {
        // Moving an edge keeps the size and setting a size keeps the corner, so the order of the
        // printed lines does not matter. A window gone since the search leaves the width at 0.
        QRect frame(-1, -1, 0, 0);
        for (const QString& line :
             output(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id})
                 .split('\n')) {
            const QString value = line.section('=', 1);
            if (line.startsWith(QLatin1String("X=")))
                frame.moveLeft(value.toInt());
            else if (line.startsWith(QLatin1String("Y=")))
                frame.moveTop(value.toInt());
            else if (line.startsWith(QLatin1String("WIDTH=")))
                frame.setWidth(value.toInt());
            else if (line.startsWith(QLatin1String("HEIGHT=")))
                frame.setHeight(value.toInt());
        }
        if (frame.width() == width)
            return frame;
    }
    return std::nullopt;
}

QPoint pillOrigin(qint64 pid)
{
    // The panel is 800 wide; the tray's icon window is small.
    const std::optional<QRect> frame = appOverlay(pid, 800);
    return frame ? frame->topLeft() : QPoint(-1, -1);
}

QByteArray pictureBytes()
{
    QImage image(24, 16, QImage::Format_RGB32);
    // The gradient stays within a colour byte: x reaches 23, giving 230, and y reaches 15, giving
    // 225.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 10, y * 15, 200));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

void EndToEndTest::SetUp()
{
    X11Test::SetUp();
    ASSERT_TRUE(qEnvironmentVariableIsSet("PULSE_SERVER")) << "the case's sound server did not start";
    // A new token for each run means that a match in TearDown's search cannot be left over from
    // another run.
    token = QStringLiteral("vq-e2e-") + QUuid::createUuid().toString(QUuid::Id128);
    ASSERT_NO_FATAL_FAILURE(desktop.startBus());
    ASSERT_NO_FATAL_FAILURE(desktop.startKeyring());
    ASSERT_NO_FATAL_FAILURE(desktop.startService(serviceArguments()));
    // The session goes in after the bus and keyring are up and before a test launches the
    // application, which reads it at launch.
    if (startsSignedIn()) {
        ASSERT_NO_FATAL_FAILURE(desktop.storeSession(token, QStringLiteral("fake-user-1")));
    }
    ASSERT_NO_FATAL_FAILURE(AppDesktop::setAccessibility(true));
    ASSERT_NO_FATAL_FAILURE(desktop.startTray());
    // Full volume is the baseline: tests wait for the sink to return to 100 after a take.
    ASSERT_EQ(
        run(QStringLiteral("pactl"), {QStringLiteral("set-sink-volume"), QLatin1String(kSink), QStringLiteral("100%")}),
        0);
    ASSERT_NO_FATAL_FAILURE(editor.start(desktop.peerPath(QStringLiteral("note.txt"))));
}

// These checks use EXPECT, so a failed one does not skip the rest or the base class's TearDown.
// The file search starts at the parent of HOME, which takes in the folders beside it.
void EndToEndTest::TearDown()
{
    EXPECT_TRUE(desktop.quitApp()) << "the application did not end cleanly on SIGTERM";
    // After every run: the session token is in no file the application wrote (its log, its
    // settings, its history, its caches) and in no URL it asked for.
    EXPECT_EQ(filesHolding(QDir(qEnvironmentVariable("HOME")).filePath(QStringLiteral("..")), token.toUtf8()),
              QStringList())
        << "the session token was written in the clear";
    for (const QJsonObject& r : desktop.requests()) {
        const QString url = r.value(QStringLiteral("path")).toString() + r.value(QStringLiteral("query")).toString();
        EXPECT_FALSE(url.contains(token)) << "the session token was sent in a URL: " << url.toStdString();
    }
    X11Test::TearDown();
}

void EndToEndTest::seedClipboard()
{
    auto* data = new QMimeData;
    data->setText(QString::fromUtf8(clipText));
    data->setData(QStringLiteral("image/png"), picture);
    // The clipboard takes ownership of `data`, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
    ASSERT_EQ(clipboard(QStringLiteral("UTF8_STRING")), clipText) << "the clipboard was not seeded";
    ASSERT_EQ(clipboard(QStringLiteral("image/png")), picture);
}

QByteArray EndToEndTest::clipboard(const QString& target)
{
    // The marker tells a clipboard that gave no answer from one that answered with nothing.
    return xclip({QStringLiteral("-o"), QStringLiteral("-t"), target}).value_or(QByteArray("<no answer>"));
}

void EndToEndTest::startSignedIn()
{
    ASSERT_NO_FATAL_FAILURE(desktop.startApp());
    // Each matching request overwrites the result, so the last one decides; with none it stays
    // false.
    bool sentToken = false;
    for (const QJsonObject& r : desktop.requests())
        if (r.value(QStringLiteral("path")).toString() == QLatin1String("/api/v1/me"))
            sentToken =
                r.value(QStringLiteral("headers")).toObject().value(QStringLiteral("Authorization")).toString() ==
                QStringLiteral("Bearer ") + token;
    ASSERT_TRUE(sentToken) << "the account was asked for without the keyring's session";
    ASSERT_TRUE(appLogHas("Event tap installed on its own thread")) << appLog().toStdString();
    // Takes begin once the launch is over: until then the main thread is still making the bar,
    // and a press is only acted on (its recording begun) when that is done.
    ASSERT_TRUE(appLogHas("launch stage: launched")) << appLog().toStdString();
    ASSERT_TRUE(editor.focus()) << "mousepad lost the focus to the application";
}

int EndToEndTest::take(int ms, const std::function<void()>& midway)
{
    // Earlier takes leave the same line in the log, so the count has to rise: after one take, from
    // 1 to 2.
    const int takesBefore = int(appLog().count("take started \xe2\x80\x94 hold"));
    xdotool({QStringLiteral("keydown"), QStringLiteral("Control_R")});
    QElapsedTimer held;
    // The clock runs from the key press, so waiting for the log line uses up part of the hold: 400
    // ms of waiting leaves 2600 of 3000.
    held.start();
    // A failure here must not leave the function, or the key would stay down for whatever follows.
    EXPECT_TRUE(waitUntil([&] { return appLog().count("take started \xe2\x80\x94 hold") > takesBefore; }, 15000))
        << "the dictate key did not start a take\n"
        << appLog().toStdString();
    // Starts far above a normal volume, so the first valid reading replaces it.
    int lowest = 1000;
    bool halfway = false;
    while (held.elapsed() < ms) {
        const int now = sinkPercent();
        if (now >= 0)
            lowest = std::min(lowest, now);
        // Runs once, at the first pass from half of `ms` on. The key stays down meanwhile, so a
        // slow `midway` can stretch the hold past `ms`.
        if (midway && !halfway && held.elapsed() >= ms / 2) {
            halfway = true;
            midway();
        }
        // qWait keeps the event loop running, which this process needs in order to serve the
        // clipboard it owns after seedClipboard.
        QTest::qWait(100);
    }
    xdotool({QStringLiteral("keyup"), QStringLiteral("Control_R")});
    return lowest;
}

QStringList EndToEndTest::serviceArguments()
{
    return {QStringLiteral("--transcript"), kTranscript, QStringLiteral("--save"), receivedFolder()};
}

QStringList EndToEndTest::scriptedService(const QJsonArray& routes)
{
    // A fresh name for each call keeps a second script from overwriting the first.
    const QString script = desktop.peerPath(
        QStringLiteral("routes-%1.json").arg(QUuid::createUuid().toString(QUuid::Id128)));
    QFile file(script);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(QJsonObject{{QStringLiteral("routes"), routes}}).toJson());
    // The qualified call matters: overrides of serviceArguments call this function, and a virtual
    // call would come back to them without end. The script is flushed when `file` is destroyed on
    // return, before the service gets its path.
    return EndToEndTest::serviceArguments() + QStringList{QStringLiteral("--script"), script};
}

QString EndToEndTest::readPill()
{
    return QString::fromUtf8(QJsonDocument(pyatspiPill(desktop.app().processId(), {}, desktop.environment()))
                                 .toJson(QJsonDocument::Compact));
}

QStringList EndToEndTest::pillButtons()
{
    // An answer without "buttons" gives an empty list.
    QStringList names;
    for (const QJsonValue& v :
         pyatspiPill(desktop.app().processId(), {}, desktop.environment()).value(QStringLiteral("buttons")).toArray())
        names.append(v.toString());
    return names;
}

QString EndToEndTest::pressPillButton(const QString& name)
{
    // The result is empty when the answer has no "pressed" entry.
    return pyatspiPill(desktop.app().processId(), name, desktop.environment())
        .value(QStringLiteral("pressed"))
        .toString();
}

} // namespace vq::test
