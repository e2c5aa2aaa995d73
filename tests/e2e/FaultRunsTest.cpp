// The main road under hands-free takes and faults, on the same real peers as EndToEndTest.cpp: a
// hands-free take of speech, silence and speech streams while the person speaks; and whatever
// goes wrong (the service overloaded or gone mid-request, the microphone pulled out, the
// application killed), nothing the person said is lost.
#include "EndToEndTest.h"

#include "core/Defaults.h"
#include "hotkeys/Shortcut.h"
#include "hotkeys/ShortcutSettings.h"
#include "support/PipeMicrophone.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <unistd.h>

using namespace vq;
using namespace vq::test;

namespace {

constexpr const char* kChunk = "/api/v1/transcribe/chunk";

// The person pauses: the paced writer feeds silence while this file exists, and speaks again from
// the start of its first sentence once it is gone.
class Pause {
public:
    Pause() : m_file(QDir(qEnvironmentVariable("VQ_PULSE_DIR")).filePath(QStringLiteral("quiet"))) { }
    ~Pause() { speak(); }
    void silence() { QFile(m_file).open(QIODevice::WriteOnly); }
    void speak() { QFile::remove(m_file); }

private:
    QString m_file;
};

// Run 3: a hands-free take of about 12 s (a sentence, a pause of 5 s, another sentence) started and
// ended with the hands-free key the person bound: its audio is streamed in slices while the person
// speaks, the text lands, and the recording the service got holds both sentences, the pause cut
// down by the speech gate.
class HandsFreeTest : public EndToEndTest {
protected:
    // F9 in the stored (position-based) key codes.
    static constexpr quint16 kF9 = 101;

    void bindHandsFreeKey()
    {
        Defaults defaults(Defaults::defaultFilePath());
        PreferenceStore preferences{defaults};
        ShortcutSettings shortcutSettings{preferences};
        shortcutSettings.setHandsFree({Shortcut::key(kF9)});
    }
};

TEST_F(HandsFreeTest, SpeechSilenceSpeechStreamsSlicesAndLandsWhole)
{
    bindHandsFreeKey();
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    Pause pause;

    xdotool({QStringLiteral("key"), QStringLiteral("F9")});
    ASSERT_TRUE(appLogHas("take started \xe2\x80\x94 hands-free")) << appLog().toStdString();
    QElapsedTimer took;
    took.start();
    pause.speak();
    EXPECT_TRUE(appLogHas("speech gate on (hands-free)")) << appLog().toStdString();
    QTest::qWait(3500);
    pause.silence();
    QTest::qWait(5000);
    pause.speak();
    QTest::qWait(3500);
    const int slicesDuringTake = requestsTo(desktop, kChunk);
    xdotool({QStringLiteral("key"), QStringLiteral("F9")});
    const qint64 held = took.elapsed();
    EXPECT_TRUE(appLogHas("finishing take (hands-free key pressed again)")) << appLog().toStdString();
    EXPECT_TRUE(waitUntil([] { return sinkPercent() == 100; }, 15000))
        << "other audio is not back: " << sinkPercent() << " %";

    // Slices went out while the person spoke, not only at the end.
    EXPECT_GE(slicesDuringTake, 1) << "nothing was streamed during the take";
    EXPECT_TRUE(waitUntil([&] { return requestsTo(desktop, kChunk) >= 2; }, kDeliveryMs))
        << requestsTo(desktop, kChunk) << " slices for a " << held << " ms take";

    EXPECT_TRUE(waitUntil([&] { return editor.text().endsWith(kTranscript); }, kDeliveryMs))
        << "mousepad holds \"" << editor.text().toStdString() << "\"\n"
        << appLog().toStdString();

    // Both sentences reached the service, and the pause was cut down to the gate's tail and lead-in.
    const QList<ReceivedAudio> received = receivedAudio(receivedFolder());
    ASSERT_FALSE(received.isEmpty());
    const ReceivedAudio& audio = received.last();
    const double length = audio.seconds();
    EXPECT_GT(length, 5.0) << audio.file.toStdString();
    EXPECT_LT(length, double(held) / 1000 - 2.0) << "the pause was passed whole: " << audio.file.toStdString();
    EXPECT_GT(audio.rms(0, length / 2), 300.0) << "no speech in the first half of " << audio.file.toStdString();
    EXPECT_GT(audio.rms(length / 2, length), 300.0) << "no speech in the second half of " << audio.file.toStdString();
    EXPECT_GE(audio.longestQuiet(1.0, length - 1.0, 30.0), 0.3) << "no pause between the sentences";
}

// Run 4: faults, nothing lost. Each take is 3 s of speech; the service (or the microphone, or the
// application) fails along the way, and the take still reaches mousepad.
class FaultTest : public EndToEndTest {
protected:
    // The account endpoint answering 503 after its first `afterRequests` answers (the launch's):
    // the application's probe of the service, which clears the outage message once the service
    // answers, keeps failing, so the message stays up until the person presses its retry however
    // long the test's own steps take.
    static QJsonObject accountDown(int afterRequests = 0)
    {
        return {{QStringLiteral("method"), QStringLiteral("GET")},
                {QStringLiteral("path"), QStringLiteral("/api/v1/me")},
                {QStringLiteral("behaviour"), QStringLiteral("respond")},
                {QStringLiteral("status"), 503},
                {QStringLiteral("afterRequests"), afterRequests},
                {QStringLiteral("json"), QJsonObject{{QStringLiteral("error"), QStringLiteral("overloaded")}}}};
    }

