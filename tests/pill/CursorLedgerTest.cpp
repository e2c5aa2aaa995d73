// The pointer-shape ledger: which source wins, when the application takes the pointer's shape
// and gives it back, and what the runner does with the effects on the fake window.
#include "pill/CursorLedger.h"

#include "core/Logger.h"
#include "core/Shared.h"
#include "core/SystemLog.h"
#include "fakes/FakeOverlayWindow.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vq;

namespace {

using E = CursorEffect;
using I = CursorIntent;

// The steps share one ledger and build on each other, so their order matters: what a step yields
// depends on whether the shape is already taken. Taking it puts switchOn before the first set, and
// giving it back puts giveBack before switchOff.
TEST(CursorLedgerTest, SettlesIntentsIntoEffects)
{
    struct Step {
        const char* name;
        std::function<void(CursorLedger&)> write;
        QList<CursorEffect> effects;
    };
    // Builds a step that writes one source's intent. The values are captured by copy because the
    // step runs long after this call has returned.
    const auto intent = [](CursorSource source, CursorIntent i) {
        return [source, i](CursorLedger& l) { l.intents[source] = i; };
    };
    // The pointer's wish is kept while a hover overrides it, which is why the hand returns when
    // the hover leaves, without another switchOn.
    const std::vector<Step> steps{
        {"empty", [](CursorLedger&) {}, {}},
        {"the pointer wants the hand", intent(CursorSource::pointer, I::hand), {E::switchOn(), E::set(I::hand)}},
        {"the same again is set again", [](CursorLedger&) {}, {E::set(I::hand)}},
        {"a hovered text wins", intent(CursorSource::hover, I::iBeam), {E::set(I::iBeam)}},
        {"the hover leaves", intent(CursorSource::hover, I::none), {E::set(I::hand)}},
        {"the pointer lets go", intent(CursorSource::pointer, I::none), {E::giveBack(), E::switchOff()}},
        {"nothing more to give back", [](CursorLedger&) {}, {}},
        {"a hover alone takes it", intent(CursorSource::hover, I::hand), {E::switchOn(), E::set(I::hand)}},
        {"cleared", [](CursorLedger& l) { l.clear(); }, {E::giveBack(), E::switchOff()}},
    };
    CursorLedger ledger;
    for (const Step& step : steps) {
        step.write(ledger);
        EXPECT_EQ(ledger.settle(), step.effects) << step.name;
    }
    EXPECT_FALSE(ledger.taken);
}

// The runner gets plain effect lists here, without a ledger, so its handling of each effect is
// tested apart from the choice of effects.
TEST(CursorLedgerTest, TheRunnerShapesTheWindowsPointer)
{
    auto log = std::make_shared<test::RecordingSystemLog>();
    ScopedShared<SystemLog> systemLog{log};
    test::FakeOverlayWindow window;
    const Logger cursorLog{QStringLiteral("Cursor")};
    using S = OverlayWindow::PointerShape;

    CursorLedger::run({E::switchOn(), E::set(I::hand)}, window, cursorLog);
    EXPECT_EQ(window.shape, S::hand);
    // The hand from the step above must survive this; only giving the shape back brings the arrow.
    CursorLedger::run({E::set(I::none)}, window, cursorLog);
    EXPECT_EQ(window.shape, S::hand) << "set(none) changes nothing";
    CursorLedger::run({E::set(I::iBeam)}, window, cursorLog);
    EXPECT_EQ(window.shape, S::iBeam);
    CursorLedger::run({E::giveBack(), E::switchOff()}, window, cursorLog);
    EXPECT_EQ(window.shape, S::arrow);
}

} // namespace
