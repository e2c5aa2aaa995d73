// The walkthrough's two demonstration steps in the main window, drawn offscreen: the dictating
// screen's chips following the demonstration (a pick, the coach switched off, the dictate key),
// the floating bar screen's stage answering the pointer through its enlargement, the tour's link,
// each demonstration ending with its screen; and a picture of every stage, drawn flat.
#include "WalkthroughViewTest.h"
#include "app/QmlPlugins.h"

#include "coach/CoachSettings.h"
#include "core/Localized.h"
#include "onboarding/OnboardingBar.h"
#include "pill/PillState.h"
#include "pill/bar/FloatBar.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

class DemoStepsQmlTest : public test::WalkthroughViewTest {
protected:
    // The window goes before the demonstrations it draws.
    ~DemoStepsQmlTest() override { window.reset(); }

    void openWithDemos()
    {
        open(true);
        demos = std::make_unique<OnboardingBar>(settings.hotkeys(), settings.style(), layout, *answers, *onboarding,
                                                *clock);
        view->rootObject()->setProperty("onboardingBar", QVariant::fromValue(demos.get()));
    }
    // The run begins drawn flat (a still picture: no task), or live, at `step`.
    void showStep(OnboardingStep step, bool flat)
    {
        onboarding->begin(OnboardingRun::full, false);
        WAIT_FOR(walkthrough());
        walkthrough()->setProperty("flat", flat);
        onboarding->go(step);
        WAIT_FOR(shown("continueButton"));
        // The first step's fade has ended.
        WAIT_FOR(live("walkthroughScreen")->opacity() == 1);
    }
    QQuickItem* walkthrough() const
    {
        QQuickItem* loader = live("walkthroughLoader");
        return loader ? loader->property("item").value<QQuickItem*>() : nullptr;
    }
    QString text(const char* name) const { return shown(name)->property("text").toString(); }
    // Moves the pointer to a point of the bar's 600 x 130 stage, enlarged on screen.
    void pointAt(QPointF p)
    {
        const QPoint at = shown("barStage")->mapToScene(p).toPoint();
        QTest::mouseMove(view, at);
    }

    std::unique_ptr<OnboardingBar> demos;
};

TEST_F(DemoStepsQmlTest, TheDictatingChipsFollowThePicksTheCoachAndTheKey)
{
    openWithDemos();
    showStep(OnboardingStep::whileDictating, false);
    WAIT_FOR(demos->dictating());
    DictatingDemo* demo = demos->dictating();
    WAIT_FOR(shown("demoPillView"));
    for (const char* chip : {"chip-talking", "chip-transcribing", "chip-landed", "chip-tip"})
        EXPECT_TRUE(shown(chip)) << chip;
    EXPECT_EQ(text("stageDetail"), localized("onboarding.dictating.talking.detail %@", QStringLiteral("Right Ctrl")));
    EXPECT_EQ(shown("sampleField")->property("text").toString(), QStringLiteral("|"));

    // Unattended the stages move on, on the walkthrough's clock.
    clock->advance(2800);
    EXPECT_EQ(demo->stage(), DictatingStage::transcribing);
    WAIT_FOR(text("stageDetail") == localized("onboarding.dictating.transcribing.detail"));

    pressAccessibly(shown("chip-landed"));
    EXPECT_EQ(demo->stage(), DictatingStage::landed);
    EXPECT_TRUE(demo->userPicked());
    WAIT_FOR(shown("sampleField")->property("text").toString() == localized("onboarding.dictating.sample"));

    // The coach switched off: three chips.
    settings.coach().setCoaching(false);
    WAIT_FOR(!shown("chip-tip"));
    EXPECT_TRUE(shown("chip-landed"));

    // The dictate key, reported by the session while the step tries it, drives the stages.
    EXPECT_TRUE(onboarding->isTestingKey());
    onboarding->setKeyHeld(true);
    EXPECT_EQ(demo->stage(), DictatingStage::talking);
    onboarding->setKeyHeld(false);
    clock->advance(DictatingDemo::kLandMs);
    EXPECT_EQ(demo->stage(), DictatingStage::landed);

    // Continue moves on, and the demonstration ends with its screen.
    pressAccessibly(shown("continueButton"));
    WAIT_FOR(onboarding->step() != OnboardingStep::whileDictating);
    WAIT_FOR(demos->dictating() == nullptr);
}

TEST_F(DemoStepsQmlTest, TheBarStageAnswersThePointerAndTheLinkPlaysTheTour)
{
    openWithDemos();
    showStep(OnboardingStep::floatingBar, false);
    WAIT_FOR(demos->floating());
    FloatingBarDemo* demo = demos->floating();
    WAIT_FOR(shown("demoPillView"));
    EXPECT_EQ(inWindow("legendItem").size(), 4);

    // The pointer over the dictate button, through the enlargement: the bar follows it in the
    // stage's own coordinates, taken before the enlargement.
    const QRectF dictate = FloatBar::buttonRect(ButtonID::dictate, FloatingBarDemo::layout(), std::nullopt);
    pointAt(dictate.center());
    QQuickItem* hover = shown("barHover");
    WAIT_FOR(hover->property("containsMouse").toBool());
    const QPointF local(hover->property("mouseX").toDouble(), hover->property("mouseY").toDouble());
    EXPECT_NEAR(local.x(), dictate.center().x(), 1.0);
    WAIT_FOR(demo->bar() == FloatingBarDemo::hovered(BarSnapshot(), local));
    // Leaving the stage rests the bar.
    QTest::mouseMove(view, QPoint(5, 5));
    WAIT_FOR(demo->bar() == BarSnapshot());

    // The link plays the tour and is off while it plays.
    pressAccessibly(shown("showMe"));
    EXPECT_TRUE(demo->playing());
    WAIT_FOR(!shown("showMe")->isEnabled());
    clock->advance(10000);
    EXPECT_FALSE(demo->playing());
    WAIT_FOR(shown("showMe")->isEnabled());

    // The step goes: the demonstration with it.
    onboarding->go(OnboardingStep::meetCoach);
    WAIT_FOR(demos->floating() == nullptr);
}

TEST_F(DemoStepsQmlTest, PicturesOfEveryStage)
{
    openWithDemos();
    showStep(OnboardingStep::whileDictating, true);
    WAIT_FOR(demos->dictating());
    for (const char* stage : {"talking", "transcribing", "landed", "tip"}) {
        pressAccessibly(shown((std::string("chip-") + stage).c_str()));
        WAIT_FOR(demos->dictating()->stageName() == QLatin1String(stage));
        screenshot(QStringLiteral("dictating-%1").arg(QLatin1String(stage)));
    }

    onboarding->go(OnboardingStep::floatingBar);
    WAIT_FOR(demos->floating());
    FloatingBarDemo* demo = demos->floating();
    WAIT_FOR(shown("demoPillView"));
    screenshot(QStringLiteral("bar-rest"));
    demo->pointerAt(300, 129);
    screenshot(QStringLiteral("bar-wake"));
    const QRectF paste = FloatBar::buttonRect(ButtonID::paste, FloatingBarDemo::layout(), std::nullopt);
    demo->pointerAt(paste.center().x(), paste.center().y());
    EXPECT_EQ(demo->bar().label, ButtonID::paste);
    screenshot(QStringLiteral("bar-open"));
}

} // namespace
