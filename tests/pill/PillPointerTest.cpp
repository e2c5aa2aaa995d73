// The pill panel's pointer on the fake window and the manual clock: the rest before a control's
// tooltip target and the message's detail card show, where clicks are taken and where they pass,
// the hand, the polling interval, and samples taken only when the pointer moved or time or the
// pill asks for one.
#include "PillFixture.h"
#include "fakes/FakeOverlayWindow.h"
#include "fakes/FakeWorkspace.h"
#include "pill/PillPanel.h"
#include "pill/bar/BarState.h"
#include "pill/bar/FloatBar.h"
#include "pill/messages/MessageState.h"
#include "pill/sheets/MicMenuState.h"
#include "pill/surface/CardState.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace vq;

namespace {

// A watch that tells of its readings as the desktop's reader thread does: through the main
// thread's queue, so a reading told just before the polling stops arrives after the stop.
class QueuedPointerWatch final : public PointerWatch {
public:
    void setInterval(double seconds) override { m_interval = seconds > 0 ? seconds : 0; }
    double interval() const override { return m_interval; }
    std::optional<Reading> latest() const override { return m_latest; }
    void tell(Reading reading)
    {
        m_latest = reading;
        QMetaObject::invokeMethod(
            this, [this] { Q_EMIT moved(); }, Qt::QueuedConnection);
    }

private:
    double m_interval = 0;
    std::optional<Reading> m_latest;
};

class PillPointerTest : public test::PillTest {
protected:
    PillPointerTest()
    {
        PillPanel::Links links;
        links.makeWindow = [this] {
            auto w = std::make_unique<test::FakeOverlayWindow>();
            w->makeWatch = makeWatch;
            window = w.get();
            return w;
        };
        links.breadcrumb = [this](const QString& key, const QString& value) { notes.append(key + "=" + value); };
        workspace.running = {editor};
        workspace.front = editor;
        links.workspace = &workspace;
        links.ownPid = 100;
        panel = std::make_unique<PillPanel>(pill, std::move(links));
    }

    // A recording take on screen, the pointer far away.
    void record(bool handsFree = false)
    {
        pill.reset(handsFree);
        panel->show();
        QCoreApplication::sendPostedEvents();
    }
    SurfaceSpec spec() const { return SurfaceLayout::spec(pill.surface(), pill.bar().barLayout()); }
    // Moves the pointer and lets `ms` of polling pass.
    void moveTo(QPointF inPanel, qint64 ms = 34)
    {
        window->pointAt(inPanel);
        clock->advance(ms);
    }

    // The resident bar alone on screen, resting with the pointer far away.
    void restBar()
    {
        record();
        pill.bar().setBarResident(true);
        panel->hide();
        moveTo({10, 10}, 1000);
    }
    double now() const { return clock->uptimeSeconds(); }

