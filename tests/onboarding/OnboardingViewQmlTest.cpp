// The walkthrough in the main window, drawn offscreen: the title bar follows the run, a step
// still to come shows its stand-in with Continue, Return presses Continue only while it is
// enabled, the back and skip links show on their steps, the end shows the celebration, and
// pictures of the frame are written for a person to look at (VQ_SCREENSHOT_DIR).
#include "account/SignInGate.h"
#include "app/Settings.h"
#include "core/Defaults.h"
#include "core/Localized.h"
#include "core/Shared.h"
#include "fakes/FakeAppearance.h"
#include "fakes/FakeKeyLayout.h"
#include "kit/FrameTokens.h"
#include "onboarding/Onboarding.h"
#include "onboarding/OnboardingTokens.h"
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
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(VoxquillPlugin)

using namespace vq;

// Spins the loop until `cond` holds (real time as a guard: fades and loaders run on it).
#define WAIT_FOR(cond) ASSERT_TRUE(QTest::qWaitFor([&] { return bool(cond); }, 5000)) << #cond

namespace {

class OnboardingViewQmlTest : public test::ClockTest, protected test::MainWindowParts {
protected:
    OnboardingViewQmlTest()
    {
        Onboarding::Links links;
        links.signedIn = [] { return true; };
        links.aiConsented = [] { return true; };
        links.coaching = [] { return true; };
        onboarding = std::make_unique<Onboarding>(std::move(links), defaults, *clock);
        window = makeMainView({&model, &titleBar, nullptr, &gate, onboarding.get()});
        view = static_cast<QQuickView*>(window.get());
        view->resize(1100, 720);
        view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view));
    }

    // Every item of that name in the window's tree (screens that went leave it at once, though
    // they are deleted later).
    QList<QQuickItem*> inWindow(const char* name) const
    {
        QList<QQuickItem*> found;
        QList<QQuickItem*> queue{view->contentItem()};
        while (!queue.isEmpty()) {
            QQuickItem* i = queue.takeFirst();
            if (i->objectName() == QLatin1String(name))
                found << i;
            queue << i->childItems();
        }
        return found;
    }
    QQuickItem* live(const char* name) const
    {
        const auto found = inWindow(name);
        return found.isEmpty() ? nullptr : found.first();
    }
    // A shown item of that name.
    QQuickItem* shown(const char* name) const
    {
        for (QQuickItem* i : inWindow(name))
            if (i->isVisible())
                return i;
        return nullptr;
    }
    void beginAt(OnboardingStep step, bool userRequested = false)
    {
        onboarding->begin(OnboardingRun::full, userRequested);
        onboarding->go(step);
        WAIT_FOR(shown("continueButton") || step == OnboardingStep::setting);
    }
    void press(Qt::Key key) { QTest::keyClick(view, key); }
    void click(const QQuickItem* i)
    {
        const QPoint at = i->mapToScene(QPointF(i->width() / 2, i->height() / 2)).toPoint();
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, at);
    }
    // The window's picture as walkthrough-<name>.png, and on a dark desktop as -dark.png: the
    // same picture, since the walkthrough is always light.
    void screenshot(const QString& name)
    {
        QTest::qWait(300); // the fades end
        const QString dir = QStringLiteral(VQ_SCREENSHOT_DIR);
        QDir().mkpath(dir);
        appearance->setDesktop(Appearance::Scheme::light);
        const QImage light = view->grabWindow();
        appearance->setDesktop(Appearance::Scheme::dark);
        const QImage dark = view->grabWindow();
        appearance->setDesktop(Appearance::Scheme::light);
        EXPECT_TRUE(light.save(dir + "/walkthrough-" + name + ".png"));
        EXPECT_TRUE(dark.save(dir + "/walkthrough-" + name + "-dark.png"));
        EXPECT_TRUE(light == dark) << name.toStdString() << ": the walkthrough stays light on a dark desktop";
    }

    std::unique_ptr<Onboarding> onboarding;
    std::unique_ptr<QWindow> window;
    QQuickView* view = nullptr;
};

TEST_F(OnboardingViewQmlTest, TheWalkthroughTakesTheWindowWhileARunIsActive)
{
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
        onboarding->dismissForNow();
        onboarding->begin(OnboardingRun::full, row.userRequested);
        onboarding->go(row.step);
        WAIT_FOR(shown("walkthroughTitleBar"));
        QQuickItem* stages = live("stageRow");
        ASSERT_TRUE(stages);
        EXPECT_EQ(stages->isVisible(), row.stages);
        EXPECT_EQ(bool(shown("walkthroughClose")), row.userRequested);
        QQuickItem* bar = live("progressBar");
        EXPECT_EQ(bar->isVisible(), row.bar);
        if (row.bar) {
            WAIT_FOR(qAbs(bar->width() - view->width() * onboarding->progress(row.step)) < 0.5);
            const QColor fill = bar->property("color").value<QColor>();
            EXPECT_EQ(fill, row.step == OnboardingStep::level ? OnboardingTokens::study() : FrameTokens::accent());
        }
        if (*row.current) {
            EXPECT_EQ(live(row.current)->property("color").value<QColor>(), FrameTokens::ink());
            EXPECT_EQ(live("stage-setUp")->property("color").value<QColor>() == FrameTokens::ink(),
                      row.step <= OnboardingStep::key);
        }
    }
    // The close button puts the run away.
    click(shown("walkthroughClose"));
    EXPECT_FALSE(onboarding->isActive());
}

TEST_F(OnboardingViewQmlTest, ReturnPressesContinueOnlyWhileItIsEnabled)
{
    beginAt(OnboardingStep::help);
    QQuickItem* next = shown("continueButton");
    ASSERT_TRUE(next);
    EXPECT_EQ(next->property("text").toString(), localized("common.continue"));
    EXPECT_TRUE(shown("standInNote"));
    EXPECT_EQ(shown("standInHeading")->property("text").toString(), localized("onboarding.standIn.help"));
    press(Qt::Key_Return);
    WAIT_FOR((onboarding->step()) == (OnboardingStep::languages));

    next = shown("continueButton");
    WAIT_FOR((next = shown("continueButton")) && next->property("opacity").toReal() > 0);
    next->setEnabled(false);
    press(Qt::Key_Return);
    press(Qt::Key_Enter);
    QTest::qWait(50);
    EXPECT_EQ(onboarding->step(), OnboardingStep::languages) << "a disabled Continue";
    next->setEnabled(true);
    press(Qt::Key_Return);
    WAIT_FOR((onboarding->step()) == (OnboardingStep::permissions)) << "consented before the run: no consent step";
    press(Qt::Key_Enter);
    WAIT_FOR((onboarding->step()) == (OnboardingStep::key));
}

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
    QAccessibleInterface* heading = QAccessible::queryAccessibleInterface(shown("standInHeading"));
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->text(QAccessible::Name), localized("onboarding.standIn.tryMessage"));
}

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
    screenshot("celebration");
}

} // namespace
