// Our own keystrokes on the virtual display: they reach the application in front, modifiers the
// person still holds are waited for or released, and the event source hands them on marked as
// synthetic while the injection window is open, even through a grab of the same chord.
#include "RecordingSink.h"
#include "X11Peers.h"
#include "support/ErrorOf.h"

#include "platform/KeyInjector.h"
#include "platform/linux/X11EventSource.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace vq;
using namespace vq::test;

namespace {

constexpr quint16 kV = 9;

class KeyInjectorTest : public X11Test {
protected:
    void SetUp() override
    {
        X11Test::SetUp();
        ASSERT_TRUE(witness.isReady());
    }

    Result<KeyInjector::Typed, KeyInjector::Error> type(KeyInjector::Chord chord)
    {
        return finish(injector->type(chord));
    }

    std::shared_ptr<KeyInjector> injector = makeKeyInjector();
    Witness witness;
    const KeyInjector::Chord ctrlV{U'v', KeyInjector::control};
};

TEST_F(KeyInjectorTest, AChordReachesTheApplicationInFront)
{
    const auto result = type(ctrlV);
    ASSERT_EQ(test::errorOf(result), std::nullopt);
    EXPECT_TRUE(result->heldModifiers.isEmpty());
    ASSERT_TRUE(witness.waitFor("release Control_L"));
    const QStringList lines = witness.lines().mid(1); // after "ready"
    EXPECT_EQ(lines, QStringList({"press Control_L 37", "press v 55", "release v 55", "release Control_L 37"}));
}

TEST_F(KeyInjectorTest, TheKeyIsTheOneThatTypesTheCharacterInTheActiveLayout)
{
    ASSERT_EQ(setxkbmap("fr"), 0);
    EXPECT_EQ(test::errorOf(type({U'a', KeyInjector::control})), std::nullopt);
    // On a French keyboard "a" is the key at the Q position (keycode 24).
    EXPECT_TRUE(waitUntil([&] { return witness.lines().filter(QRegularExpression("^press \\S+ 24$")).size() == 1; }));
    EXPECT_EQ(test::errorOf(type({U'\u0416', KeyInjector::control})), KeyInjector::Error::noSuchKey);
}

TEST_F(KeyInjectorTest, AModifierStillHeldIsReleasedBeforeTheChord)
{
    // xdotool holds left Alt too when it holds right Alt; neither is ever let go.
    ASSERT_EQ(xdotool({"keydown", "Alt_R"}), 0);
    const auto result = type(ctrlV);
    ASSERT_EQ(test::errorOf(result), std::nullopt);
    EXPECT_EQ(result->heldModifiers, (QList<quint16>{58, 61}));
    EXPECT_EQ(result->releasedModifiers, (QList<quint16>{58, 61}));
    ASSERT_TRUE(witness.waitFor("release Control_L"));
    const QStringList lines = witness.lines();
    const qsizetype released = lines.indexOf("release Alt_R 108");
    ASSERT_GE(released, 0);
    EXPECT_LT(released, lines.indexOf("press v 55"));
}

TEST_F(KeyInjectorTest, AChordWhoseModifierHasNoKeySendsNothing)
{
    // A keymap without a left Super key: Ctrl+Super+V cannot be typed.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString dump = dir.filePath(QStringLiteral("keymap.xkb"));
    const QString display = qEnvironmentVariable("DISPLAY");
    ASSERT_EQ(run(QStringLiteral("xkbcomp"), {QStringLiteral("-xkb"), display, dump}), 0);
    QFile file(dump);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray keymap = file.readAll();
    file.close();
    keymap.replace("<LWIN>", "<XWIN>");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(keymap);
    file.close();
    ASSERT_EQ(run(QStringLiteral("xkbcomp"), {QStringLiteral("-w0"), dump, display}), 0);

    EXPECT_EQ(test::errorOf(type({U'v', KeyInjector::control | KeyInjector::super})), KeyInjector::Error::noSuchKey);
    // Nothing of it reaches the display, not even with the next chord: no Ctrl is left down.
    const auto next = type(ctrlV);
    ASSERT_EQ(test::errorOf(next), std::nullopt);
    EXPECT_TRUE(next->heldModifiers.isEmpty());
    ASSERT_TRUE(witness.waitFor("release Control_L"));
    EXPECT_EQ(witness.lines().mid(1),
              QStringList({"press Control_L 37", "press v 55", "release v 55", "release Control_L 37"}));
}

TEST_F(KeyInjectorTest, OurKeysReachTheEventSourceAsSyntheticWhileTheWindowIsOpen)
{
    // The paste chord is also a grabbed shortcut: the grab must not keep our own keystroke.
    x11::X11EventSource source;
    RecordingSink sink;
    sink.setSwallow([](const TapEvent& e) {
        const bool ours = e.synthetic && InjectionWindow::shared().isOpen();
        return e.keyCode == kV && !ours;
    });
    sink.setRules({{SwallowRule::Kind::key, kV, 0, EventFlag::control}});
    ASSERT_TRUE(source.start(sink).ok());
    ASSERT_TRUE(waitUntil([&] { return !source.grabs().empty(); }));

    EXPECT_EQ(test::errorOf(type(ctrlV)), std::nullopt);
    ASSERT_TRUE(sink.waitFor([](const TapEvent& e) { return e.keyCode == kV && e.type == TapEventType::keyUp; }));
    EXPECT_TRUE(witness.waitFor("press v 55"));
    for (const TapEvent& e : sink.events())
        EXPECT_TRUE(e.synthetic);

    // The same chord from another program (xdotool, also XTest) is the person's shortcut.
    QCoreApplication::processEvents();
    const int before = int(witness.lines().size());
    waitUntil([] { return !InjectionWindow::shared().isOpen(); });
    ASSERT_EQ(xdotool({"key", "ctrl+v"}), 0);
    ASSERT_TRUE(witness.settle());
    EXPECT_FALSE(witness.lines().mid(before).contains("press v 55"));
}

} // namespace
