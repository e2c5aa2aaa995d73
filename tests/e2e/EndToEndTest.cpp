// The main road as a person lives it, on real peers only: a virtual display with a window
// manager and a tray, a session bus with the accessibility bus on, a keyring holding a signed-in
// session, a private sound server whose microphone speaks, mousepad in front and the fake service.
// The real binary is driven with xdotool alone and checked by independent readers: pyatspi for
// mousepad's text, xclip for the clipboard, pactl for the speakers' volume, and the fake's own
// record of what it received.
#include "EditorPeer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QBuffer>
#include <QClipboard>
#include <QMimeData>
#include <QRegularExpression>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

#include <cmath>

using namespace vq::test;

namespace {

// What the fake answers for every take.
const QString kTranscript = QStringLiteral("Meet me at the harbour at noon.");
constexpr const char* kSink = "vq_speakers";
// Waits for what only delivery does; generous, as a loaded two-core machine is slow.
constexpr int kDeliveryMs = 45000;

// The speakers' volume in percent (the first channel), or -1 when pactl did not answer.
int sinkPercent()
{
    static const QRegularExpression percent(QStringLiteral("(\\d+)%"));
    const auto m = percent.match(output(QStringLiteral("pactl"), {QStringLiteral("get-sink-volume"), QLatin1String(kSink)}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The audio the fake saved from transcription requests, newest last: the PCM of each.
struct ReceivedAudio {
    QString file;
    QByteArray pcm;
    double seconds() const { return double(pcm.size()) / (16000 * 2); }
    // Root mean square of the 16-bit samples.
    double rms() const
    {
        const auto* samples = reinterpret_cast<const qint16*>(pcm.constData());
        const qsizetype n = pcm.size() / 2;
        double sum = 0;
        for (qsizetype i = 0; i < n; ++i)
            sum += double(samples[i]) * samples[i];
        return n ? std::sqrt(sum / double(n)) : 0;
    }
};

QList<ReceivedAudio> receivedAudio(const QString& dir)
{
    QList<ReceivedAudio> list;
    QDir folder(dir);
    const QStringList names = folder.entryList({QStringLiteral("*-file.wav"), QStringLiteral("*-stream.pcm")}, QDir::Files);
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
        return a.section(QLatin1Char('-'), 0, 0).toInt() < b.section(QLatin1Char('-'), 0, 0).toInt();
    });
    for (const QString& name : sorted) {
        QFile f(folder.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        QByteArray bytes = f.readAll();
        // A WAV's samples follow its 44-byte header; a stream is samples only.
        if (name.endsWith(QLatin1String(".wav")))
            bytes = bytes.startsWith("RIFF") ? bytes.mid(44) : QByteArray();
        list.append({name, bytes});
    }
    return list;
}

// Every file below `root` whose bytes hold `needle`.
QStringList filesHolding(const QString& root, const QByteArray& needle)
{
    QStringList found;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(needle))
            found.append(path);
    }
    return found;
}

// A small picture, as a person might have copied from an image viewer.
QByteArray pictureBytes()
{
    QImage image(24, 16, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 10, y * 15, 200));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

class EndToEndTest : public X11Test {
protected:
    void SetUp() override
    {
        X11Test::SetUp();
        ASSERT_TRUE(qEnvironmentVariableIsSet("PULSE_SERVER")) << "the pulse fixture did not start";
        token = QStringLiteral("vq-e2e-") + QUuid::createUuid().toString(QUuid::Id128);
        ASSERT_NO_FATAL_FAILURE(desktop.startBus());
        ASSERT_NO_FATAL_FAILURE(desktop.startKeyring());
        ASSERT_NO_FATAL_FAILURE(desktop.startService(serviceArguments()));
        ASSERT_NO_FATAL_FAILURE(desktop.storeSession(token, QStringLiteral("fake-user-1")));
        ASSERT_NO_FATAL_FAILURE(AppDesktop::setAccessibility(true));
        ASSERT_NO_FATAL_FAILURE(desktop.startTray());
        ASSERT_EQ(run(QStringLiteral("pactl"), {QStringLiteral("set-sink-volume"), QLatin1String(kSink), QStringLiteral("100%")}), 0);
        ASSERT_NO_FATAL_FAILURE(editor.start(desktop.peerPath(QStringLiteral("note.txt"))));
    }
    void TearDown() override
    {
        EXPECT_TRUE(desktop.quitApp()) << "the application did not end on SIGTERM";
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

    // The clipboard as the person left it: a line of text and a picture, served by this process.
    void seedClipboard()
    {
        auto* data = new QMimeData;
        data->setText(QString::fromUtf8(clipText));
        data->setData(QStringLiteral("image/png"), picture);
        QGuiApplication::clipboard()->setMimeData(data);
        ASSERT_EQ(clipboard(QStringLiteral("UTF8_STRING")), clipText) << "the clipboard was not seeded";
        ASSERT_EQ(clipboard(QStringLiteral("image/png")), picture);
    }
    static QByteArray clipboard(const QString& target)
    {
        return xclip({QStringLiteral("-o"), QStringLiteral("-t"), target}).value_or(QByteArray("<no answer>"));
    }

    // Starts the application and checks that it came up signed in with the session the keyring
    // holds.
    void startSignedIn()
    {
        ASSERT_NO_FATAL_FAILURE(desktop.startApp());
        bool sentToken = false;
        for (const QJsonObject& r : desktop.requests())
            if (r.value(QStringLiteral("path")).toString() == QLatin1String("/api/v1/me"))
                sentToken = r.value(QStringLiteral("headers")).toObject().value(QStringLiteral("Authorization")).toString() ==
                            QStringLiteral("Bearer ") + token;
        ASSERT_TRUE(sentToken) << "the account was asked for without the keyring's session";
        ASSERT_TRUE(appLogHas("Event tap installed on its own thread")) << appLog().toStdString();
        ASSERT_TRUE(editor.focus()) << "mousepad lost the focus to the application";
    }

    // Holds the dictate key for `ms` (while the microphone speaks) and lets go; answers the
    // lowest volume the speakers had while it was down.
    int take(int ms)
    {
        const int takesBefore = int(appLog().count("take started \xe2\x80\x94 hold"));
        xdotool({QStringLiteral("keydown"), QStringLiteral("Control_R")});
        QElapsedTimer held;
        held.start();
        EXPECT_TRUE(waitUntil([&] { return appLog().count("take started \xe2\x80\x94 hold") > takesBefore; }, 15000))
            << "the dictate key did not start a take\n"
            << appLog().toStdString();
        int lowest = 1000;
        while (held.elapsed() < ms) {
            const int now = sinkPercent();
            if (now >= 0)
                lowest = std::min(lowest, now);
            QTest::qWait(100);
        }
        xdotool({QStringLiteral("keyup"), QStringLiteral("Control_R")});
        return lowest;
    }

    // The fake answers every take with the transcript and saves the audio it receives.
    virtual QStringList serviceArguments()
    {
        return {QStringLiteral("--transcript"), kTranscript, QStringLiteral("--save"), desktop.peerPath(QStringLiteral("received"))};
    }

    QString token;
    const QByteArray clipText = QByteArrayLiteral("what the person copied before \xe2\x80\x94 kept");
    const QByteArray picture = pictureBytes();
    AppDesktop desktop;
    EditorPeer editor;
};

// Run 1: hold right Ctrl, speak, let go: the words are at mousepad's cursor, the clipboard is as
// it was, other audio was lowered for the take and is back, and the take is in the history.
TEST_F(EndToEndTest, HoldSpeakReleaseTypesTheWordsAtTheCursor)
{
    ASSERT_NO_FATAL_FAILURE(seedClipboard());
    ASSERT_NO_FATAL_FAILURE(startSignedIn());

    const int lowest = take(3000);
    EXPECT_GE(lowest, 0) << "pactl never answered";
    EXPECT_LE(lowest, 7) << "other audio was not lowered during the take";
    EXPECT_GE(lowest, 3) << "other audio was silenced rather than lowered";
    ASSERT_TRUE(appLogHas("finishing take (dictate key released)")) << appLog().toStdString();
    EXPECT_TRUE(waitUntil([] { return sinkPercent() == 100; }, 15000)) << "other audio is not back: " << sinkPercent() << " %";

    // The take reached the service: a recording of the take's length with speech in it.
    const QString received = desktop.peerPath(QStringLiteral("received"));
    const bool sent = waitUntil([&] { return !receivedAudio(received).isEmpty(); }, kDeliveryMs);
    EXPECT_TRUE(sent) << "the service never received the take\n" << appLog().toStdString();
    if (sent) {
        const ReceivedAudio audio = receivedAudio(received).last();
        EXPECT_GT(audio.seconds(), 2.5) << audio.file.toStdString();
        EXPECT_LT(audio.seconds(), 4.0) << audio.file.toStdString();
        EXPECT_GT(audio.rms(), 300.0) << "no speech in " << audio.file.toStdString();
    }

    // The words at the cursor, read back by an independent accessibility client.
    const int landing = sent ? kDeliveryMs : 5000;
    EXPECT_TRUE(waitUntil([&] { return editor.text().endsWith(kTranscript); }, landing))
        << "mousepad holds \"" << editor.text().toStdString() << "\"";
    // The clipboard comes back once the paste is over (just after the words land).
    EXPECT_TRUE(waitUntil([&] { return clipboard(QStringLiteral("UTF8_STRING")) == clipText; }, 15000))
        << "the clipboard's text was not put back: \"" << clipboard(QStringLiteral("UTF8_STRING")).toStdString() << "\"";
    EXPECT_EQ(clipboard(QStringLiteral("image/png")), picture) << "the clipboard's picture was not put back";

    // Filed in the account's history.
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    EXPECT_TRUE(waitUntil([&] {
        QDirIterator it(data, {QStringLiteral("history.json")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly) && f.readAll().contains(kTranscript.toUtf8()))
                return true;
        }
        return false;
    }, landing)) << "the take is not in the history";
}

// Run 2: a second take pressed while the first is still on its way continues its sentence: the
// first loses its final full stop, the service is given the first's words, and the second
// follows them after one space. The fake answers the first take's first request late, so the
// second press surely comes while the first is being delivered (and after the 600 ms in which a
// new press would count as a phantom release of the first).
class EndToEndContinuationTest : public EndToEndTest {
protected:
    QStringList serviceArguments() override
    {
        const QString script = desktop.peerPath(QStringLiteral("late-first-answer.json"));
        QFile file(script);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        const QJsonObject route{{QStringLiteral("method"), QStringLiteral("POST")},
                                {QStringLiteral("path"), QStringLiteral("/api/v1/transcribe")},
                                {QStringLiteral("once"), true},
                                {QStringLiteral("delayMs"), 3000},
                                {QStringLiteral("json"), QJsonObject{{QStringLiteral("text"), kTranscript},
                                                                     {QStringLiteral("speech"), QStringLiteral("present")}}}};
        file.write(QJsonDocument(QJsonObject{{QStringLiteral("routes"), QJsonArray{route}}}).toJson());
        return EndToEndTest::serviceArguments() + QStringList{QStringLiteral("--script"), script};
    }
};

TEST_F(EndToEndContinuationTest, ASecondTakeContinuesTheFirstsSentence)
{
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    take(2500);
    QTest::qWait(1200); // a person's pause, past the phantom-release window
    xdotool({QStringLiteral("keydown"), QStringLiteral("Control_R")});
    EXPECT_TRUE(appLogHas("take continues the previous one (in flight)")) << appLog().toStdString();

    // The person speaks on while the first take's words land, without their full stop, and a
    // moment more (the tap does not believe synthetic keys, such as xdotool's, while the
    // application's own paste is under way).
    QString unstopped = kTranscript;
    unstopped.chop(1);
    EXPECT_TRUE(waitUntil([&] { return editor.text() == unstopped; }, kDeliveryMs))
        << "mousepad holds \"" << editor.text().toStdString() << "\"\n" << appLog().toStdString();
    QTest::qWait(1000);
    xdotool({QStringLiteral("keyup"), QStringLiteral("Control_R")});

    const QString expected = unstopped + QLatin1Char(' ') + kTranscript;
    EXPECT_TRUE(waitUntil([&] { return editor.text() == expected; }, kDeliveryMs))
        << "mousepad holds \"" << editor.text().toStdString() << "\"\n" << appLog().toStdString();

    QStringList priors;
    for (const QJsonObject& r : desktop.requests())
        if (r.value(QStringLiteral("path")).toString() == QLatin1String("/api/v1/transcribe"))
            priors.append(r.value(QStringLiteral("fields")).toObject().value(QStringLiteral("prior")).toString());
    ASSERT_FALSE(priors.isEmpty());
    EXPECT_EQ(priors.last(), unstopped) << "the service was not given the earlier words";
}

// Run 4: Escape during a take cancels it: nothing is sent or pasted, and the Escape never reaches
// mousepad (whose search bar it would close).
TEST_F(EndToEndTest, EscapeDuringATakeCancelsItWithoutReachingTheEditor)
{
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+f")});
    xdotool({QStringLiteral("type"), QStringLiteral("needle")});
    ASSERT_TRUE(waitUntil([&] { return editor.text() == QLatin1String("needle"); }, 15000))
        << "mousepad's search bar did not open: focus on \"" << editor.text().toStdString() << "\"";

    xdotool({QStringLiteral("keydown"), QStringLiteral("Control_R")});
    ASSERT_TRUE(appLogHas("take started \xe2\x80\x94 hold")) << appLog().toStdString();
    xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    EXPECT_TRUE(appLogHas("cancelling take (Escape)")) << appLog().toStdString();
    xdotool({QStringLiteral("keyup"), QStringLiteral("Control_R")});
    EXPECT_TRUE(waitUntil([] { return sinkPercent() == 100; }, 15000)) << "other audio is not back after the cancel";

    // A marker typed after: once the search bar shows it, every key before it has reached
    // mousepad or never will. Had the Escape reached it, the bar would be closed and the marker
    // in the document.
    xdotool({QStringLiteral("type"), QStringLiteral("x")});
    EXPECT_TRUE(waitUntil([&] { return editor.text() == QLatin1String("needlex"); }, 15000))
        << "focus on \"" << editor.text().toStdString() << "\"";
    EXPECT_FALSE(desktop.serviceSaw(QStringLiteral("/api/v1/transcribe"))) << "a cancelled take was sent";

    // Outside a take Escape belongs to mousepad: the bar closes onto an empty document.
    xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    EXPECT_TRUE(waitUntil([&] {
        const QJsonObject focus = pyatspiFocus();
        return focus.contains(QStringLiteral("role")) && focus.value(QStringLiteral("text")).toString().isEmpty();
    }, 15000)) << "focus on \"" << editor.text().toStdString() << "\"";
    EXPECT_FALSE(appLog().contains("recording handed off: ")) << "a cancelled take was handed on";
}

} // namespace
