// The first door in the main window, drawn offscreen: the walkthrough's hand-back lays it over the
// frame, its chips and buttons are pressed as a screen reader presses them, a door starts its
// application on the fake desktop, and pictures of it are written (VQ_SCREENSHOT_DIR).
#include "WalkthroughViewTest.h"
#include "app/QmlPlugins.h"
#include "coach/CoachSettings.h"
#include "core/Localized.h"
#include "fakes/FakeDesktopApps.h"

#include <QAccessible>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

using namespace vq;

namespace {

using Launch = test::FakeDesktopApps::Launch;

// Builds the door model over a fake desktop and the hand-back logic over the base fixture's window
// model, then drives both through the real QML window. The two meet in the window model's overlay:
// the hand-back sets it to show the modal, and the door model's close link clears it. Tests that
// want doors with applications install those first, then run the walkthrough to its end, press a
// control and check the overlay and the fake desktop's launch list. State in the models is checked
// directly, while changes in the view are mostly waited for.
const QUrl kChat(QStringLiteral("https://chat.example/"));

class FirstDoorQmlTest : public test::WalkthroughViewTest {
protected:
    FirstDoorQmlTest()
    {
        FirstDoorModel::Links doorLinks;
        // Clearing the overlay is how the door model takes its modal down, so the tests read
        // model.overlay() to see whether a door closed it.
        doorLinks.close = [this] { model.setOverlay(std::nullopt); };
        doorLinks.dictateKey = [] { return QStringLiteral("Right Ctrl"); };
        doorModel = std::make_unique<FirstDoorModel>(apps, kChat, std::move(doorLinks));
        OnboardingAfter::Links afterLinks;
        afterLinks.showHome = [this] {
            model.setTab(MainTab::home);
            model.setOverlay(std::nullopt);
        };
        // showHome clears the overlay, so a hand-back that calls both links has to call this one
        // last, or the modal would vanish again.
        afterLinks.showFirstDoor = [this](FirstDoor door) { model.setOverlay(WindowOverlay::ofFirstDoor(door)); };
        afterModel = std::make_unique<OnboardingAfter>(
            std::move(afterLinks), QUrl(QStringLiteral("https://voxquill.example/privacy")), defaults, *clock);
        // The base fixture borrows both models; the unique_ptrs here keep ownership, which is why
        // the destructor has to take the window down early.
        firstDoor = doorModel.get();
        after = afterModel.get();
        // Coaching is read when the run ends, not when the fixture is built. Email is only the
        // suggested door: without a mail handler the modal starts on another one.
        handedBack = [this] { afterModel->walkthroughFinished(settings.coach().coaching(), FirstDoor::email); };
    }
    // Members of this class are destroyed before those of the base, so without this reset the
    // window would outlive the models it shows.
    ~FirstDoorQmlTest() override { window.reset(); }

    // A desktop with a mail handler, a browser and an editor.
    void furnish()
    {
        apps.install(QStringLiteral("org.gnome.Evolution.desktop"), QStringLiteral("Evolution"));
        apps.handlers.insert(QStringLiteral("mailto"), QStringLiteral("org.gnome.Evolution.desktop"));
        apps.install(QStringLiteral("firefox-esr.desktop"), QStringLiteral("Firefox ESR"));
        apps.handlers.insert(QStringLiteral("https"), QStringLiteral("firefox-esr.desktop"));
        // No scheme points at the editor, so the cursor door has to find it by being installed,
        // unlike the email and chat doors.
        apps.install(QStringLiteral("code.desktop"), QStringLiteral("Visual Studio Code"));
    }
    // Walks to the end of a run and lets the celebration pass: the window is handed back.
    void finishWalkthrough()
    {
        open(true);
        beginAt(OnboardingStep::coachStyle);
        press(Qt::Key_Return);
        WAIT_FOR(shown("celebration"));
        // The celebration is timed on the manual clock, so waiting in real time would never get
        // past it.
        clock->advance(Onboarding::kHandBackMs);
        WAIT_FOR(!onboarding->isActive());
        WAIT_FOR(shown("firstDoorModal"));
    }
    // The item must be on screen, because the result of shown() is used at once.
    QString textOf(const char* name) const { return shown(name)->property("text").toString(); }

