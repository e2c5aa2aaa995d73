// The note of the first close: shown once per preferences file and never twice at a time, the
// taskbar presence held while it is open; drawn for real (offscreen, Qt Quick's software
// renderer), where Return closes it like its button; with pictures, light and dark
// (VQ_SCREENSHOT_DIR).
#include "app/MenuBarHint.h"
#include "app/DockPresence.h"
#include "app/MenuBarHintView.h"
#include "app/QmlPlugins.h"
#include "core/Defaults.h"
#include "core/Shared.h"
#include "fakes/FakeAppActivation.h"
#include "fakes/FakeAppearance.h"
#include "settings/Settings.h"
#include "support/ViewTest.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <gtest/gtest.h>

using namespace vq;

namespace {

// Members follow their dependencies: the settings read the preferences declared above them, and
// the dock reference points into the shared instance that the scope before it holds.
class MenuBarHintTest : public ::testing::Test {
protected:
    // A plain window in place of the note, counted.
    MenuBarHint::MakeWindow plainWindows()
    {
        // Counts each call, so that a test can tell a new note from one that is already open; the
        // window stays a bare one without content.
        return [this](MenuBarHint&) {
            ++made;
            return std::make_unique<QWindow>();
        };
    }
    template <class F>
    static bool waitFor(F done)
    {
        return test::ViewTest::waitFor(done);
    }

    Defaults defaults;
    Settings settings{defaults};
    test::FakeAppActivation activation;
    // Its deferred turn-off reads the shared instance.
    ScopedShared<DockPresence> dockScope{std::make_shared<DockPresence>(activation)};
    // A shorthand for the installed instance, so the tests and the deferred turn-off work on the
    // same object.
    DockPresence& dock = *dockScope;
    test::StillMotion still;
    std::shared_ptr<test::FakeAppearance> appearance = std::make_shared<test::FakeAppearance>();
    ScopedShared<Appearance> installedAppearance{appearance};
    int made = 0;
};

} // namespace

TEST_F(MenuBarHintTest, ShownOnTheFirstCloseOnlyAndHoldsThePresenceWhileOpen)
{
    MenuBarHint hint(settings, dock, plainWindows());
    hint.showIfNeeded();
    ASSERT_TRUE(hint.window());
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(defaults.boolValue(QStringLiteral("app.menuBarHintShown"))) << "written as it opens";
    EXPECT_TRUE(dock.hintIsShowing);
    // The note needs the application in the taskbar while it is open, although no other window
    // asks for it.
    EXPECT_EQ(activation.policy(), AppActivation::Policy::regular);

    hint.showIfNeeded();
    EXPECT_EQ(made, 1) << "a second close while it floats opens no second note";

    hint.done();
    EXPECT_FALSE(hint.window());
    EXPECT_FALSE(dock.hintIsShowing);
    // The turn-off is queued, not done within done(), so the event loop has to run once before the
    // policy can change.
    QCoreApplication::processEvents();
    EXPECT_EQ(activation.policy(), AppActivation::Policy::accessory) << "the presence goes on the next turn";

    hint.showIfNeeded();
    EXPECT_EQ(made, 1) << "once";
    // A new object over the same settings stands for a later process: it has no memory of the
    // first note, so what stops it is the stored flag.
    MenuBarHint later(settings, dock, plainWindows());
    later.showIfNeeded();
    EXPECT_EQ(made, 1) << "not in a later process either";
}

TEST_F(MenuBarHintTest, AnyCloseOfTheWindowEndsTheNote)
{
    MenuBarHint hint(settings, dock, plainWindows());
    hint.showIfNeeded();
    ASSERT_TRUE(hint.window());
    // The test does not go through done() here; the note has to notice the close of its window by
    // itself and clean up just the same.
    hint.window()->close(); // the window manager's close button
    EXPECT_FALSE(hint.window());
    EXPECT_FALSE(dock.hintIsShowing);
}

TEST_F(MenuBarHintTest, ReturnClosesTheDrawnNoteLikeItsButton)
{
    for (const bool byButton : {false, true}) {
        // Each pass needs preferences in which the note was not shown yet; with shared ones the
        // second pass would open nothing.
        Defaults fresh;
        Settings freshSettings{fresh};
        MenuBarHint hint(freshSettings, dock, [](MenuBarHint& h) { return makeMenuBarHintView(h); });
        hint.showIfNeeded();
        auto* view = qobject_cast<QQuickView*>(hint.window());
        ASSERT_TRUE(view);
        // Reported before the root object is required, so a broken view fails with its QML
        // messages and not just with a null pointer.
        for (const QQmlError& error : view->errors())
            ADD_FAILURE() << error.toString().toStdString();
        ASSERT_TRUE(view->rootObject());
        // Mouse and key events below need a window that is really on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
        EXPECT_TRUE(view->flags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(view->width(), 420);
        const auto* title = view->rootObject()->findChild<QQuickItem*>(QStringLiteral("hintTitle"));
        ASSERT_TRUE(title);
        EXPECT_EQ(title->property("text").toString(), QStringLiteral("Voxquill is still running"));

        const auto* button = view->rootObject()->findChild<QQuickItem*>(QStringLiteral("hintGotIt"));
        ASSERT_TRUE(button);
        // The height may settle a little after the window opens, so this is polled. The button's
        // lower edge, in window coordinates, must leave 24 pixels below it: in a window 300 high
        // it may lie at 276 at most.
        EXPECT_TRUE(waitFor([&] {
            return button->mapToScene(QPointF(0, button->height())).y() <= view->height() - 24;
        })) << "the window fits its content";
        if (byButton) {
            // The middle of the button, mapped from its own coordinates to those of the window.
            QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier,
                              button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
        } else {
            // Pictures are taken in the Return pass alone and before the key, because the key
            // closes the note.
            test::ViewTest::saveLightAndDark(*view, *appearance, QStringLiteral(VQ_SCREENSHOT_DIR),
                                             QStringLiteral("menubar-hint"));
            QTest::keyClick(view, Qt::Key_Return);
        }
        // From here on the view pointer may no longer be used, since the note has given up its
        // window.
        EXPECT_TRUE(waitFor([&] { return hint.window() == nullptr; })) << (byButton ? "the button" : "Return");
        EXPECT_FALSE(dock.hintIsShowing);
    }
}