    test::FakeOverlayWindow* window = nullptr;
    // The window's watch, when a test makes its own (before the window is made).
    std::function<std::unique_ptr<PointerWatch>()> makeWatch;
    QStringList notes;
    RunningApp editor = test::appWith({QStringLiteral("org.xfce.mousepad")}, 1, 41);
    test::FakeWorkspace workspace;
    std::unique_ptr<PillPanel> panel;
};

TEST_F(PillPointerTest, AControlsTargetShowsAfterTheRestAndGoesAtOnce)
{
    record();
    const QPointF mic = spec().frames.value(SurfaceItem::mic).center();
    window->pointAt(mic);
    panel->pointer().sample();
    clock->advance(190);
    panel->pointer().sample();
    EXPECT_EQ(pill.pointerTarget(), std::nullopt) << "0.19 s is not a rest";
    clock->advance(10);
    panel->pointer().sample();
    EXPECT_EQ(pill.pointerTarget(), PillTarget::mic);
    window->pointAt({10, 10});
    panel->pointer().sample();
    EXPECT_EQ(pill.pointerTarget(), std::nullopt);
}

TEST_F(PillPointerTest, ThePointerMayMoveFromTranslateOntoItsTooltip)
{
    record();
    const QRectF translate = spec().frames.value(SurfaceItem::translate);
    moveTo(translate.center(), 300);
    ASSERT_EQ(pill.pointerTarget(), PillTarget::translate);
    const QRectF tooltip(translate.center().x() - 60, translate.top() - 50, 120, 40);
    pill.setTooltipFrame(tooltip);
    moveTo({tooltip.left() - 7, tooltip.center().y()});
    EXPECT_EQ(pill.pointerTarget(), PillTarget::translate) << "within 8 points of the tooltip";
    moveTo({tooltip.left() - 9, tooltip.center().y()});
    EXPECT_EQ(pill.pointerTarget(), std::nullopt);
}

TEST_F(PillPointerTest, ClicksAreTakenOnlyWhereSomethingTakesThem)
{
    struct Row {
        const char* name;
        std::function<void()> set;
        std::function<QPointF()> at;
        bool over;
        bool takes;
        bool hand;
    };
    const std::vector<Row> rows{
        {"beside the pill", [] {}, [] { return QPointF(40, 40); }, false, false, false},
        {"on the microphone", [] {}, [this] { return spec().frames.value(SurfaceItem::mic).center(); }, true, true,
         true},
        {"on a held take's capsule", [] {}, [this] { return spec().frame.center(); }, true, true, false},
        {"anywhere while the menu is open",
         [this] {
             pill.micMenu().setRows(QList<MicMenuRow>{{QString(), QStringLiteral("Default"), QStringLiteral("mic")}});
         },
         [] { return QPointF(40, 40); }, false, true, false},
        {"on a status with nothing to cancel",
         [this] {
             pill.micMenu().setRows(std::nullopt);
             pill.setPhase(PillPhase::processing());
         },
         [this] { return spec().frame.center(); }, false, false, false},
        // A status alone takes the pointer only when it offers its close control.
        {"on a status whose takes can be cancelled", [this] { pill.setCanCancelTakes(true); },
         [this] { return spec().frame.center(); }, true, true, false},
    };
    record();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.set();
        moveTo(row.at());
        EXPECT_EQ(pill.isPointerOver(), row.over)
            << qPrintable(pill.surfaceKindName()) << " " << row.at().x() << "," << row.at().y() << " frame "
            << spec().frame.x() << "," << spec().frame.y() << " " << spec().frame.width() << "x"
            << spec().frame.height();
        EXPECT_EQ(panel->pointer().acceptsClicks(), row.takes);
        EXPECT_EQ(!window->input.isEmpty(), row.takes) << "the input region follows";
        if (row.takes) {
            EXPECT_TRUE(window->input.contains(row.at().toPoint()));
        }
        EXPECT_EQ(window->hand, row.hand);
        EXPECT_TRUE(window->drawn.contains(spec().frame.center().toPoint())) << "the surface is drawn";
    }
}