    // Declared ahead of doorModel, which is built on it: members go in reverse order, so the
    // desktop outlives the model.
    test::FakeDesktopApps apps;
    std::unique_ptr<FirstDoorModel> doorModel;
    std::unique_ptr<OnboardingAfter> afterModel;
};

TEST_F(FirstDoorQmlTest, TheHandBackShowsTheFirstDoorAndADoorStartsItsApplication)
{
    furnish();
    finishWalkthrough();
    EXPECT_EQ(model.tab(), MainTab::home);
    EXPECT_EQ(textOf("firstDoorTitle"), localized("onboarding.door.title"));
    EXPECT_EQ(textOf("firstDoorSubtitle"), localized("onboarding.door.subtitle %@", QStringLiteral("Right Ctrl")));
    // Each of these has something behind it: the mailto handler, the https handler and the
    // installed editor.
    for (const char* chip : {"doorChip-email", "doorChip-ai", "doorChip-cursor"})
        EXPECT_TRUE(shown(chip)) << chip;
    // Nothing furnished can open these three, so their chips stay hidden.
    for (const char* chip : {"doorChip-message", "doorChip-note", "doorChip-document"})
        EXPECT_FALSE(shown(chip)) << chip;
    EXPECT_TRUE(shown("doorChip-email")->property("selected").toBool());
    EXPECT_EQ(textOf("doorTry"), localized("onboarding.door.open %@", QStringLiteral("Evolution")));
    EXPECT_EQ(shown("doorApp")->property("door").toString(), QStringLiteral("email"));

    pressAccessibly(shown("doorChip-cursor"));
    WAIT_FOR(shown("doorApp")->property("door").toString() == QLatin1String("cursor"));
    EXPECT_TRUE(shown("doorChip-cursor")->property("selected").toBool());
    EXPECT_FALSE(shown("doorChip-email")->property("selected").toBool());
    // The button shows a short name for the editor, not the installed "Visual Studio Code",
    // whereas the email door above shows the installed name as it is.
    EXPECT_EQ(textOf("doorTry"), localized("onboarding.door.open %@", QStringLiteral("VS Code")));
    EXPECT_EQ(textOf("doorCaptionText"),
              QStringLiteral("\u201Cmake the upload handler retry twice before it fails\u201D"));

    pressAccessibly(shown("doorTry"));
    // The overlay is cleared within the press itself, so no wait is needed; the modal leaves the
    // screen later and is waited for below.
    EXPECT_FALSE(model.overlay().has_value());
    // Only the desktop id is filled in: the editor starts with nothing to open, while the chat
    // door passes its address in the third field.
    EXPECT_EQ(apps.launches, (QList<Launch>{{"code.desktop", {}, {}}}));
    WAIT_FOR(!shown("firstDoorModal"));
}

TEST_F(FirstDoorQmlTest, EveryControlIsNamedForScreenReaders)
{
    furnish();
    finishWalkthrough();
    const struct {
        const char* name;
        QAccessible::Role role;
    } controls[] = {{"doorChip-email", QAccessible::Button},
                    {"doorChip-ai", QAccessible::Button},
                    {"doorTry", QAccessible::Button},
                    {"doorExplore", QAccessible::Button}};
    for (const auto& control : controls) {
        SCOPED_TRACE(control.name);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(shown(control.name));
        // Stops the test here, since the interface is dereferenced below.
        ASSERT_TRUE(a);
        EXPECT_EQ(a->role(), control.role);
        EXPECT_FALSE(a->text(QAccessible::Name).isEmpty());
        EXPECT_TRUE(a->actionInterface() &&
                    a->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    }
    // The chosen door reaches a screen reader as the checked state, matching the "selected"
    // property that the other tests read.
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(shown("doorChip-email"))->state().checked);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(shown("doorChip-ai"))->state().checked);
    QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(shown("firstDoorModal"));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->role(), QAccessible::Dialog);
    EXPECT_EQ(dialog->text(QAccessible::Name), localized("onboarding.door.title"));
}

// The hand-back still suggests email, but no mailto handler exists, so the selection must fall to
// the chat door.
TEST_F(FirstDoorQmlTest, WithoutAMailHandlerItStartsOnTheBrowsersChatAndReturnOpensIt)
{
    apps.install(QStringLiteral("firefox-esr.desktop"), QStringLiteral("Firefox ESR"));
    apps.handlers.insert(QStringLiteral("https"), QStringLiteral("firefox-esr.desktop"));
    finishWalkthrough();
    EXPECT_FALSE(shown("doorChip-email"));
    EXPECT_TRUE(shown("doorChip-ai")->property("selected").toBool());
    // The label names the chat, although the program launched is the browser that handles https.
    EXPECT_EQ(textOf("doorTry"), localized("onboarding.door.open %@", QStringLiteral("ChatGPT")));
    press(Qt::Key_Return);
    WAIT_FOR(!model.overlay());
    EXPECT_EQ(apps.launches, (QList<Launch>{{"firefox-esr.desktop", {}, {kChat}}}));
}

TEST_F(FirstDoorQmlTest, WithNothingToOpenTheMainButtonIsHiddenAndEscapeExplores)
{
    finishWalkthrough();
    EXPECT_FALSE(shown("doorTry"));
    EXPECT_TRUE(shown("doorExplore"));
    EXPECT_FALSE(shown("doorChip-email"));
    // With no application installed the main button is hidden, so Return must neither close the
    // modal nor launch anything.
    press(Qt::Key_Return);
    EXPECT_TRUE(model.overlay().has_value()) << "Return has no button to press";
    press(Qt::Key_Escape);
    WAIT_FOR(!model.overlay());
    EXPECT_TRUE(apps.launches.isEmpty());
}

TEST_F(FirstDoorQmlTest, ExploringFirstClosesTheModalAndOpensNothing)
{
    furnish();
    finishWalkthrough();
    pressAccessibly(shown("doorExplore"));
    WAIT_FOR(!shown("firstDoorModal"));
    EXPECT_TRUE(apps.launches.isEmpty());
}

TEST_F(FirstDoorQmlTest, PicturesOfTheFirstDoor)
{
    furnish();
    finishWalkthrough();
    screenshot(QStringLiteral("firstDoor"));
    // Every door's scene, for a person to look at (drawn directly: most have no application here).
    for (const char* door : {"message", "ai", "cursor", "note", "document"}) {
        // Email is absent from the list because the picture taken just before already shows it as
        // the selected door.
        shown("doorScene")->setProperty("door", QString::fromLatin1(door));
        screenshot(QStringLiteral("firstDoor-") + QString::fromLatin1(door));
    }
}

} // namespace
