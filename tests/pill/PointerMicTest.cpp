// The microphone at the pointer without its view: where its window stands for the pointer, the
// cursor size and the screens; which mode the pill's phase, a dead microphone and the setting give;
// how the level follows the meter; and its window shown, moved only when the pointer moved, and
// taken away after the fade.
#include "pill/PointerMic.h"
#include "PillFixture.h"
#include "core/Defaults.h"
#include "fakes/FakeOverlayWindow.h"
#include "pill/bar/BarSettings.h"
#include "pill/messages/MessageState.h"
#include "pill/surface/CapsuleState.h"
#include "platform/CursorSize.h"
#include "style/StyleSettings.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

using Mode = PointerMicModel::Mode;

// Each row gives a pointer position, cursor scale and screens, and the top left corner that place
// answers for a window 28 on a side, the size the fixture's test below sees. The rows cover the
// offset, the flip, the clamp and the rounding one by one.
TEST(PointerMicPlacement, BelowRightOfThePointerFlippedAtTheRightEdgeAndKeptOnTheScreen)
{
    // A screen is its rectangle and its pixel ratio. The two lists differ only in the ratio, so a
    // different result between them comes from the rounding alone.
    const QList<PointerMic::Screen> one{{QRectF(0, 0, 1024, 768), 1}};
    const QList<PointerMic::Screen> retina{{QRectF(0, 0, 1024, 768), 2}};
    // At scale 1 the offset is 8 right and 5 up, at scale 2 it is 20 right and 4 down. Right of
    // the pointer the window therefore needs 8 + 28 = 36 points: at 989 only 35 are left, so it
    // flips to 989 - 28 = 961, while at 987 it fits and ends at 995 + 28 = 1023. Vertically it is
    // clamped: 768 - 28 = 740 at the bottom, and 2 - 5 = -3 becomes 0. Ratio 2 rounds 508.3 to
    // 508.5; with no screens 18.4 and 15.6 round to whole points.
    const struct {
        const char* what;
        QPointF pointer;
        double scale;
        QList<PointerMic::Screen> screens;
        QPointF origin;
    } cases[] = {
        {"standard pointer", {500, 400}, 1, one, {508, 395}},
        {"a pointer twice as large", {500, 400}, 2, one, {520, 404}},
        {"within 36 of the right edge: left of the pointer", {989, 400}, 1, one, {961, 395}},
        {"37 from the right edge: still right of it", {987, 400}, 1, one, {995, 395}},
        {"flipped at scale 2", {990, 400}, 2, one, {962, 404}},
        {"at the bottom it stays on the screen", {500, 765}, 1, one, {508, 740}},
        {"at the top it stays on the screen", {500, 2}, 1, one, {508, 0}},
        {"on a 2x screen it lands on half points", {500.3, 400.2}, 1, retina, {508.5, 395}},
        {"outside every screen: followed unclamped", {1500, 900}, 1, one, {1508, 895}},
        {"no screens known", {10.4, 20.6}, 1, {}, {18, 16}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PointerMic::place(c.pointer, c.scale, c.screens), c.origin) << c.what;
}

// The size is divided by the standard 24, so 48 gives 2 and 36 gives 1.5. A usable environment
// value wins over the resources, an unreadable one falls through to them, and with neither the
// scale is 1. The result has a floor of 1, which is why 16 and -24 both give 1.
TEST(PointerMicPlacement, TheCursorSizeComesFromTheEnvironmentThenTheResources)
{
    const struct {
        QByteArray environment;
        QByteArray resources;
        double scale;
    } cases[] = {
        {"", "", 1},
        {"48", "Xcursor.size:\t24\n", 2},
        {"", "Xft.dpi:\t96\nXcursor.size:\t48\nXcursor.theme:\tAdwaita\n", 2},
        {"junk", "Xcursor.size: 36", 1.5},
        {"16", "", 1}, // never below the standard size
        {"", "Xcursor.size: none", 1},
        {"-24", "", 1},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(CursorSize::scaleFrom(c.environment, c.resources), c.scale)
            << c.environment.constData() << " / " << c.resources.constData();
}

// The next mode depends on the current one as well as on the inputs: processing turns live or dead
// into writing but leaves hidden as it is, so the writing dots only ever follow a microphone
// already on show. In that phase the dead flag no longer matters, and with the setting off a live
// microphone goes.
TEST(PointerMicModes, ByPhaseDeadMicrophoneAndSetting)
{
    const struct {
        const char* what;
        PillPhase phase;
        bool dead;
        bool enabled;
        Mode current;
        Mode next;
    } cases[] = {
        {"recording", PillPhase::recording(), false, true, Mode::hidden, Mode::live},
        {"recording, dead", PillPhase::recording(), true, true, Mode::live, Mode::dead},
        {"setting off", PillPhase::recording(), false, false, Mode::live, Mode::hidden},
        {"processing after recording", PillPhase::processing(), false, true, Mode::live, Mode::writing},
        {"processing after dead", PillPhase::processing(), true, true, Mode::dead, Mode::writing},
        {"processing never shows afresh", PillPhase::processing(), false, true, Mode::hidden, Mode::hidden},
        {"idle", PillPhase::idle(), false, true, Mode::writing, Mode::hidden},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PointerMicModel::nextMode(c.phase, c.dead, c.enabled, c.current), c.next) << c.what;
}

// The meter's range from 0.06 to 1 is stretched to 0 to 1, so 0.53 becomes 0.47 / 0.94 = 0.5. A
// higher value is taken at once; a lower one closes a fifth of the gap on each push: 1 falls to
// 0.8, then to 0.64 + 0.1 = 0.74.
TEST(PointerMicModes, TheLevelRisesAtOnceAndFallsByAFifthOfTheGap)
{
    PointerMicModel model;
    model.push(0.06f);
    EXPECT_DOUBLE_EQ(model.level(), 0) << "the meter's floor is an empty microphone";
    model.push(1.0f);
    EXPECT_DOUBLE_EQ(model.level(), 1);
    model.push(0.06f);
    EXPECT_NEAR(model.level(), 0.8, 1e-6);
    model.push(0.53f); // 0.5 after the floor
    EXPECT_NEAR(model.level(), 0.8 * 0.8 + 0.2 * 0.5, 1e-6);
    // A mode shown afresh starts empty.
    model.setMode(Mode::live);
    EXPECT_DOUBLE_EQ(model.level(), 0);
}

// Runs a real PointerMic against a fake window and fixed surroundings, so the tests can state
// exact frames. Tests change the pill, the setting or the pointer and read back the model's mode
// and the window's record.
class PointerMicTest : public test::PillTest {
protected:
    PointerMicTest()
    {
        PointerMic::Links links;
        // The raw pointer is kept before ownership passes to the caller, and the pointer position
        // is set before the microphone first sees the window, so its first placement already uses
        // (500, 400).
        links.makeWindow = [this] {
            auto made = std::make_unique<test::FakeOverlayWindow>();
            window = made.get();
            window->pointerAt = QPoint(500, 400);
            return made;
        };
        // Scale 1 on a single 1024 by 768 screen makes the offsets those of the first rows of the
        // placement table.
        links.cursorScale = [] { return 1.0; };
        links.screens = [] { return QList<PointerMic::Screen>{{QRectF(0, 0, 1024, 768), 1}}; };
        links.refreshRate = [] { return 60.0; };
        mic = std::make_unique<PointerMic>(pill, barSettings, styleSettings, std::move(links));
        mic->start();
    }
    // The session is shown first and the take is started second; after both, the microphone is
    // live.
    void record()
    {
        pill.setSessionShown(true);
        pill.reset(true);
    }

    Defaults defaults;
    PreferenceStore preferences{defaults};
    StyleSettings styleSettings{preferences};
    BarSettings barSettings{preferences};
    // Not owned here, and null until the microphone first asks for a window.
    test::FakeOverlayWindow* window = nullptr;
    // Declared last so that it is destroyed first, while the settings it was given still exist.
    std::unique_ptr<PointerMic> mic;
};

TEST_F(PointerMicTest, ATakeShowsItWhereThePointerIsAndItMovesOnlyWhenThePointerMoves)
{
    EXPECT_EQ(window, nullptr) << "nothing is made before a take";
    record();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(mic->model().mode(), Mode::live);
    EXPECT_TRUE(window->visible);
    // 500 + 8 and 400 - 5, as in the placement table.
    EXPECT_EQ(window->frame, QRect(508, 395, 28, 28));
    EXPECT_TRUE(window->input.isEmpty()) << "it never takes a click";
    // Counted after the first showing, so that only placements made by the ticks below are
    // compared.
    const int placed = window->placements;
    mic->tick();
    mic->tick();
    EXPECT_EQ(window->placements, placed) << "a resting pointer costs nothing";
    // Only 24 points remain to the right edge, fewer than the 36 needed, so the window flips: 1000
    // - 28 = 972.
    window->pointerAt = QPoint(1000, 100);
    mic->tick();
    EXPECT_EQ(window->frame, QRect(972, 95, 28, 28));
    EXPECT_EQ(window->placements, placed + 1);

    // The meter's level reaches the model while live.
    pill.capsule().pushLevel(1.0f);
    // A rise is taken at once, so no tick is needed before the level reads 1.
    EXPECT_DOUBLE_EQ(mic->model().level(), 1);
}

TEST_F(PointerMicTest, TurningTheSettingOffDuringATakeHidesItAndShowingAgainKeepsTheWindow)
{
    record();
    ASSERT_TRUE(window && window->visible);
    barSettings.setPointerMic(false);
    EXPECT_EQ(mic->model().mode(), Mode::hidden);
    // The mode changes at once but the window outlasts it, since taking it away immediately would
    // cut the fade short.
    EXPECT_TRUE(window->visible) << "the window goes once the fade is over";
    // Shown again within the delay: the pending order-out is dropped.
    barSettings.setPointerMic(true);
    EXPECT_EQ(mic->model().mode(), Mode::live);
    EXPECT_EQ(window->ordersOut, 0);
    EXPECT_TRUE(window->visible);
}

TEST_F(PointerMicTest, ADeadMicrophoneThenTheWritingDots)
{
    record();
    // The dead mode comes from the message shown on the pill, not from its phase: setting the
    // message and clearing it switches between dead and live during one take.
    pill.message().setShown(ShownMessage::make(PillMessage::micDead));
    EXPECT_EQ(mic->model().mode(), Mode::dead);
    pill.message().setShown(std::nullopt);
    EXPECT_EQ(mic->model().mode(), Mode::live);
    // Writing appears here because the microphone was live just before; from hidden, the same
    // phase would show nothing.
    pill.setPhase(PillPhase::processing());
    EXPECT_EQ(mic->model().mode(), Mode::writing);
    pill.setPhase(PillPhase::idle());
    EXPECT_EQ(mic->model().mode(), Mode::hidden);
}

} // namespace
