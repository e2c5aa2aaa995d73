// The main road as a person lives it, on real peers only: a virtual display with a window
// manager and a tray, a session bus with the accessibility bus on, a keyring holding a signed-in
// session, a private sound server whose microphone speaks, mousepad in front and the fake service.
// The real binary is driven with xdotool alone and checked by independent readers (EndToEndTest.h).
#include "EndToEndTest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

using namespace vq::test;

namespace {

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
    EXPECT_TRUE(waitUntil([] { return sinkPercent() == 100; }, 15000))
        << "other audio is not back: " << sinkPercent() << " %";

    // The take reached the service: a recording of the take's length with speech in it.
    const QString received = receivedFolder();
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
        << "the clipboard's text was not put back: \"" << clipboard(QStringLiteral("UTF8_STRING")).toStdString()
        << "\"";
    EXPECT_EQ(clipboard(QStringLiteral("image/png")), picture) << "the clipboard's picture was not put back";

    // Filed in the account's history.
    EXPECT_TRUE(waitUntil(
        [&] {
            const QList<QJsonObject> entries = historyEntries();
            return std::any_of(entries.begin(), entries.end(), [](const QJsonObject& e) {
                return e.value(QStringLiteral("text")).toString() == kTranscript;
            });
        },
        landing))
        << "the take is not in the history";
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
        const QJsonObject route{{QStringLiteral("method"), QStringLiteral("POST")},
                                {QStringLiteral("path"), QStringLiteral("/api/v1/transcribe")},
                                {QStringLiteral("once"), true},
                                {QStringLiteral("delayMs"), 3000},
                                {QStringLiteral("json"),
                                 QJsonObject{{QStringLiteral("text"), kTranscript},
                                             {QStringLiteral("speech"), QStringLiteral("present")}}}};
        return scriptedService({route});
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
        << "mousepad holds \"" << editor.text().toStdString() << "\"\n"
        << appLog().toStdString();
    QTest::qWait(1000);
    xdotool({QStringLiteral("keyup"), QStringLiteral("Control_R")});

    const QString expected = unstopped + QLatin1Char(' ') + kTranscript;
    EXPECT_TRUE(waitUntil([&] { return editor.text() == expected; }, kDeliveryMs))
        << "mousepad holds \"" << editor.text().toStdString() << "\"\n"
        << appLog().toStdString();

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
    EXPECT_TRUE(waitUntil(
        [&] {
            const QJsonObject focus = pyatspiFocus();
            return focus.contains(QStringLiteral("role")) && focus.value(QStringLiteral("text")).toString().isEmpty();
        },
        15000))
        << "focus on \"" << editor.text().toStdString() << "\"";
    EXPECT_FALSE(appLog().contains("recording handed off: ")) << "a cancelled take was handed on";
}

} // namespace
