// A newcomer's whole road on the real binary and real peers: a fresh HOME and an empty keyring,
// the stand-in service's one account neither onboarded nor consented. The person signs in with a
// username, is walked through from the start (consent put off), dictates into mousepad (the
// consent sheet first, then the take with the pill on screen), asks the status menu for the
// walkthrough again and practises on every step, and opens each page of the main window. Driven
// by xdotool, read by an independent AT-SPI reader; a picture of the screen is kept at each stage.
// The same road then runs with the stand-in killed before each action: the action's message shows,
// and once the stand-in is back on the same port the action goes through with nothing lost.
#include "EndToEndTest.h"
#include "WindowReader.h"

#include "platform/linux/TrayMenu.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>

using namespace vq::test;

namespace {

const QString kAgree = QStringLiteral("Agree and continue");

class NewcomerRoadTest : public EndToEndTest {
protected:
    QStringList serviceArguments() override { return EndToEndTest::serviceArguments() << QStringLiteral("--newcomer"); }
    bool startsSignedIn() const override { return false; }

    // Keeps the screen as build/screenshots/newcomer-<nn>-<stage>.png.
    void keep(int stage, const char* name)
    {
        const QString path =
            QStringLiteral(VQ_SCREENSHOT_DIR "/newcomer-%1-%2.png").arg(stage, 2, 10, QLatin1Char('0')).arg(name);
        EXPECT_TRUE(saveScreen(path)) << path.toStdString();
    }
    bool shows(const QString& prefix) const { return window.shows(prefix); }
    bool showsSoon(const QString& prefix, int ms = 30000) const
    {
        return waitUntil([&] { return shows(prefix); }, ms);
    }
    // The POSTs the stand-in received at `path`.
    int posts(const char* path) const
    {
        int n = 0;
        for (const QJsonObject& r : desktop.requests())
            n += r.value(QStringLiteral("method")).toString() == QLatin1String("POST") &&
                r.value(QStringLiteral("path")).toString() == QLatin1String(path);
        return n;
    }
    QString activePid() const
    {
        return output(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow"), QStringLiteral("getwindowpid")},
                      desktop.environment())
            .trimmed();
    }
    int logCount(const char* line) const { return int(appLog().count(line)); }
    // Holds the dictate key while the microphone speaks and waits until the walkthrough heard the
    // practice take on `step`.
    void practise(const char* step)
    {
        const QByteArray heard = QByteArrayLiteral("practice take heard on ") + step;
        const qsizetype before = appLog().count(heard);
        take(3000);
        ASSERT_TRUE(waitUntil([&] { return appLog().count(heard) > before; }, kDeliveryMs))
            << "no practice take heard on " << step << "\n"
            << appLog().toStdString();
    }
    // Presses the shown Continue of the walkthrough and waits until `next` shows.
    void continueTo(const QString& next)
    {
        ASSERT_TRUE(window.press(QStringLiteral("Continue"))) << appLog().toStdString();
        ASSERT_TRUE(showsSoon(next)) << "never came to \"" << next.toStdString() << "\"\n" << appLog().toStdString();
    }

    void signIn();
    void walkThroughFirstRun();
    void dictateFirst();
    void walkThroughAskedRun();
    void openPages();

