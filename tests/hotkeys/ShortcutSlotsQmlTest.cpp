// The settings' shortcut section drawn for real in the main window (offscreen, Qt Quick's
// software renderer): a full list offers no add button, the lone dictation shortcut keeps its
// place without a remove button, adding records into a field of its own, a conflict leaves the
// list alone, and a second click or the lost focus cancels; with pictures of the section, light
// and dark (VQ_SCREENSHOT_DIR).
#include "account/SignInGate.h"
#include "app/QmlPlugins.h"
#include "core/Defaults.h"
#include "core/Shared.h"
#include "fakes/FakeAppearance.h"
#include "fakes/FakeKeyLayout.h"
#include "hotkeys/ShortcutCapture.h"
#include "hotkeys/ShortcutSectionModel.h"
#include "hotkeys/ShortcutSettings.h"
#include "hotkeys/ShortcutSlotsModel.h"
#include "onboarding/Onboarding.h"
#include "support/MainWindowParts.h"
#include "support/TestClock.h"
#include "support/ViewTest.h"
#include "window/MainView.h"
#include "window/MainWindowModel.h"
#include "window/TitleBarModel.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <gtest/gtest.h>

using namespace vq;

namespace {

// These are codes of key positions, not characters. The letter in each name is what the US layout
// puts there, and displayString() asks the layout for it.
const Shortcut keyA = Shortcut::key(0);
const Shortcut keyQ = Shortcut::key(12);
const Shortcut keyW = Shortcut::key(13);
const Shortcut keyK = Shortcut::key(40);

// Runs the real view on real models and settings. Clicks go through the window, while the recorded
// shortcut is handed to the capture directly, so the tests can compare three things after each
// step: the stored lists, the state of the capture and the items on screen.
class ShortcutSlotsQmlTest : public test::ClockTest, protected test::MainWindowParts {
protected:
    ShortcutSlotsQmlTest()
    {
        capture.setTap([this](bool on) { tap << on; });
    }
    // The window shows section, onboarding and the base class's models, so it goes before them
    // all. view only borrows the window's object and must not be used afterwards.
    ~ShortcutSlotsQmlTest() override { window.reset(); }

    // Lists set before this call are there at the first drawing. An ASSERT in here ends only this
    // helper, not the test that called it.
    void show()
    {
        window = makeMainView(
            {&model, &titleBar, nullptr, &gate, &onboarding, nullptr, nullptr, nullptr, nullptr, &section});
        // The cast is unchecked, so it holds only as long as makeMainView() creates a QQuickView
        // behind the QWindow pointer.
        view = static_cast<QQuickView*>(window.get());
        ASSERT_TRUE(test::ViewTest::show(*view, {1200, 900}));
        model.openSettings(SettingsSection::shortcuts);
        // The other helpers look items up at once, so the section has to be on screen before a
        // test goes on.
        ASSERT_TRUE(waitFor([&] { return slotsView(ShortcutBinding::dictation) != nullptr; }));
    }

    static QList<QQuickItem*> visibleUnder(QQuickItem* at, const char* name)
    {
        return test::ViewTest::visible(at, QLatin1String(name));
    }
    // The slots view of one gesture.
    QQuickItem* slotsView(ShortcutBinding::Case gesture) const
    {
        // The views of all gestures share one object name. What tells them apart is the model in
        // their slots property, compared by address. The result is null when the gesture's view is
        // not visible.
        for (QQuickItem* i : visibleUnder(view->rootObject(), "shortcutSlots"))
            if (i->property("slots").value<QObject*>() == &section.slotsOf(gesture))
                return i;
        return nullptr;
    }
    QList<QQuickItem*> inSlots(ShortcutBinding::Case gesture, const char* name) const
    {
        // Searches below one gesture's view, so items of the same name under other gestures do not
        // count.
        return visibleUnder(slotsView(gesture), name);
    }
    QStringList labels(ShortcutBinding::Case gesture) const
    {
        QStringList out;
        // The field for a new shortcut is named shortcutAddRecorder and is looked up separately,
        // so these are the labels of the stored slots.
        for (QQuickItem* i : inSlots(gesture, "shortcutRecorder"))
            out << i->property("label").toString();
        return out;
    }
    template <class F>
    static bool waitFor(F done)
    {
        return test::ViewTest::waitFor(done);
    }
    // In scene coordinates, so that items with different parents can be compared.
    static double rightEdge(const QQuickItem* i) { return i->mapToScene(QPointF(i->width(), 0)).x(); }
    // Clicks the centre of `i` once the positioners placed it.
    void click(QQuickItem* i) { test::ViewTest::click(*view, i); }
    // Plays the tap's part with a finished outcome. No key event reaches the window, so a test
    // says nothing here about how keys are recognised. An empty shortcut would end the capture
    // without one.
    void pressed(const std::optional<Shortcut>& shortcut)
    {
        capture.receive({ShortcutRecorder::Outcome::Kind::finished, shortcut, {}});
    }
    // Pictures of the section, once the overlay's fade has ended.
    void screenshot(const QString& state)
    {
        // The fade runs on the scrim's parent, not on the scrim itself. A picture taken earlier
        // would show the section half transparent. This is an EXPECT, so the pictures are still
        // taken when the wait fails.
        EXPECT_TRUE(waitFor([&] {
            const QList<QQuickItem*> scrim = visibleUnder(view->rootObject(), "scrim");
            return !scrim.isEmpty() && scrim.first()->parentItem()->opacity() == 1.0;
        }));
        test::ViewTest::saveLightAndDark(*view, *appearance, QStringLiteral(VQ_SCREENSHOT_DIR),
                                         QStringLiteral("shortcuts-") + state);
    }