    // The take failed for good: filed in the history with its recording, and the outage message
    // is up; then the service is back (a fresh fake on the same port) and the person clicks the
    // message's retry: the take is sent again and its words land.
    void retryAfterOutage()
    {
        EXPECT_TRUE(appLogHas("message pill.msg.outage raised", kDeliveryMs)) << appLog().toStdString();
        const QList<QJsonObject> failed = failedEntries();
        ASSERT_EQ(failed.size(), 1) << "the failed take is not in the history once";
        QFile recording(recordingOf(failed.first()));
        ASSERT_TRUE(recording.open(QIODevice::ReadOnly)) << "no recording kept for the failed take";
        const QByteArray kept = recording.readAll();
        EXPECT_GT(kept.size(), 2 * 32000) << recording.fileName().toStdString();
        EXPECT_EQ(editor.text(), QString()) << "a failed take pasted something";

        // Dictation is back; the account endpoint is still down, so only the person's retry can
        // end the message.
        ASSERT_NO_FATAL_FAILURE(desktop.restartService(EndToEndTest::scriptedService({accountDown()})));
        EXPECT_EQ(pressPillButton(QStringLiteral("Retry")), QLatin1String("Retry")) << readPill().toStdString() << "\n"
                                                                                    << appLog().toStdString();
        EXPECT_TRUE(waitUntil([&] { return editor.text().endsWith(kTranscript); }, kDeliveryMs))
            << "mousepad holds \"" << editor.text().toStdString() << "\"\n"
            << appLog().toStdString();
        EXPECT_TRUE(waitUntil([&] { return historyHasText(kTranscript) && failedEntries().isEmpty(); }, 15000))
            << "the history entry was not completed";
        const QList<ReceivedAudio> received = receivedAudio(receivedFolder());
        ASSERT_FALSE(received.isEmpty()) << "the retry sent nothing";
        EXPECT_TRUE(received.last().pcm == kept.mid(44)) << "the retry did not send the kept recording";
        // The kept recording is whole by what its entry's duration says: how much of the three
        // seconds held a loaded machine's capture start misses does not count.
        const double seconds = failed.first().value(QStringLiteral("duration")).toDouble();
        EXPECT_TRUE(seconds > 2.0 && kept.size() >= (44 + qint64(seconds * 32000.0)) * 99 / 100)
            << kept.size() << " bytes kept of a take of " << seconds << " s";
        EXPECT_GT(received.last().rms(), 300.0) << "no speech in " << received.last().file.toStdString();
    }
};

class UnavailableServiceTest : public FaultTest {
protected:
    QStringList serviceArguments() override
    {
        return scriptedService({transcribeRoute(QStringLiteral("respond"), 503), accountDown(1)});
    }
};

TEST_F(UnavailableServiceTest, ThreeAnswersOf503KeepTheTakeForTheOutageRetry)
{
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    take(3000);
    EXPECT_TRUE(appLogHas("Dictation try 2 unavailable", kDeliveryMs)) << appLog().toStdString();
    ASSERT_NO_FATAL_FAILURE(retryAfterOutage());
    EXPECT_GE(requestsTo(desktop, kTranscribe), 4) << "fewer attempts than the ladder's three, plus the retry";
}

class StalledServiceTest : public FaultTest {
protected:
    QStringList serviceArguments() override { return scriptedService({transcribeRoute(QStringLiteral("stall"))}); }
};

TEST_F(StalledServiceTest, AServiceKilledMidRequestKeepsTheTakeForTheOutageRetry)
{
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    take(3000);
    ASSERT_TRUE(waitUntil([&] { return requestsTo(desktop, kTranscribe) >= 1; }, kDeliveryMs))
        << "the take was never sent\n"
        << appLog().toStdString();
    QTest::qWait(1000);
    desktop.killService();
    ASSERT_NO_FATAL_FAILURE(retryAfterOutage());
}

// The microphone is pulled out half-way through a take: the take keeps what it heard and is
// delivered.
TEST_F(EndToEndTest, AMicrophonePulledOutMidTakeDeliversWhatItHeard)
{
    const QString source = QStringLiteral("vq_e2e_plug_%1").arg(::getpid());
    const QString module = plugPipeMicrophone(source, QStringLiteral("Plugged-Mic"));
    ASSERT_FALSE(module.isEmpty());
    // Whatever happens, the fixture's own microphone is the default again afterwards.
    struct BackToUsual {
        QString module;
        ~BackToUsual()
        {
            pactl({QStringLiteral("unload-module"), module});
            pactl({QStringLiteral("set-default-source"), qEnvironmentVariable("VQ_PULSE_MIC")});
        }
    } backToUsual{module};
    ASSERT_EQ(run(QStringLiteral("pactl"), {QStringLiteral("set-default-source"), source}), 0);

    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    bool unplugged = false;
    take(4000, [&] { unplugged = run(QStringLiteral("pactl"), {QStringLiteral("unload-module"), module}) == 0; });
    EXPECT_TRUE(unplugged);

    EXPECT_TRUE(waitUntil([&] { return editor.text().endsWith(kTranscript); }, kDeliveryMs))
        << "mousepad holds \"" << editor.text().toStdString() << "\"\n"
        << appLog().toStdString();
    const QList<ReceivedAudio> received = receivedAudio(receivedFolder());
    ASSERT_FALSE(received.isEmpty()) << "the take was never sent";
    EXPECT_GT(received.last().seconds(), 1.0) << "what the microphone heard was not kept";
    EXPECT_GT(received.last().rms(), 300.0) << "no speech in " << received.last().file.toStdString();
    EXPECT_TRUE(historyHasText(kTranscript));
}

// The application is killed while other audio is lowered for a take: the next launch puts the
// speakers' volume back.
TEST_F(EndToEndTest, AKillWhileDuckedIsMendedByTheNextLaunch)
{
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    xdotool({QStringLiteral("keydown"), QStringLiteral("Control_R")});
    const bool ducked = waitUntil([] { return sinkPercent() >= 0 && sinkPercent() <= 7; }, 15000);
    desktop.killApp();
    xdotool({QStringLiteral("keyup"), QStringLiteral("Control_R")});
    ASSERT_TRUE(ducked) << "other audio was never lowered\n" << appLog().toStdString();
    QTest::qWait(1000);
    EXPECT_LE(sinkPercent(), 7) << "the volume came back without the application";

    const int launches = int(appLog().count("---- launch "));
    ASSERT_NO_FATAL_FAILURE(desktop.startApp());
    EXPECT_TRUE(waitUntil([&] { return appLog().count("---- launch ") > launches; }, 15000)) << appLog().toStdString();
    EXPECT_TRUE(waitUntil([] { return sinkPercent() == 100; }, 15000))
        << "the volume was left lowered: " << sinkPercent() << " %\n"
        << appLog().toStdString();
    EXPECT_TRUE(appLogHas("Put back an output volume left ducked by a previous run")) << appLog().toStdString();
}

} // namespace