    WindowReader window{desktop};
};

// 1 and 2: the sign-in screen on a fresh HOME; the username sign-in, after which the walkthrough
// starts on its own.
void NewcomerRoadTest::signIn()
{
    ASSERT_NO_FATAL_FAILURE(desktop.startSignedOut());
    ASSERT_TRUE(showsSoon(QStringLiteral("Sign in to Voxquill"), 60000)) << appLog().toStdString();
    keep(1, "signin");

    ASSERT_TRUE(window.press(QStringLiteral("Use a username")));
    ASSERT_TRUE(window.press(QStringLiteral("Sign in")));
    ASSERT_TRUE(showsSoon(QStringLiteral("Welcome back")));
    ASSERT_TRUE(window.typeInto(QStringLiteral("Username"), QStringLiteral("newcomer")));
    ASSERT_TRUE(window.typeInto(QStringLiteral("Password"), QStringLiteral("road-secret-pass"), 30000,
                                QStringLiteral("password")));
    ASSERT_TRUE(window.press(QStringLiteral("Sign in")));
    ASSERT_TRUE(appLogHas("Starting the walkthrough (run: <private>, userRequested: false)", 60000))
        << appLog().toStdString();
    EXPECT_TRUE(desktop.serviceSaw(QStringLiteral("/api/v1/auth/username/login")));
    // The setting-up moment moves on by itself to the first question.
    ASSERT_TRUE(showsSoon(QStringLiteral("What would you like Voxquill to help with?"))) << appLog().toStdString();
    EXPECT_FALSE(window.hasButton(QStringLiteral("Close"))) << "a run begun by itself has no close button";
    keep(2, "walkthrough");
}

// 3: the answers, Not now at consent, the key cap lit by right Ctrl, the demonstrations, on to the
// end: the celebration, then the first door.
void NewcomerRoadTest::walkThroughFirstRun()
{
    ASSERT_TRUE(window.press(QStringLiteral("Translation")));
    ASSERT_TRUE(window.press(QStringLiteral("Translation"))) << "an answer changed back";
    ASSERT_NO_FATAL_FAILURE(continueTo(QStringLiteral("Which other languages do you speak?")));
    ASSERT_NO_FATAL_FAILURE(continueTo(QStringLiteral("Your words stay yours")));
    ASSERT_TRUE(window.press(QStringLiteral("Not now")));
    ASSERT_TRUE(showsSoon(QStringLiteral("Hold Right Ctrl to dictate"))) << appLog().toStdString();
    EXPECT_EQ(posts("/api/v1/consents"), 0) << "no grant was given";

    // The key cap lights while right Ctrl is held; nothing is recorded on this step.
    const auto cap = [&] { return window.read(QStringLiteral("pressed"), QStringLiteral("Right Ctrl")); };
    ASSERT_EQ(cap(), u"up");
    ASSERT_EQ(xdotool({QStringLiteral("keydown"), QStringLiteral("Control_R")}), 0);
    EXPECT_TRUE(waitUntil([&] { return cap() == u"pressed"; }, 15000)) << appLog().toStdString();
    ASSERT_EQ(xdotool({QStringLiteral("keyup"), QStringLiteral("Control_R")}), 0);
    EXPECT_TRUE(waitUntil([&] { return cap() == u"up"; }, 15000));
    keep(3, "key");
    ASSERT_TRUE(window.press(QStringLiteral("Yes")));

    // The demonstrations: the pill's steps of a take, then the floating bar's tour.
    ASSERT_TRUE(showsSoon(QStringLiteral("What happens while you dictate")));
    ASSERT_TRUE(window.press(QStringLiteral("Landed")));
    EXPECT_TRUE(showsSoon(QStringLiteral("The text lands where your cursor was")));
    ASSERT_NO_FATAL_FAILURE(continueTo(QStringLiteral("Meet the floating bar")));
    ASSERT_TRUE(window.press(QStringLiteral("show me")));
    ASSERT_NO_FATAL_FAILURE(continueTo(QStringLiteral("Where your English stands")));
    ASSERT_NO_FATAL_FAILURE(continueTo(QStringLiteral("How much should we tidy up?")));
    ASSERT_TRUE(window.press(QStringLiteral("Medium")));
    ASSERT_NO_FATAL_FAILURE(continueTo(QStringLiteral("How should the coach show tips?")));
    ASSERT_TRUE(window.press(QStringLiteral("A full card")));

    // The last Continue: the celebration shows for a moment, then the window is handed back.
    TextWatch celebration(desktop, QStringLiteral("You\u2019re all set"));
    ASSERT_TRUE(window.press(QStringLiteral("Continue")));
    EXPECT_EQ(celebration.caught(), QStringLiteral("You\u2019re all set")) << "no celebration was read";
    ASSERT_TRUE(appLogHas("Handed the window back", 30000)) << appLog().toStdString();
    EXPECT_TRUE(waitUntil([&] { return posts("/api/v1/onboarding/complete") == 1; }, 30000))
        << "the stand-in never heard the completion";

    const QString door = QStringLiteral("Where will you dictate first?");
    ASSERT_TRUE(showsSoon(door)) << "no first door\n" << appLog().toStdString();
    keep(4, "first-door");
    ASSERT_TRUE(window.press(QStringLiteral("I\u2019ll look around first")));
    EXPECT_TRUE(waitUntil([&] { return !shows(door); }, 30000)) << "the first door stayed";
}

// 4: the first dictation into mousepad asks for the consent put off; once agreed, the next take
// lands in mousepad with the pill on screen during it.
void NewcomerRoadTest::dictateFirst()
{
    ASSERT_TRUE(editor.focus()) << "mousepad could not be brought to the front";
    ASSERT_EQ(xdotool({QStringLiteral("keydown"), QStringLiteral("Control_R")}), 0);
    const bool asked = appLogHas("no consent to the AI providers \xe2\x80\x94 not recording; asking", 30000);
    ASSERT_EQ(xdotool({QStringLiteral("keyup"), QStringLiteral("Control_R")}), 0);
    ASSERT_TRUE(asked) << appLog().toStdString();
    ASSERT_TRUE(waitUntil([&] { return window.hasButton(kAgree); }, 30000)) << "the consent sheet never showed\n"
                                                                            << appLog().toStdString();
    keep(5, "consent");
    EXPECT_EQ(requestsTo(desktop, kTranscribe), 0) << "a take went out before consent";
    ASSERT_TRUE(window.press(kAgree));
    ASSERT_TRUE(waitUntil([&] { return posts("/api/v1/consents") == 1; }, 30000)) << appLog().toStdString();
    EXPECT_TRUE(waitUntil([&] { return !window.hasButton(kAgree); }, 30000)) << "the sheet stayed";

    ASSERT_TRUE(editor.focus()) << "mousepad could not be brought back";
    QJsonObject pill;
    take(4000, [&] {
        pill = pyatspiPill(desktop.app().processId(), {}, desktop.environment());
        keep(6, "dictation");
    });
    EXPECT_EQ(pill.value(QStringLiteral("phase")).toString(), QStringLiteral("recording"))
        << "the pill was not on screen during the take: " << readPill().toStdString();
    ASSERT_TRUE(waitUntil([&] { return editor.text().endsWith(kTranscript); }, kDeliveryMs))
        << "mousepad holds \"" << editor.text().toStdString() << "\"\n"
        << appLog().toStdString();
    EXPECT_EQ(requestsTo(desktop, kTranscribe), 1);
    EXPECT_TRUE(waitUntil([&] { return historyHasText(kTranscript); }, 15000)) << "the take was not filed";
}

// 5: the status menu, read; its walkthrough is a run the person asked for (with its close button):
// the permissions done, a practice take on each practice step, the coach's tip, the level, to the
// end.
void NewcomerRoadTest::walkThroughAskedRun()
{
    const qint64 pid = desktop.app().processId();
    const QJsonArray items = openTrayMenu(pid);
    ASSERT_FALSE(items.isEmpty()) << "the status menu did not open";
    EXPECT_EQ(items.first()[QStringLiteral("name")].toString(), QStringLiteral("Hold Right Ctrl to dictate"))
        << menuNames(items).join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(menuItem(items, QStringLiteral("Paste Last Transcript"))[QStringLiteral("enabled")].toBool())
        << "the first take can be pasted again";
    const QJsonArray help = menuItem(items, QStringLiteral("Help"))[QStringLiteral("items")].toArray();
    ASSERT_TRUE(menuNames(help).contains(QStringLiteral("Walkthrough")))
        << menuNames(help).join(QStringLiteral(" | ")).toStdString();
    keep(7, "status-menu");
    EXPECT_EQ(pyatspiMenu(pid, QStringLiteral("Walkthrough"))[QStringLiteral("pressed")].toString(),
              QStringLiteral("Walkthrough"));
    ASSERT_TRUE(appLogHas("Starting the walkthrough (run: <private>, userRequested: true)", 30000))
        << appLog().toStdString();
    ASSERT_TRUE(waitUntil([&] { return window.hasButton(QStringLiteral("Close")); }, 30000))
        << "a run the person asked for offers its close button";
    // The reader's press leaves the menu open, and the walkthrough's window took the keyboard from
    // it: a click on the bare desktop closes it, as a person's would.
    xdotool({QStringLiteral("mousemove"), QStringLiteral("1560"), QStringLiteral("600"), QStringLiteral("click"),
             QStringLiteral("1")});

    ASSERT_TRUE(showsSoon(QStringLiteral("What would you like Voxquill to help with?"))) << appLog().toStdString();
    ASSERT_NO_FATAL_FAILURE(continueTo(QStringLiteral("Which other languages do you speak?")));
    ASSERT_NO_FATAL_FAILURE(continueTo(QStringLiteral("You\u2019re all set up")));
    keep(8, "permissions");
    ASSERT_NO_FATAL_FAILURE(continueTo(QStringLiteral("Hold Right Ctrl to dictate")));
    ASSERT_TRUE(window.press(QStringLiteral("Yes")));
    ASSERT_TRUE(showsSoon(QStringLiteral("What happens while you dictate")));
    ASSERT_NO_FATAL_FAILURE(continueTo(QStringLiteral("Answer a message")));

    // A practice take on each practice step, kept by the walkthrough and never pasted.
    ASSERT_NO_FATAL_FAILURE(practise("tryMessage"));
    ASSERT_TRUE(showsSoon(kTranscript)) << "the step's field does not show the take";
    keep(9, "practice");
    ASSERT_NO_FATAL_FAILURE(continueTo(QStringLiteral("Change your mind mid-sentence")));
    ASSERT_NO_FATAL_FAILURE(practise("changeMind"));
    ASSERT_NO_FATAL_FAILURE(continueTo(QStringLiteral("Reply in a team chat")));
    ASSERT_NO_FATAL_FAILURE(practise("tryTeamChat"));
    ASSERT_NO_FATAL_FAILURE(continueTo(QStringLiteral("Meet the floating bar")));
    ASSERT_NO_FATAL_FAILURE(continueTo(QStringLiteral("Meet your coach")));
    ASSERT_NO_FATAL_FAILURE(practise("meetCoach"));
    ASSERT_TRUE(showsSoon(QStringLiteral("A warmer opening"))) << "the coach's tip does not show on its card\n"
                                                               << appLog().toStdString();
    keep(10, "coach-tip");
    const int levels = logCount("Level estimate arrived");
    ASSERT_NO_FATAL_FAILURE(continueTo(QStringLiteral("Where your English stands")));
    EXPECT_TRUE(waitUntil([&] { return logCount("Level estimate arrived") > levels; }, 30000))
        << appLog().toStdString();
    ASSERT_NO_FATAL_FAILURE(continueTo(QStringLiteral("How much should we tidy up?")));
    ASSERT_NO_FATAL_FAILURE(continueTo(QStringLiteral("How should the coach show tips?")));
    const int handedBack = logCount("Handed the window back");
    ASSERT_TRUE(window.press(QStringLiteral("Continue")));
    ASSERT_TRUE(waitUntil([&] { return logCount("Handed the window back") > handedBack; }, 30000))
        << appLog().toStdString();
    EXPECT_EQ(requestsTo(desktop, kTranscribe), 5) << "the first take and four practice takes";
    // The end of a whole run offers the first door again.
    const QString door = QStringLiteral("Where will you dictate first?");
    ASSERT_TRUE(showsSoon(door)) << "no first door after the run\n" << appLog().toStdString();
    ASSERT_TRUE(window.press(QStringLiteral("I\u2019ll look around first")));
    EXPECT_TRUE(waitUntil([&] { return !shows(door); }, 30000)) << "the first door stayed";
    ASSERT_TRUE(editor.focus());
    EXPECT_EQ(editor.text(), kTranscript) << "mousepad holds the first take alone: no practice take reached it";
}

// 6: the main window's pages, one by one.
void NewcomerRoadTest::openPages()
{
    ASSERT_TRUE(window.openWindow()) << appLog().toStdString();
    ASSERT_TRUE(window.press(QStringLiteral("Dictation")));
    EXPECT_TRUE(showsSoon(QStringLiteral("Welcome back"))) << "the home page";
    keep(11, "home");
    ASSERT_TRUE(window.press(QStringLiteral("Coach")));
    EXPECT_TRUE(showsSoon(QStringLiteral("You spoke more this week"))) << "the coach page";
    keep(12, "coach");
    ASSERT_TRUE(window.press(QStringLiteral("Dictionary")));
    EXPECT_TRUE(showsSoon(QStringLiteral("Added by you"))) << "the dictionary page";
    keep(13, "dictionary");
    ASSERT_TRUE(window.press(QStringLiteral("Style")));
    EXPECT_TRUE(showsSoon(QStringLiteral("Style guide"))) << "the style page";
    keep(14, "style");
    ASSERT_TRUE(window.press(QStringLiteral("Transforms")));
    EXPECT_TRUE(showsSoon(QStringLiteral("Your transforms"))) << "the transforms page";
    keep(15, "transforms");
    ASSERT_TRUE(window.click(QStringLiteral("Settings")));
    EXPECT_TRUE(waitUntil([&] { return window.hasButton(QStringLiteral("Privacy")); }, 30000)) << "the settings";
    keep(16, "settings");
}

TEST_F(NewcomerRoadTest, FromSignInThroughTheWalkthroughToAFirstDictationAndEveryPage)
{
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_NO_FATAL_FAILURE(walkThroughFirstRun());
    ASSERT_NO_FATAL_FAILURE(dictateFirst());
    ASSERT_NO_FATAL_FAILURE(walkThroughAskedRun());
    ASSERT_NO_FATAL_FAILURE(openPages());
}

// The same road with the stand-in gone before each of the person's actions: the action shows its
// message, the stand-in comes back on the same port, and the action tried again goes through with
// nothing lost (the run stays on its step with its answers).
class NewcomerOutageTest : public NewcomerRoadTest {
protected:
    // Stops the stand-in, does `act` and waits until `message` shows (the screen kept as stage
    // `stage`); then brings the stand-in back on the same port and does `act` again until `done`.
    void whileDown(int stage, const char* name, const std::function<void()>& act, const QString& message,
                   const std::function<bool()>& done)
    {
        desktop.killService();
        act();
        EXPECT_TRUE(showsSoon(message)) << "no \"" << message.toStdString() << "\" while the service was away\n"
                                        << appLog().toStdString();
        keep(stage, name);
        ASSERT_NO_FATAL_FAILURE(desktop.restartService(serviceArguments()));
        bool through = false;
        for (int attempt = 0; attempt < 5 && !through; ++attempt) {
            act();
            through = done();
        }
        ASSERT_TRUE(through) << "the action never went through once the service was back\n" << appLog().toStdString();
    }
};

TEST_F(NewcomerOutageTest, EachActionSaysTheServiceIsAwayAndGoesThroughOnceItIsBack)
{
    // The sign-in: the offline text, then the walkthrough.
    ASSERT_NO_FATAL_FAILURE(desktop.startSignedOut());
    ASSERT_TRUE(window.press(QStringLiteral("Use a username"), 60000)) << appLog().toStdString();
    ASSERT_TRUE(window.press(QStringLiteral("Sign in")));
    ASSERT_TRUE(window.typeInto(QStringLiteral("Username"), QStringLiteral("newcomer")));
    ASSERT_TRUE(window.typeInto(QStringLiteral("Password"), QStringLiteral("road-secret-pass"), 30000,
                                QStringLiteral("password")));
    ASSERT_NO_FATAL_FAILURE(whileDown(
        17, "outage-signin", [&] { window.press(QStringLiteral("Sign in"), 5000); },
        QStringLiteral("Couldn't reach Voxquill"),
        [&] { return appLogHas("Starting the walkthrough (run: <private>", 20000); }));

    // The consent step: its failure line on the step, then on to the next step.
    ASSERT_TRUE(showsSoon(QStringLiteral("What would you like Voxquill to help with?"))) << appLog().toStdString();
    ASSERT_TRUE(window.press(QStringLiteral("Translation")));
    ASSERT_NO_FATAL_FAILURE(continueTo(QStringLiteral("Which other languages do you speak?")));
    ASSERT_NO_FATAL_FAILURE(continueTo(QStringLiteral("Your words stay yours")));
    ASSERT_NO_FATAL_FAILURE(whileDown(
        18, "outage-consent", [&] { window.press(kAgree, 5000); },
        QStringLiteral("Your agreement couldn't be recorded"),
        [&] { return showsSoon(QStringLiteral("You\u2019re all set up"), 20000); }));
    EXPECT_TRUE(appLogHas("The consent step's agreement did not take")) << appLog().toStdString();

    // A practice take: the unreachable text on the step, then the take heard once the service is back.
    ASSERT_NO_FATAL_FAILURE(continueTo(QStringLiteral("Hold Right Ctrl to dictate")));
    ASSERT_TRUE(window.press(QStringLiteral("Yes")));
    ASSERT_NO_FATAL_FAILURE(continueTo(QStringLiteral("Answer a message"))) << "(from the demonstration)";
    ASSERT_NO_FATAL_FAILURE(whileDown(
        19, "outage-practice", [&] { take(3000); }, QStringLiteral("We could not reach the server"),
        [&] { return appLogHas("practice take heard on tryMessage", kDeliveryMs); }));
    EXPECT_TRUE(showsSoon(kTranscript)) << "the step's field does not show the take";

    // The level: the guess while the scores cannot be read; coming back to the step once the
    // service is back reads them.
    ASSERT_NO_FATAL_FAILURE(continueTo(QStringLiteral("Change your mind")));
    ASSERT_TRUE(window.press(QStringLiteral("Skip")));
    ASSERT_TRUE(showsSoon(QStringLiteral("Reply in a team chat")));
    ASSERT_TRUE(window.press(QStringLiteral("Skip")));
    ASSERT_NO_FATAL_FAILURE(continueTo(QStringLiteral("Meet your coach"))) << "(from the floating bar)";
    const int levels = logCount("Level estimate arrived");
    ASSERT_NO_FATAL_FAILURE(whileDown(
        20, "outage-level",
        [&] {
            if (shows(QStringLiteral("Where your English stands"))) {
                window.press(QStringLiteral("Back"));
                showsSoon(QStringLiteral("Meet your coach"));
            }
            window.press(QStringLiteral("Skip"));
        },
        QStringLiteral("A first guess"),
        [&] { return waitUntil([&] { return logCount("Level estimate arrived") > levels; }, 30000); }));
    EXPECT_TRUE(showsSoon(QStringLiteral("An estimate from how you have spoken so far")));

    // On to the end, then a dictation into mousepad: the outage message with its retry; the take
    // stays in the history with its recording, and the retry delivers it once the service is back.
    ASSERT_NO_FATAL_FAILURE(continueTo(QStringLiteral("How much should we tidy up?")));
    ASSERT_NO_FATAL_FAILURE(continueTo(QStringLiteral("How should the coach show tips?")));
    // The end with the service away: the window is handed back all the same, and the completion
    // the service never heard waits for the next launch.
    desktop.killService();
    ASSERT_TRUE(window.press(QStringLiteral("Continue")));
    ASSERT_TRUE(appLogHas("Handed the window back", 30000)) << appLog().toStdString();
    ASSERT_NO_FATAL_FAILURE(desktop.restartService(serviceArguments()));
    ASSERT_TRUE(window.press(QStringLiteral("I\u2019ll look around first")));
    ASSERT_TRUE(editor.focus()) << "mousepad could not be brought to the front";
    desktop.killService();
    take(3000);
    ASSERT_TRUE(appLogHas("message pill.msg.outage raised", kDeliveryMs)) << appLog().toStdString();
    EXPECT_TRUE(waitUntil([&] { return pillButtons().contains(QStringLiteral("Retry")); }, 15000))
        << readPill().toStdString();
    keep(21, "outage-dictation");
    const QList<QJsonObject> failed = failedEntries();
    ASSERT_EQ(failed.size(), 1) << "the failed take is not in the history once";
    EXPECT_TRUE(QFile::exists(recordingOf(failed.first()))) << "no recording kept for the failed take";
    EXPECT_EQ(editor.text(), QString()) << "a failed take pasted something";
    ASSERT_NO_FATAL_FAILURE(desktop.restartService(serviceArguments()));
    EXPECT_EQ(pressPillButton(QStringLiteral("Retry")), QStringLiteral("Retry")) << readPill().toStdString();
    EXPECT_TRUE(waitUntil([&] { return editor.text().endsWith(kTranscript); }, kDeliveryMs))
        << "mousepad holds \"" << editor.text().toStdString() << "\"\n"
        << appLog().toStdString();
    EXPECT_TRUE(waitUntil([&] { return historyHasText(kTranscript) && failedEntries().isEmpty(); }, 15000))
        << "the history entry was not completed";

    // The next launch tells the service the walkthrough was finished before it decides on a run:
    // the person is not walked through again.
    const int completions = posts("/api/v1/onboarding/complete");
    ASSERT_TRUE(desktop.quitApp()) << "the application did not end cleanly";
    ASSERT_NO_FATAL_FAILURE(desktop.startApp());
    EXPECT_TRUE(waitUntil([&] { return posts("/api/v1/onboarding/complete") > completions; }, 30000))
        << "the completion was never posted again\n"
        << appLog().toStdString();
    EXPECT_EQ(logCount("Starting the walkthrough"), 1) << "walked through again\n" << appLog().toStdString();
}

} // namespace
