// The kit's switch as a screen reader sees it: an independent reader (pyatspi, in its own
// process) finds it by its name in a window of another process, and sees its state change after
// a real click on its track (xdotool); a click beside the capsule leaves it alone. And every kit
// button presses through its accessible action alone, as a screen reader presses it, unless it is
// disabled.
#include "X11Peers.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <csignal>

using namespace vq;
using namespace vq::test;

namespace {

// Drives a separate window process from outside and checks it through the accessibility tree. Each
// test starts the window; the fixture then runs these Python scripts with the window's process id
// as first argument, and they print what they find or do. Clicks go through xdotool at the screen
// position a script reported. The window answers in its own time, so the tests poll with
// waitUntil() instead of reading once.
const char* const kFindSwitch = R"PY(
import json, sys, pyatspi
pid, name = int(sys.argv[1]), sys.argv[2]
def find(node, depth):
    if node is None or depth > 40:
        return None
    if node.name == name and node.getRoleName() in ("check box", "toggle button", "push button", "switch"):
        return node
    for child in node:
        found = find(child, depth + 1)
        if found is not None:
            return found
    return None
for app in pyatspi.Registry.getDesktop(0):
    if app is None or app.get_process_id() != pid:
        continue
    node = find(app, 0)
    if node is not None:
        e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        print(json.dumps({"role": node.getRoleName(), "checked": node.getState().contains(pyatspi.STATE_CHECKED),
                          "description": node.description, "x": e.x, "y": e.y, "width": e.width, "height": e.height}))
        break
)PY";

// Runs the press (or toggle) action of the control named argv[2]; prints "done", "refused" or
// "missing".
const char* const kPressAction = R"PY(
import sys, pyatspi
pid, name = int(sys.argv[1]), sys.argv[2]
def find(node, depth):
    if node is None or depth > 40:
        return None
    if node.name == name and node.getRoleName() in ("check box", "radio button", "toggle button", "push button"):
        return node
    for child in node:
        found = find(child, depth + 1)
        if found is not None:
            return found
    return None
for app in pyatspi.Registry.getDesktop(0):
    if app is None or app.get_process_id() != pid:
        continue
    node = find(app, 0)
    if node is None:
        break
    action = node.queryAction()
    names = [action.getName(i).lower() for i in range(action.nActions)]
    for wanted in ("press", "toggle"):
        if wanted in names:
            print("done" if action.doAction(names.index(wanted)) else "refused")
            sys.exit(0)
    print("refused")
    sys.exit(0)
print("missing")
)PY";

// The name of the window's line that starts with argv[2].
const char* const kReadLine = R"PY(
import sys, pyatspi
pid, prefix = int(sys.argv[1]), sys.argv[2]
def walk(node, depth):
    if node is None or depth > 40:
        return
    yield node
    for child in node:
        yield from walk(child, depth + 1)
for app in pyatspi.Registry.getDesktop(0):
    if app is None or app.get_process_id() != pid:
        continue
    for node in walk(app, 0):
        if (node.name or "").startswith(prefix):
            print(node.name)
            sys.exit(0)
)PY";

class SwitchAccessibilityTest : public X11Test {
protected:
    void SetUp() override
    {
        X11Test::SetUp();
        ASSERT_TRUE(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")) << "the session-bus fixture did not start";
        // A fatal assertion inside a helper leaves only that helper, so this wrapper is needed to
        // stop the set-up as well.
        ASSERT_NO_FATAL_FAILURE(setAccessibilityBus(true));
    }
    void TearDown() override
    {
        // A test may fail before it starts the window or while it is running, hence the check. The
        // window is ended before the base class tears down the environment it lives in.
        if (window.state() != QProcess::NotRunning) {
            window.kill();
            window.waitForFinished(5000);
        }
        X11Test::TearDown();
    }

    // Gives an empty object when the script finds no switch, prints no valid JSON or runs out of
    // time. An absent "checked" reads as false, so a caller who needs to know that the switch was
    // found must test for the key.
    QJsonObject readSwitch()
    {
        QProcess reader;
        reader.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-c"), QString::fromUtf8(kFindSwitch), QString::number(window.processId()),
                      QStringLiteral("Play sounds")});
        // A reader that hangs is killed and waited for, so no QProcess is destroyed while its
        // process still runs.
        if (!reader.waitForFinished(20000)) {
            reader.kill();
            reader.waitForFinished();
            return {};
        }
        return QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
    }

    // Runs a script with the window's id and one more argument and returns its output without the
    // final line break. The result is empty if the script prints nothing or takes longer than 20
    // seconds.
    QString python(const char* script, const QString& argument)
    {
        QProcess reader;
        reader.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-c"), QString::fromUtf8(script), QString::number(window.processId()), argument});
        if (!reader.waitForFinished(20000)) {
            reader.kill();
            reader.waitForFinished();
            return {};
        }
        return QString::fromUtf8(reader.readAllStandardOutput()).trimmed();
    }
    // The window lists the presses it received on this line, in order, which lets the tests see
    // both what was pressed and how often.
    QString pressedLine() { return python(kReadLine, QStringLiteral("Pressed:")); }

    // Takes screen coordinates, as the reader reports them. The pointer has to be moved first
    // because the click lands wherever it stands.
    void click(int x, int y)
    {
        ASSERT_EQ(xdotool({QStringLiteral("mousemove"), QString::number(x), QString::number(y)}), 0);
        ASSERT_EQ(xdotool({QStringLiteral("click"), QStringLiteral("1")}), 0);
    }

    QProcess window;
};

