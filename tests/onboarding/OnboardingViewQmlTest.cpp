// The walkthrough in the main window, drawn offscreen: the title bar follows the run, a step
// still to come shows its stand-in with Continue, Return presses Continue only while it is
// enabled, the back and skip links show on their steps, the end shows the celebration, and
// pictures of the frame are written for a person to look at (VQ_SCREENSHOT_DIR).
#include "WalkthroughViewTest.h"
#include "account/SignInGate.h"
#include "app/QmlPlugins.h"
#include "core/Defaults.h"
#include "core/Localized.h"
#include "core/Shared.h"
#include "fakes/FakeAppearance.h"
#include "fakes/FakeKeyLayout.h"
#include "kit/FrameTokens.h"
#include "kit/OnboardingTokens.h"
#include "onboarding/Onboarding.h"
#include "support/MainWindowParts.h"
#include "support/TestClock.h"
#include "window/MainView.h"
#include "window/MainWindowModel.h"
#include "window/TitleBarModel.h"

#include <QAccessible>
#include <QDir>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <gtest/gtest.h>

using namespace vq;

namespace {

// Checks the drawn window against the Onboarding model behind it. Tests place the run with beginAt
// or go, or press keys and click items, and then look items up by name and compare them with the
// model. The view may follow the model a little later, so most changes are awaited with WAIT_FOR
// before anything that depends on them is read. The clock is moved by hand, so the celebration
// lasts until a test moves it on.
class OnboardingViewQmlTest : public test::WalkthroughViewTest {
protected:
    // The window with the walkthrough's models, as the application makes it: every step shows its
    // own screen.
    OnboardingViewQmlTest() { open(true); }
};

TEST_F(OnboardingViewQmlTest, TheWalkthroughTakesTheWindowWhileARunIsActive)
{
    // The root object is null when the QML failed to load, and the lookups below would then fail
    // for the wrong reason.
    ASSERT_NE(view->rootObject(), nullptr);
    EXPECT_FALSE(shown("walkthroughTitleBar"));
    beginAt(OnboardingStep::help);
    EXPECT_TRUE(shown("walkthroughTitleBar"));
    EXPECT_EQ(shown("walkthroughTitleBar")->height(), 44);
    EXPECT_FALSE(shown("titleBar")) << "the frame's title bar is hidden";
    onboarding->dismissForNow();
    WAIT_FOR(!shown("walkthroughTitleBar"));
    EXPECT_TRUE(shown("titleBar"));
}

// The stage row and the progress bar depend on the step and are hidden on setting, while the close
// button depends on whether the run was asked for.
TEST_F(OnboardingViewQmlTest, TheTitleBarShowsStagesProgressAndTheCloseButtonByTheRun)
{
    const struct {
        const char* what;
        OnboardingStep step;
        bool userRequested;
        bool stages;
        bool bar;
        const char* current;
    } rows[] = {
        {"setting up, begun by itself", OnboardingStep::setting, false, false, false, ""},
        {"help, asked for", OnboardingStep::help, true, true, true, "stage-setUp"},
        {"floating bar", OnboardingStep::floatingBar, false, true, true, "stage-tryIt"},
        {"level, in the coach's colour", OnboardingStep::level, true, true, true, "stage-makeItYours"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // begin does nothing while a run is active, so the previous row's run is put away first,
        // or its userRequested would carry over.
        onboarding->dismissForNow();
        onboarding->begin(OnboardingRun::full, row.userRequested);
        onboarding->go(row.step);
        WAIT_FOR(shown("walkthroughTitleBar"));
        // live is used in place of shown because the row must be found even while it is hidden, as
        // on setting.
        QQuickItem* stages = live("stageRow");
        ASSERT_TRUE(stages);
        EXPECT_EQ(stages->isVisible(), row.stages);
        EXPECT_EQ(bool(shown("walkthroughClose")), row.userRequested);
        QQuickItem* bar = live("progressBar");
        EXPECT_EQ(bar->isVisible(), row.bar);
        if (row.bar) {
            // Waits until the width is within half a pixel of the view's width times the step's
            // progress: for a view 1000 wide and a progress of 0.25, between 249.5 and 250.5.
            WAIT_FOR(qAbs(bar->width() - view->width() * onboarding->progress(row.step)) < 0.5);
            const QColor fill = bar->property("color").value<QColor>();
            EXPECT_EQ(fill, row.step == OnboardingStep::level ? OnboardingTokens::study() : FrameTokens::accent());
        }
        if (*row.current) {
            EXPECT_EQ(live(row.current)->property("color").value<QColor>(), FrameTokens::ink());
            // Relies on the order of the enum: help comes before key, so its row expects
            // stage-setUp in ink, while floatingBar and level come after key and expect another
            // colour.
            EXPECT_EQ(live("stage-setUp")->property("color").value<QColor>() == FrameTokens::ink(),
                      row.step <= OnboardingStep::key);
        }
    }
    // The close button puts the run away.
    click(shown("walkthroughClose"));
    EXPECT_FALSE(onboarding->isActive());
}

// Return and the keypad's Enter are both tried, since Qt reports them as different keys.
TEST_F(OnboardingViewQmlTest, ReturnPressesContinueOnlyWhileItIsEnabled)
{
    // Both permissions granted: the permissions step's Continue is enabled.
    accessibilityGranted = true;
    beginAt(OnboardingStep::help);
    QQuickItem* next = shown("continueButton");
    ASSERT_TRUE(next);
    EXPECT_EQ(next->property("text").toString(), localized("common.continue"));
    EXPECT_TRUE(shown("helpDictation")) << "the help step's own screen";
    press(Qt::Key_Return);
    WAIT_FOR((onboarding->step()) == (OnboardingStep::languages));

    next = shown("continueButton");
    // The button is looked up again for the new step and awaited until it is no longer fully
    // transparent, so the keys do not meet one that has yet to appear.
    WAIT_FOR((next = shown("continueButton")) && next->property("opacity").toReal() > 0);
    next->setEnabled(false);
    press(Qt::Key_Return);
    press(Qt::Key_Enter);
    // A step that must stay the same cannot be awaited, so a drawn frame marks the point after
    // which the comparison means something.
    ASSERT_TRUE(test::ViewTest::drawn(*view)) << "the keys handled and drawn";
    EXPECT_EQ(onboarding->step(), OnboardingStep::languages) << "a disabled Continue";
    next->setEnabled(true);
    press(Qt::Key_Return);
    WAIT_FOR((onboarding->step()) == (OnboardingStep::permissions)) << "consented before the run: no consent step";
    press(Qt::Key_Enter);
    WAIT_FOR((onboarding->step()) == (OnboardingStep::key));
}

// help has neither link, key and formatting have only the way back, and tryMessage and meetCoach
// have both. Skipping moves one step on, from tryMessage to changeMind, and the back link undoes
// it.
TEST_F(OnboardingViewQmlTest, BackAndSkipLinksShowOnTheirStepsAndMoveTheRun)
{
    const struct {
        OnboardingStep step;
        bool back;
        bool skip;
    } rows[] = {
        {OnboardingStep::help, false, false},      {OnboardingStep::key, true, false},
        {OnboardingStep::tryMessage, true, true},  {OnboardingStep::meetCoach, true, true},
        {OnboardingStep::formatting, true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(toWire(row.step).toStdString());
        // No run is active on the first pass, so beginAt starts one; later passes move that same
        // run with go.
        onboarding->go(row.step);
        if (!onboarding->isActive())
            beginAt(row.step);
        WAIT_FOR((bool(shown("backLink"))) == (row.back));
        EXPECT_EQ(bool(shown("skipLink")), row.skip);
    }
    onboarding->go(OnboardingStep::tryMessage);
    WAIT_FOR(shown("skipLink"));
    click(shown("skipLink"));
    WAIT_FOR((onboarding->step()) == (OnboardingStep::changeMind));
    WAIT_FOR(shown("backLink"));
    click(shown("backLink"));
    WAIT_FOR((onboarding->step()) == (OnboardingStep::tryMessage));
}

// tryMessage shows both links, so one screen holds all four controls. Each needs a role, a name
// and a press action, because a screen reader can neither announce nor activate an item without
// them.
TEST_F(OnboardingViewQmlTest, EveryControlIsNamedForScreenReaders)
{
    beginAt(OnboardingStep::tryMessage, true);
    WAIT_FOR(shown("skipLink") && shown("backLink") && shown("walkthroughClose"));
    for (const char* name : {"continueButton", "skipLink", "backLink", "walkthroughClose"}) {
        SCOPED_TRACE(name);
        QAccessibleInterface* control = QAccessible::queryAccessibleInterface(shown(name));
        ASSERT_TRUE(control);
        EXPECT_EQ(control->role(), QAccessible::Button);
        EXPECT_FALSE(control->text(QAccessible::Name).isEmpty());
        EXPECT_TRUE(control->actionInterface() &&
                    control->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    }
    QAccessibleInterface* heading = QAccessible::queryAccessibleInterface(shown("heading"));
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->role(), QAccessible::Heading);
    EXPECT_FALSE(heading->text(QAccessible::Name).isEmpty());
}

// Return on coachStyle, the last step, finishes the run. The model ends first and the celebration
// leaves the screen after it, hence two waits.
TEST_F(OnboardingViewQmlTest, TheEndShowsTheCelebrationUntilTheWindowIsHandedBack)
{
    beginAt(OnboardingStep::coachStyle);
    press(Qt::Key_Return);
    EXPECT_TRUE(onboarding->isFinishing());
    WAIT_FOR(shown("celebration"));
    EXPECT_EQ(shown("celebrationTitle")->property("text").toString(), localized("onboarding.finish.title"));
    clock->advance(Onboarding::kHandBackMs);
    WAIT_FOR(!onboarding->isActive());
    WAIT_FOR(!shown("celebration"));
}

// From help on, an item is awaited before each picture, so that the screen has its content when it
// is saved. Nothing is compared with a stored picture.
TEST_F(OnboardingViewQmlTest, PicturesOfTheWalkthrough)
{
    beginAt(OnboardingStep::setting, true);
    screenshot("setting");
    onboarding->go(OnboardingStep::help);
    WAIT_FOR(shown("continueButton"));
    screenshot("help");
    onboarding->go(OnboardingStep::tryMessage);
    WAIT_FOR(shown("skipLink"));
    screenshot("tryMessage");
    onboarding->go(OnboardingStep::level);
    WAIT_FOR(shown("continueButton"));
    screenshot("level");
    onboarding->go(OnboardingStep::coachStyle);
    onboarding->advance();
    WAIT_FOR(shown("celebration"));
    // The mark drawn and the texts risen, before the window is handed back.
    clock->advance(1000);
    // Moving the clock alone does not put a new frame on the screen, so one is drawn before the
    // picture is taken.
    ASSERT_TRUE(test::ViewTest::drawn(*view));
    screenshot("celebration");
}

} // namespace