// Without a compositor the window is cut to what is drawn: a rounded card's corners and the room
// around it are left out, else they would show unpainted (black).
TEST_F(PillPointerTest, TheDrawnRegionHoldsTheRoundedShapesAndNothingAroundThem)
{
    record();
    const QRectF card(200, 200, 400, 280);
    pill.setContentFrame(card);
    moveTo({10, 10});
    const QRegion& drawn = window->drawn;
    const QRectF capsule = spec().frame;
    struct Row {
        const char* name;
        QPointF at;
        bool drawn;
    };
    const std::vector<Row> rows{
        {"the card's middle", card.center(), true},
        {"inside the card's hairline edge", {card.left() + 1, card.center().y()}, true},
        {"the card's hairline edge", {card.left(), card.center().y()}, false},
        {"the card's bottom hairline", {card.center().x(), card.bottom() - 1}, false},
        {"inside the card's corner curve", {card.left() + 7, card.top() + 7}, true},
        {"the card's top-left corner", card.topLeft(), false},
        {"the card's bottom-right corner", {card.right() - 1, card.bottom() - 1}, false},
        {"just beside the card", {card.left() - 2, card.center().y()}, false},
        {"just above the card", {card.center().x(), card.top() - 2}, false},
        {"the capsule's middle", capsule.center(), true},
        {"the capsule's top-left corner", capsule.topLeft(), false},
        {"just beside the capsule", {capsule.left() - 2, capsule.center().y()}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(drawn.contains(row.at.toPoint()), row.drawn);
    }
}

// Most samples find what the last one found; whatever changes between two of them (a card coming
// and going, the resident bar opening under the pointer and resting again) reaches the window on
// the next.
TEST_F(PillPointerTest, TheRegionsFollowEveryChangeBetweenSamples)
{
    record();
    const QPointF far(10, 10);
    const QRectF card(200, 200, 400, 280);
    const QPoint cardMiddle = card.center().toPoint();
    moveTo(far);
    moveTo(far);
    EXPECT_FALSE(window->drawn.contains(cardMiddle));
    pill.setContentFrame(card);
    moveTo(far);
    EXPECT_TRUE(window->drawn.contains(cardMiddle)) << "the card came";
    pill.setContentFrame(QRectF());
    moveTo(far);
    EXPECT_FALSE(window->drawn.contains(cardMiddle)) << "the card went";

    pill.bar().setBarResident(true);
    panel->hide();
    ASSERT_TRUE(window->visible);
    const BarLayout layout = pill.bar().barLayout();
    const QPoint settings = FloatBar::buttonRect(ButtonID::settings, layout, std::nullopt).center().toPoint();
    moveTo(far, 1000);
    EXPECT_TRUE(window->input.isEmpty());
    EXPECT_FALSE(window->drawn.contains(settings));
    moveTo(layout.centre, 1000);
    const QPointF onBar = spec().frame.center();
    moveTo(onBar);
    EXPECT_EQ(pill.bar().barModel().stage, BarStage::open);
    EXPECT_TRUE(window->input.contains(onBar.toPoint())) << "the open bar takes clicks";
    EXPECT_TRUE(window->drawn.contains(settings)) << "the open bar is drawn";
    moveTo(far, 3000);
    EXPECT_EQ(pill.bar().barModel().stage, BarStage::rest);
    EXPECT_TRUE(window->input.isEmpty());
    EXPECT_FALSE(window->drawn.contains(settings));
}

TEST_F(PillPointerTest, ASwitchOfClickThroughIsLoggedAndNotedOnce)
{
    record();
    const QPointF mic = spec().frames.value(SurfaceItem::mic).center();
    const int writes = window->inputWrites;
    moveTo(mic);
    moveTo(mic);
    EXPECT_EQ(window->inputWrites, writes + 1) << "the region is written on a change only";
    moveTo({40, 40});
    EXPECT_EQ(notes, (QStringList{"pillAcceptsClicks=true", "pillAcceptsClicks=false"}));
    EXPECT_TRUE(log->contains(QStringLiteral("takes clicks at elsewhere")));
    EXPECT_TRUE(log->contains(QStringLiteral("click-through at elsewhere")));

    panel->hide();
    EXPECT_TRUE(window->input.isEmpty());
    EXPECT_FALSE(window->hand);
    EXPECT_FALSE(pill.isPointerOver());
}

TEST_F(PillPointerTest, EveryPressIsLoggedWithWhatIsUnderThePointer)
{
    record();
    window->pointAt({40, 40});
    window->press();
    EXPECT_TRUE(log->contains(QStringLiteral("click on elsewhere, front org.xfce.mousepad, keys false")));
    workspace.front.reset();
    window->press();
    EXPECT_TRUE(log->contains(QStringLiteral("click on elsewhere, front none, keys false")));
}

TEST_F(PillPointerTest, AClickGivesTheKeyboardBackOnTheNextTurn)
{
    record();
    window->pointAt(spec().frames.value(SurfaceItem::mic).center());
    window->press();
    EXPECT_TRUE(workspace.activated.isEmpty()) << "not on the press";
    window->release();
    EXPECT_TRUE(workspace.activated.isEmpty()) << "the click is handled first";
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(workspace.activated, QList<RunningApp>{editor});
}

TEST_F(PillPointerTest, AComposerKeepsTheKeyboardUntilThePillHidesThenGivesItBack)
{
    record();
    panel->beginTyping();
    EXPECT_TRUE(window->keyboard);
    EXPECT_TRUE(panel->isAcceptingKeys());
    window->pointAt({40, 40});
    window->press();
    window->release();
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(workspace.activated.isEmpty()) << "no refocus while typing";
    EXPECT_TRUE(log->contains(QStringLiteral("click on elsewhere, front org.xfce.mousepad, keys true")));

    // The person's own window came forward meanwhile; the composer gives back to the editor.
    workspace.front = test::appWith({QStringLiteral("voxquill")}, 3, 100);
    panel->beginTyping();
    pill.card().setComposerFocused(true);
    panel->hide();
    EXPECT_FALSE(window->keyboard);
    EXPECT_FALSE(panel->isAcceptingKeys());
    EXPECT_FALSE(pill.card().composerFocused());
    EXPECT_EQ(workspace.activated, QList<RunningApp>{editor});
}

TEST_F(PillPointerTest, AComposerThatLosesTheFocusLeavesItWhereThePersonPutIt)
{
    record();
    panel->beginTyping();
    window->loseKeyboard();
    EXPECT_FALSE(panel->isAcceptingKeys());
    panel->hide();
    EXPECT_TRUE(workspace.activated.isEmpty());
}

TEST_F(PillPointerTest, TheHandComesWithTheFirstWishAndGoesWithTheLast)
{
    record(true);
    const QPointF mic = spec().frames.value(SurfaceItem::mic).center();
    moveTo(mic);
    EXPECT_EQ(window->shape, OverlayWindow::PointerShape::hand);
    moveTo({40, 40});
    EXPECT_EQ(window->shape, OverlayWindow::PointerShape::arrow);
    moveTo(mic);
    panel->hide();
    EXPECT_EQ(window->shape, OverlayWindow::PointerShape::arrow) << "hiding empties the ledger";
}

TEST_F(PillPointerTest, TheTimerIsReplacedOnlyWhenItsIntervalChanges)
{
    PillPointer& pointer = panel->pointer();
    pointer.schedulePoll(1.0 / 60);
    const int timers = clock->pendingTimers();
    pointer.schedulePoll(1.0 / 60);
    EXPECT_EQ(clock->pendingTimers(), timers);
    EXPECT_EQ(pointer.pollRate(), 1.0 / 60);
    pointer.schedulePoll(0.05);
    EXPECT_EQ(clock->pendingTimers(), timers) << "replaced, not added";
    EXPECT_EQ(pointer.pollRate(), 0.05);
    pointer.stop();
    EXPECT_EQ(clock->pendingTimers(), timers - 1);
    EXPECT_EQ(pointer.pollRate(), 0);
}

// A hidden pill reads the pointer no more, even when a reading told just before it hid reaches the
// main thread after.
TEST_F(PillPointerTest, AReadingToldBeforeThePillHidesDoesNotStartThePollingAgain)
{
    QueuedPointerWatch* watch = nullptr;
    makeWatch = [&watch] {
        auto w = std::make_unique<QueuedPointerWatch>();
        watch = w.get();
        return w;
    };
    record();
    ASSERT_NE(watch, nullptr);
    ASSERT_GT(watch->interval(), 0);
    const QPointF mic = spec().frames.value(SurfaceItem::mic).center();
    window->pointAt(mic);
    watch->tell({window->pointerAt});
    panel->hide();
    ASSERT_EQ(watch->interval(), 0);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(watch->interval(), 0) << "the hidden pill's pointer is read again";
    EXPECT_EQ(panel->pointer().pollRate(), 0);
    EXPECT_TRUE(window->input.isEmpty()) << "the hidden window takes clicks";
    EXPECT_EQ(clock->pendingTimers(), 0);
}

// A reading that finds the pointer where the last one did is the whole cost of a tick: nothing
// is sampled, laid out or written. A pointer put elsewhere without any motion (as a warp does) is
// found by the next reading all the same.
TEST_F(PillPointerTest, APointerThatStaysCostsNoSampleAndOneMovedWithoutMotionIsSeen)
{
    struct Row {
        const char* name;
        std::function<void()> show;
        std::function<QPointF()> elsewhere;
        std::function<bool()> seen;
    };
    const std::vector<Row> rows{
        {"the resting bar", [this] { restBar(); }, [this] { return spec().frame.center(); },
         [this] { return pill.bar().barModel().stage == BarStage::open; }},
        {"a recording", [this] { record(); }, [this] { return spec().frames.value(SurfaceItem::mic).center(); },
         [this] { return panel->pointer().acceptsClicks(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.show();
        moveTo({10, 10}, 500);
        ASSERT_FALSE(panel->pointer().needsTime());
        const int sets = window->drawnSets;
        clock->advance(2000);
        EXPECT_EQ(window->drawnSets, sets) << "no sample while the pointer stays";
        window->pointAt(row.elsewhere());
        clock->advance(120);
        EXPECT_TRUE(row.seen()) << "the pointer put elsewhere is sampled";
        EXPECT_GT(window->drawnSets, sets);
        panel->hide();
        pill.bar().setBarResident(false);
    }
}

// What advances on time alone goes on with the pointer still: a button's label after its warm-up,
// the recent sheet that the paste button's label opens, a control's target after the rest, a
// message's detail card after the rest on the line. Once it has, the pointer costs nothing again.
// The same when each sample takes time (a loaded machine), so that a wait can run out while a
// sample that still found it waiting is under way.
TEST_F(PillPointerTest, WhatAdvancesOnTimeAloneAdvancesWithThePointerStill)
{
    const BarLayout layout = pill.bar().barLayout();
    struct Row {
        const char* name;
        std::function<void()> show;
        std::function<QPointF()> at;
        std::function<bool()> advanced;
    };
    const std::vector<Row> rows{
        {"a button's label", [this] { restBar(); },
         [&layout] { return FloatBar::buttonRect(ButtonID::settings, layout, std::nullopt).center(); },
         [this] { return pill.bar().barModel().label(now()) == ButtonID::settings; }},
        {"the recent sheet", [this] { restBar(); },
         [&layout] { return FloatBar::buttonRect(ButtonID::paste, layout, std::nullopt).center(); },
         [this] { return pill.bar().barModel().sheet == BarSheet::recent; }},
        {"a control's target", [this] { record(); }, [this] { return spec().frames.value(SurfaceItem::mic).center(); },
         [this] { return pill.pointerTarget() == PillTarget::mic; }},
        {"a message's detail card",
         [this] {
             record();
             pill.setPhase(PillPhase::idle());
             pill.message().setShown(ShownMessage::make(PillMessage::outage));
         },
         [this] { return spec().frame.center(); }, [this] { return pill.message().messageDetailShown(); }},
    };
    for (const Row& row : rows) {
        for (const qint64 sampleMs : {0, 20}) {
            SCOPED_TRACE(testing::Message() << row.name << ", each sample taking " << sampleMs << " ms");
            row.show();
            window->whileDrawing = [this, sampleMs, inside = false]() mutable {
                if (inside || sampleMs == 0)
                    return;
                inside = true;
                clock->advance(sampleMs);
                inside = false;
            };
            // Onto the bar first, so that it is open under the button.
            moveTo(layout.centre, 100);
            moveTo(row.at(), 50);
            ASSERT_FALSE(row.advanced()) << "not before the wait";
            clock->advance(300);
            EXPECT_TRUE(row.advanced());
            EXPECT_FALSE(panel->pointer().needsTime());
            const int sets = window->drawnSets;
            clock->advance(1000);
            EXPECT_EQ(window->drawnSets, sets);
            window->whileDrawing = nullptr;
            panel->hide();
            pill.bar().setBarResident(false);
            moveTo({10, 10}, 500);
        }
    }
}

} // namespace
