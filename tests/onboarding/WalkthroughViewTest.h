#pragma once

// The main window showing the walkthrough, drawn offscreen: finding its items, pressing keys and
// buttons, and pictures of it for a person to look at (VQ_SCREENSHOT_DIR).
#include "account/AIConsent.h"
#include "coach/CoachSettings.h"
#include "hotkeys/ShortcutCapture.h"
#include "hotkeys/ShortcutSettings.h"
#include "onboarding/FirstDoorModel.h"
#include "onboarding/HelpPillModel.h"
#include "onboarding/KeyShortcutEditor.h"
#include "onboarding/LanguagePillModel.h"
#include "onboarding/LevelEstimate.h"
#include "onboarding/MicCheck.h"
#include "onboarding/Onboarding.h"
#include "onboarding/OnboardingAfter.h"
#include "onboarding/OnboardingAnswers.h"
#include "onboarding/PermissionsStep.h"
#include "support/MainWindowParts.h"
#include "support/TestClock.h"
#include "support/ViewTest.h"
#include "window/MainView.h"

#include <QAccessible>
#include <QDir>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <functional>
#include <memory>

// Spins the loop until `cond` holds (real time as a guard: fades and loaders run on it).
#define WAIT_FOR(cond) ASSERT_TRUE(QTest::qWaitFor([&] { return bool(cond); }, 5000)) << #cond

namespace vq::test {

class WalkthroughViewTest : public test::ClockTest, protected test::MainWindowParts {
protected:
    // With `setupScreens` the setup steps show their own screens over the test's settings (the
    // consent step only given `consent`); without, they are stand-ins.
    void open(bool setupScreens = false, AIConsent* consent = nullptr)
    {
        Onboarding::Links links;
        links.signedIn = [] { return true; };
        links.aiConsented = [this] { return consented; };
        links.coaching = [this] { return settings.coach().coaching(); };
        links.agreeConsent = agreeConsent;
        links.handedBack = [this] {
            if (handedBack)
                handedBack();
        };
        onboarding = std::make_unique<Onboarding>(std::move(links), defaults, *clock);
        MainViewModels models{&model, &titleBar, nullptr, &gate, onboarding.get()};
        if (setupScreens) {
            OnboardingAnswers::Links answerLinks;
            answerLinks.displayName = [this] { return displayName; };
            answerLinks.dictateKey = [] { return QStringLiteral("Right Ctrl"); };
            answerLinks.handsFreeKey = [this] {
                return settings.hotkeys().handsFree().isEmpty()
                    ? QString()
                    : settings.hotkeys().handsFree().first().displayString(layout);
            };
            answers = std::make_unique<OnboardingAnswers>(settings.hotkeys(), settings.style(), settings.coach(),
                                                          settings.onboarding(), *onboarding, std::move(answerLinks));
            models.onboardingAnswers = answers.get();
            PermissionsStep::Links stepLinks;
            stepLinks.microphone = [this] { return microphone; };
            stepLinks.accessibilityGranted = [this] { return accessibilityGranted; };
            stepLinks.promptAccessibility = [this](CancelToken) -> QCoro::Task<void> {
                ++accessibilityPrompts;
                co_return;
            };
            stepLinks.bringForward = [this] { ++broughtForward; };
            // A desktop with settings panels to open.
            stepLinks.openMicrophoneSettings = [] {};
            stepLinks.openAccessibilitySettings = [] {};
            // The microphone check without a recorder: its bars rest unless a test moves them.
            MicCheck::Links checkLinks;
            checkLinks.microphoneGranted = [this] { return microphone == PermissionsStep::Microphone::granted; };
            checkLinks.makeRecorder = [] { return std::unique_ptr<AudioRecorder>(); };
            micCheck = std::make_unique<MicCheck>(std::move(checkLinks), *onboarding, *clock);
            stepLinks.micCheck = micCheck.get();
            permissions = std::make_unique<PermissionsStep>(std::move(stepLinks), *onboarding);
            models.permissions = permissions.get();
            keyShortcuts = std::make_unique<KeyShortcutEditor>(settings.hotkeys(), layout, capture);
            models.keyShortcuts = keyShortcuts.get();
        }
        models.consent = consent;
        models.firstDoor = firstDoor;
        models.after = after;
        models.helpMenu = helpMenu;
        models.languageMenu = languageMenu;
        levelEstimate.reset();
        if (levelLinks) {
            levelEstimate = std::make_unique<LevelEstimate>(*levelLinks, *onboarding->practice(), *clock);
            models.levelEstimate = levelEstimate.get();
        }
        window = makeMainView(models);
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
    // Presses a control as a screen reader does, through its accessible press action.
    static void pressAccessibly(QQuickItem* i)
    {
        ASSERT_NE(i, nullptr);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(i);
        ASSERT_TRUE(a && a->actionInterface());
        a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    // The window's picture as walkthrough-<name>.png, and on a dark desktop as -dark.png: the
    // same picture, since the walkthrough is always light.
    void screenshot(const QString& name)
    {
        ViewTest::saveAlwaysLight(*view, *appearance, QStringLiteral(VQ_SCREENSHOT_DIR),
                                  QStringLiteral("walkthrough-") + name);
    }

    // The account as the walkthrough reads it, and the consent step's agreement.
    bool consented = true;
    std::optional<QString> displayName;
    std::function<QCoro::Task<bool>()> agreeConsent;
    // Called when a finished run hands the window back.
    std::function<void()> handedBack;
    // What the frame shows once the window is handed back, when a test gives them.
    FirstDoorModel* firstDoor = nullptr;
    OnboardingAfter* after = nullptr;
    // The split screens' help menu and the title bar's language menu, when a test gives them.
    HelpPillModel* helpMenu = nullptr;
    LanguagePillModel* languageMenu = nullptr;
    std::unique_ptr<Onboarding> onboarding;
    std::unique_ptr<OnboardingAnswers> answers;
    // The desktop's permissions as the permissions step reads them.
    PermissionsStep::Microphone microphone = PermissionsStep::Microphone::granted;
    bool accessibilityGranted = false;
    int accessibilityPrompts = 0;
    int broughtForward = 0;
    std::unique_ptr<MicCheck> micCheck;
    std::unique_ptr<PermissionsStep> permissions;
    // The shortcut capture the key step's editor records through (the tap stays out of it).
    ShortcutCapture capture{*clock};
    std::unique_ptr<KeyShortcutEditor> keyShortcuts;
    // The level step's estimate, made on open() over these links when a test sets them.
    std::optional<LevelEstimate::Links> levelLinks;
    std::unique_ptr<LevelEstimate> levelEstimate;
    std::unique_ptr<QWindow> window;
    QQuickView* view = nullptr;
};

} // namespace vq::test
