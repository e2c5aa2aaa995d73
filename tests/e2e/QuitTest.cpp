// Quitting at every stage of a take, on the same real peers as EndToEndTest.cpp: SIGTERM while the
// person speaks, right at the release, while the service stalls or the retry ladder waits, while
// the text is being pasted, and while the correction watch looks at the field. The application
// ends cleanly each time (exit status 0, which a sanitizer's report would change), and the history
// holds the take once: with its text when the text was filed, else as a failed entry whose
// recording can be sent again.
#include "EndToEndTest.h"

#include "core/Defaults.h"
#include "dictionary/LearningSettings.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <thread>

using namespace vq;
using namespace vq::test;

namespace {

// What the history holds after the quit.
enum class Filed {
    failedWithRecording, // one failed entry, its recording kept
    transcript, // one entry with the take's text, none failed
};

struct Stage {
    const char* name;
    QJsonArray routes; // the fake's scripted answers (none: it answers every take with the transcript)
    Filed filed;
};

void PrintTo(const Stage& stage, std::ostream* os) { *os << stage.name; }

// Waits for `done` without running this process's event loop: the clipboard it serves goes unanswered.
bool waitBlocked(const std::function<bool()>& done, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

class QuitTest : public EndToEndTest, public ::testing::WithParamInterface<Stage> {
protected:
    QStringList serviceArguments() override
    {
        const QJsonArray routes = GetParam().routes;
        return routes.isEmpty() ? EndToEndTest::serviceArguments() : scriptedService(routes);
    }

    // The person learns from their fixes: the watch follows every landed take.
    static void learnFromFixes()
    {
        Defaults defaults(Defaults::defaultFilePath());
        PreferenceStore preferences{defaults};
        LearningSettings learningSettings{preferences};
        learningSettings.setContextAccuracy(true);
        learningSettings.setLearnFromFixes(true);
    }

    // Holds the dictate key until the take has recorded `ms`.
    void holdFor(int ms)
    {
        const int takesBefore = int(appLog().count("take started \xe2\x80\x94 hold"));
        xdotool({QStringLiteral("keydown"), QStringLiteral("Control_R")});
        ASSERT_TRUE(waitUntil([&] { return appLog().count("take started \xe2\x80\x94 hold") > takesBefore; }, 15000))
            << appLog().toStdString();
        QTest::qWait(ms);
    }
    void letGo() { xdotool({QStringLiteral("keyup"), QStringLiteral("Control_R")}); }
};

TEST_P(QuitTest, SigtermEndsCleanlyAndTheHistoryHoldsTheTakeOnce)
{
    const QString stage = QLatin1String(GetParam().name);
    if (stage == QLatin1String("pasting")) {
        ASSERT_NO_FATAL_FAILURE(seedClipboard());
    }
    if (stage == QLatin1String("correction watch armed"))
        learnFromFixes();
    ASSERT_NO_FATAL_FAILURE(startSignedIn());

    if (stage == QLatin1String("recording")) {
        ASSERT_NO_FATAL_FAILURE(holdFor(2500));
        EXPECT_TRUE(desktop.quitApp()) << "the application did not end cleanly\n" << appLog().toStdString();
        letGo();
    } else {
        ASSERT_NO_FATAL_FAILURE(holdFor(3000));
        letGo();
        if (stage == QLatin1String("uploading")) {
            // At once: the recording stops, is handed over and sent while the application ends.
        } else if (stage == QLatin1String("a stalled service")) {
            ASSERT_TRUE(waitUntil([&] { return requestsTo(desktop, kTranscribe) >= 1; }, kDeliveryMs))
                << appLog().toStdString();
        } else if (stage == QLatin1String("waiting on the retry ladder")) {
            ASSERT_TRUE(appLogHas("Dictation try 1 unavailable", kDeliveryMs)) << appLog().toStdString();
        } else if (stage == QLatin1String("pasting")) {
            // The paste starts by copying the clipboard, which this process serves: while it does
            // not answer, the paste waits (up to its one second), and the quit comes then.
            ASSERT_TRUE(waitBlocked([] { return historyHasText(kTranscript); }, kDeliveryMs)) << appLog().toStdString();
        } else if (stage == QLatin1String("correction watch armed")) {
            ASSERT_TRUE(waitUntil([&] { return editor.text().endsWith(kTranscript); }, kDeliveryMs))
                << appLog().toStdString();
            QTest::qWait(2500); // the watch opens after a second and reads the field every second
        }
        EXPECT_TRUE(desktop.quitApp()) << "the application did not end cleanly\n" << appLog().toStdString();
    }

    const QList<QJsonObject> entries = historyEntries();
    ASSERT_EQ(entries.size(), 1) << "the take is not in the history once\n" << appLog().toStdString();
    const QJsonObject entry = entries.first();
    if (GetParam().filed == Filed::transcript) {
        EXPECT_FALSE(entry.value(QStringLiteral("failed")).toBool());
        EXPECT_EQ(entry.value(QStringLiteral("text")).toString(), kTranscript);
        return;
    }
    EXPECT_TRUE(entry.value(QStringLiteral("failed")).toBool());
    QFile recording(recordingOf(entry));
    ASSERT_TRUE(recording.open(QIODevice::ReadOnly)) << "no recording kept for the take\n" << appLog().toStdString();
    EXPECT_GT(recording.size(), 44 + 2 * 32000) << "the recording is shorter than what was said";
}

const QJsonArray kAnswersLate{transcribeRoute(QStringLiteral("respond"), 200, 60000)};

INSTANTIATE_TEST_SUITE_P(EveryStage, QuitTest,
                         ::testing::Values(Stage{"recording", kAnswersLate, Filed::failedWithRecording},
                                           Stage{"uploading", kAnswersLate, Filed::failedWithRecording},
                                           Stage{"a stalled service",
                                                 {transcribeRoute(QStringLiteral("stall"))},
                                                 Filed::failedWithRecording},
                                           Stage{"waiting on the retry ladder",
                                                 {transcribeRoute(QStringLiteral("respond"), 503)},
                                                 Filed::failedWithRecording},
                                           Stage{"pasting", {}, Filed::transcript},
                                           Stage{"correction watch armed", {}, Filed::transcript}),
                         [](const ::testing::TestParamInfo<Stage>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });

} // namespace