TEST_F(SwitchAccessibilityTest, AReaderFindsTheSwitchByNameAndSeesAClickFlipIt)
{
    // Passes the window's error output on to the test's own, so its messages appear beside a
    // failure.
    window.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    window.start(QStringLiteral(VQ_SWITCH_WINDOW_PATH), {});
    ASSERT_TRUE(window.waitForStarted(5000));
    QJsonObject found;
    // Finding the switch isn't enough: its box must also have a width, since the clicks below are
    // worked out from it. The limit is generous because each try starts a new Python process.
    ASSERT_TRUE(waitUntil(
        [&] {
            found = readSwitch();
            return found.contains(QStringLiteral("checked")) && found.value(QStringLiteral("width")).toInt() > 0;
        },
        30000))
        << "no reader found the switch";
    EXPECT_FALSE(found.value(QStringLiteral("checked")).toBool());
    EXPECT_EQ(found.value(QStringLiteral("description")).toString(), QStringLiteral("Off"));
    const int x = found.value(QStringLiteral("x")).toInt();
    const int y = found.value(QStringLiteral("y")).toInt();
    const int w = found.value(QStringLiteral("width")).toInt();
    const int h = found.value(QStringLiteral("height")).toInt();
    EXPECT_EQ(w, 38);
    EXPECT_EQ(h, 22);

    // The corner of its box lies outside the capsule: nothing happens.
    ASSERT_NO_FATAL_FAILURE(click(x + 1, y + 1));
    // The middle of a 38 by 22 box is 19 across and 11 down. Had the corner click flipped the
    // switch, this one would turn it off again and the wait below would fail.
    ASSERT_NO_FATAL_FAILURE(click(x + w / 2, y + h / 2));
    ASSERT_TRUE(waitUntil([&] { return readSwitch().value(QStringLiteral("checked")).toBool(); }, 10000))
        << "the reader never saw the switch turn on";
    EXPECT_EQ(readSwitch().value(QStringLiteral("description")).toString(), QStringLiteral("On"));

    ASSERT_NO_FATAL_FAILURE(click(x + w / 2, y + h / 2));
    EXPECT_TRUE(waitUntil([&] { return !readSwitch().value(QStringLiteral("checked")).toBool(); }, 10000));
}

TEST_F(SwitchAccessibilityTest, EveryKitButtonPressesThroughItsAccessibleActionUnlessDisabled)
{
    window.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    window.start(QStringLiteral(VQ_SWITCH_WINDOW_PATH), {});
    ASSERT_TRUE(window.waitForStarted(5000));
    ASSERT_TRUE(waitUntil([&] { return pressedLine().startsWith(QLatin1String("Pressed:")); }, 30000))
        << "no reader found the window";

    struct Case {
        const char* name;
        const char* noted;
    };
    // The first text is the accessible name to look for, the second the word the window adds to
    // its line for that control.
    const Case cases[] = {{"Save", "save"}, {"Close", "close"}, {"Weekly", "chip"}, {"Play sounds", "switch"}};
    QString expected = QStringLiteral("Pressed:");
    for (const Case& c : cases) {
        // "done" says that the action was accepted, not that the control reacted, so the window's
        // line is awaited as well.
        EXPECT_EQ(python(kPressAction, QString::fromUtf8(c.name)), QLatin1String("done")) << c.name;
        // The expected line grows with each case, for example to "Pressed: save close" after two.
        // Comparing the whole line also catches a press noted twice or under the wrong name.
        expected += QLatin1Char(' ') + QString::fromUtf8(c.noted);
        EXPECT_TRUE(waitUntil([&] { return pressedLine() == expected; }, 10000))
            << c.name << " was not pressed: " << pressedLine().toStdString();
    }
    // The loop pressed the switch once through its action, so it must now be on.
    EXPECT_TRUE(readSwitch().value(QStringLiteral("checked")).toBool()) << "the press did not flip the switch";

    // A disabled button ignores the action: the press after it is noted alone.
    python(kPressAction, QStringLiteral("Unavailable"));
    // This second press of Save acts as a marker. If the disabled button had been noted, its word
    // would stand in front of this one.
    EXPECT_EQ(python(kPressAction, QStringLiteral("Save")), QLatin1String("done"));
    // The full line is now "Pressed: save close chip switch save".
    expected += QStringLiteral(" save");
    EXPECT_TRUE(waitUntil([&] { return pressedLine() == expected; }, 10000)) << pressedLine().toStdString();
}

} // namespace