    Onboarding onboarding;
    // clock, settings and layout come from the base classes, which are built before these members.
    // capture has to stand before section, which is built with it.
    ShortcutCapture capture{*clock};
    QList<bool> tap;
    ShortcutSectionModel section{settings.hotkeys(), layout, capture};
    std::unique_ptr<QWindow> window;
    QQuickView* view = nullptr;
};

} // namespace

TEST_F(ShortcutSlotsQmlTest, AFullListOffersNoAddButtonUntilOneIsRemoved)
{
    settings.hotkeys().setShortcuts(ShortcutSettings::ShortcutList::handsFree, {keyA, keyQ, keyW, keyK});
    show();
    EXPECT_EQ(inSlots(ShortcutBinding::handsFree, "shortcutRecorder").size(), 4);
    EXPECT_EQ(inSlots(ShortcutBinding::handsFree, "shortcutRemove").size(), 4) << "every slot may go";
    EXPECT_TRUE(inSlots(ShortcutBinding::handsFree, "shortcutAdd").isEmpty()) << "four is the most";
    EXPECT_EQ(inSlots(ShortcutBinding::pasteAgain, "shortcutAdd").size(), 1) << "an empty list has room";
    screenshot(QStringLiteral("full"));

    // The list is A, Q, W, K, so the button at index 1 removes Q, and the others keep their order.
    click(inSlots(ShortcutBinding::handsFree, "shortcutRemove").at(1));
    EXPECT_EQ(settings.hotkeys().handsFree(), (QList<Shortcut>{keyA, keyW, keyK})) << "the second slot went";
    // The setting changes within the click, so it is checked at once. The items follow later
    // through the event loop, so the view needs a wait.
    ASSERT_TRUE(waitFor([&] { return inSlots(ShortcutBinding::handsFree, "shortcutAdd").size() == 1; }))
        << "the add button returns";
    EXPECT_EQ(labels(ShortcutBinding::handsFree).size(), 3);
}

TEST_F(ShortcutSlotsQmlTest, TheLoneDictationShortcutCannotBeRemovedAndStaysAligned)
{
    settings.hotkeys().setShortcuts(ShortcutSettings::ShortcutList::handsFree, {keyA});
    show();
    // The test sets no dictation list, so the one recorder shows the default shortcut.
    const QList<QQuickItem*> dictation = inSlots(ShortcutBinding::dictation, "shortcutRecorder");
    ASSERT_EQ(dictation.size(), 1);
    EXPECT_TRUE(inSlots(ShortcutBinding::dictation, "shortcutRemove").isEmpty()) << "dictation keeps a trigger";
    // An empty item stands where the remove button would be.
    ASSERT_EQ(inSlots(ShortcutBinding::dictation, "shortcutRemoveSpace").size(), 1);
    EXPECT_EQ(inSlots(ShortcutBinding::dictation, "shortcutRemoveSpace").first()->width(), 18);
    const QList<QQuickItem*> handsFree = inSlots(ShortcutBinding::handsFree, "shortcutRecorder");
    ASSERT_EQ(handsFree.size(), 1);
    // Hands-free has a remove button where dictation has the empty space, so equal edges mean that
    // both take up the same width.
    EXPECT_EQ(rightEdge(dictation.first()), rightEdge(handsFree.first())) << "the space keeps the recorders in line";
    EXPECT_EQ(inSlots(ShortcutBinding::handsFree, "shortcutRemove").size(), 1) << "other gestures may empty";

    // With a second dictation shortcut both may go, but never the last.
    settings.hotkeys().setShortcuts(ShortcutSettings::ShortcutList::dictation,
                                    {ShortcutSettings::defaultDictation(), keyQ});
    // The buttons belong to the length of the list: none with one shortcut, two with two, and none
    // again after the removal below.
    ASSERT_TRUE(waitFor([&] { return inSlots(ShortcutBinding::dictation, "shortcutRemove").size() == 2; }));
    // The first button belongs to the default shortcut, so keyQ is the one left. Even the default
    // may go while another trigger remains.
    click(inSlots(ShortcutBinding::dictation, "shortcutRemove").first());
    EXPECT_EQ(settings.hotkeys().dictation(), QList<Shortcut>{keyQ});
    EXPECT_TRUE(waitFor([&] { return inSlots(ShortcutBinding::dictation, "shortcutRemove").isEmpty(); }));
}

TEST_F(ShortcutSlotsQmlTest, AddingRecordsIntoItsOwnFieldAndAConflictLeavesTheListAlone)
{
    settings.hotkeys().setShortcuts(ShortcutSettings::ShortcutList::handsFree, {keyA});
    show();
    // On an empty list value(0) gives a null pointer, where at(0) would be out of range.
    click(inSlots(ShortcutBinding::pasteAgain, "shortcutAdd").value(0));
    EXPECT_EQ(capture.activeField(), QStringLiteral("pasteAgain.new"));
    EXPECT_TRUE(!tap.isEmpty() && tap.last()) << "the tap records";
    // The capture starts within the click, but the field that replaces the button appears only
    // after the view has been updated.
    ASSERT_TRUE(waitFor([&] { return inSlots(ShortcutBinding::pasteAgain, "shortcutAddRecorder").size() == 1; }));
    EXPECT_TRUE(inSlots(ShortcutBinding::pasteAgain, "shortcutAdd").isEmpty()) << "the field takes the button's place";
    EXPECT_EQ(inSlots(ShortcutBinding::pasteAgain, "shortcutAddRecorder").first()->property("label").toString(),
              QStringLiteral("Press a shortcut…"));
    screenshot(QStringLiteral("recording"));

    // The conflict still ends the capture: the add button comes back below, and no second outcome
    // is needed for that.
    pressed(keyA);
    EXPECT_TRUE(settings.hotkeys().pasteAgain().isEmpty()) << "hands-free has that key";
    const QString conflict = section.slotsOf(ShortcutBinding::pasteAgain).conflict();
    EXPECT_TRUE(conflict.contains(QStringLiteral("Hands-free"))) << conflict.toStdString();
    EXPECT_TRUE(waitFor([&] {
        // The search covers the whole window, so a sentence under a second gesture would fail the
        // count as well.
        const QList<QQuickItem*> shown = visibleUnder(view->rootObject(), "shortcutConflict");
        return shown.size() == 1 && shown.first()->property("text").toString() == conflict;
    })) << "the sentence shows under the gesture";
    ASSERT_TRUE(waitFor([&] { return inSlots(ShortcutBinding::pasteAgain, "shortcutAdd").size() == 1; }));
    screenshot(QStringLiteral("conflict"));

    click(inSlots(ShortcutBinding::pasteAgain, "shortcutAdd").value(0));
    // W is free, so the same steps now store it. This also shows that a conflict does not block
    // the next attempt.
    pressed(keyW);
    EXPECT_EQ(settings.hotkeys().pasteAgain(), QList<Shortcut>{keyW});
    EXPECT_TRUE(section.slotsOf(ShortcutBinding::pasteAgain).conflict().isEmpty()) << "the sentence clears";
    ASSERT_TRUE(waitFor([&] { return labels(ShortcutBinding::pasteAgain).size() == 1; }));
    EXPECT_EQ(labels(ShortcutBinding::pasteAgain), QStringList{keyW.displayString(layout)});
}

TEST_F(ShortcutSlotsQmlTest, ASecondClickOrTheLostFocusCancelsRecording)
{
    show();
    // This pointer is used to the end of the test. That works because the dictation list never
    // changes here, so its slot has no reason to be built anew.
    QQuickItem* recorder = inSlots(ShortcutBinding::dictation, "shortcutRecorder").value(0);
    click(recorder);
    EXPECT_EQ(capture.activeField(), QStringLiteral("dictation.0"));
    EXPECT_EQ(recorder->property("label").toString(), QStringLiteral("Press a shortcut…"));
    // The click lands on the recorder that is already active, so it cancels instead of beginning
    // again, and the label returns to the stored shortcut.
    click(recorder);
    EXPECT_FALSE(capture.activeField()) << "a second click ends it";
    EXPECT_EQ(recorder->property("label").toString(), ShortcutSettings::defaultDictation().displayString(layout));

    click(recorder);
    ASSERT_EQ(capture.activeField(), QStringLiteral("dictation.0"));
    // Without the focus here, the next step could not show what losing it does.
    ASSERT_TRUE(recorder->hasActiveFocus());
    // This click takes the focus from the recorder and also begins a new capture. Whatever the
    // recorder does on losing the focus must not end the capture of the new field.
    click(inSlots(ShortcutBinding::pasteAgain, "shortcutAdd").value(0));
    EXPECT_EQ(capture.activeField(), QStringLiteral("pasteAgain.new")) << "another field takes over";
    EXPECT_EQ(settings.hotkeys().dictation(), QList<Shortcut>{ShortcutSettings::defaultDictation()})
        << "nothing was assigned";

    // The window losing the focus to another application ends the capture.
    auto other = std::make_unique<QWindow>();
    // A second top-level window of this process stands for the other application; what matters is
    // that the main window stops being the active one.
    other->resize(100, 100);
    other->show();
    other->requestActivate();
    // Activation is only requested above and arrives through the event loop, so the cancel cannot
    // be checked at once.
    EXPECT_TRUE(waitFor([&] { return !capture.activeField(); })) << "deactivation cancels";
    EXPECT_TRUE(settings.hotkeys().pasteAgain().isEmpty());
}
