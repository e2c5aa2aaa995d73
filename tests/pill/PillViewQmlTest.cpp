// The pill's views drawn offscreen with Qt Quick's software renderer over the real model: what
// each surface shows, what screen readers read and press, the meter's floor, and a picture of
// every state in the light and the dark appearance (VQ_SCREENSHOT_DIR/pill-<state>-<scheme>.png).
#include "PillFixture.h"
#include "PillItems.h"
#include "app/QmlPlugins.h"
#include "audio/MicrophoneSelection.h"
#include "audio/MicrophoneSettings.h"
#include "core/Defaults.h"
#include "fakes/FakeAppearance.h"
#include "fakes/FakeMicrophones.h"
#include "fakes/FakeMotionPreference.h"
#include "hotkeys/Shortcut.h"
#include "pill/bar/BarState.h"
#include "pill/messages/DetailActions.h"
#include "pill/messages/MessageState.h"
#include "pill/sheets/MicDrawerModel.h"
#include "pill/sheets/MicMenuState.h"
#include "pill/sheets/TranslateMode.h"
#include "pill/sheets/TranslateTooltip.h"
#include "pill/surface/CapsuleState.h"
#include "pill/surface/CardState.h"
#include "pill/surface/SurfaceAnimator.h"
#include "pill/surface/SurfaceContentFade.h"
#include "style/StyleSettings.h"
#include "support/ViewTest.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QQmlError>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>
#include <QtQuickTest/quicktest.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using namespace vq;

namespace {

// Fixture that shows the real pill view in an offscreen window over the real models, handed to it
// as named properties. Tests change the model, find items by object name and read them either as
// items or through their accessible interfaces. Transitions end at once by default, and a test
// about motion switches it back on and then moves the base fixture's clock by hand. Fakes take the
// place of the appearance, the motion preference and the microphones, and openings of settings are
// recorded instead of carried out.
class PillViewQmlTest : public test::PillTest {
protected:
    // The graphics API has to be chosen before the first Quick window exists, so it is set for the
    // whole suite and not in the constructor, where `view` is already made.
    static void SetUpTestSuite() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }

    PillViewQmlTest()
    {
        // Counts the listings the selection has applied; `plugMicrophones` waits for this count to
        // rise.
        QObject::connect(&microphones, &MicrophoneSelection::listingApplied, [this] { ++listings; });
        // The view receives pointers to members of this fixture and does not own them, so those
        // members must outlive it.
        test::showPillView(view,
                           {{QStringLiteral("pill"), QVariant::fromValue(&pill)},
                            {QStringLiteral("translate"), QVariant::fromValue(&translate)},
                            {QStringLiteral("actions"), QVariant::fromValue(&actions)},
                            {QStringLiteral("micPicker"), QVariant::fromValue(&picker)}});
    }

    // Called while `actions` is being initialised, so the records it writes to are declared above
    // that member. The links keep `this` and run later, when a button is pressed.
    DetailActions::Links recordingActions()
    {
        DetailActions::Links links;
        links.openSettings = [this](SettingsSection section, std::optional<SettingsFocus> focus) {
            openedSettings.append({section, focus});
        };
        links.openSoundInputSettings = [this] { ++openedSound; };
        return links;
    }
    // Plugs microphones, the first the system default, and waits for the picker to list them.
    void plugMicrophones(const QStringList& names)
    {
        // A device's id is its name in lower case, so "Desk Mic" is later found as "desk mic".
        for (const QString& name : names)
            devices.plug(name.toLower(), name);
        devices.setDefault(names.value(0).toLower());
        // Read before the refresh, so that a listing applied during the call itself is counted as
        // well.
        const int before = listings;
        picker.refresh();
        QElapsedTimer waited;
        waited.start();
        // The wait is in real time and bounded at 30 seconds; it ends as soon as a listing has
        // been applied, so a normal run does not take that long.
        while (waited.elapsed() < 30000 && listings == before)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_GT(listings, before);
    }
    // In the parent's coordinates, which is enough to compare items that stand directly on the
    // panel; nested items are mapped to the scene instead.
    QRectF frameOf(QQuickItem* i) const { return QRectF(i->x(), i->y(), i->width(), i->height()); }

    static QQuickItem* find(QQuickItem* item, const QString& name) { return test::findItem(item, name); }
    QQuickItem* item(const char* name) { return find(view.rootObject(), QString::fromLatin1(name)); }
    // An item that does not exist counts as not shown. Visibility includes the item's parents but
    // not its opacity, so a fully faded item can still count as shown.
    bool shows(const char* name)
    {
        QQuickItem* i = item(name);
        return i && i->isVisible();
    }
    static QAccessibleInterface* accessible(QQuickItem* i) { return QAccessible::queryAccessibleInterface(i); }
    QString readName(const char* name) { return accessible(item(name))->text(QAccessible::Name); }
    // Presses a control as a screen reader does: its accessible press action.
    void press(const char* name) { press(item(name), name); }
    // Takes the item itself for controls whose name may occur more than once, such as a button
    // found inside one card; `name` serves the failure messages. A failed ASSERT returns from this
    // helper without pressing, and the calling test goes on.
    void press(QQuickItem* control, const char* name)
    {
        QAccessibleInterface* a = control ? accessible(control) : nullptr;
        ASSERT_TRUE(a && a->actionInterface()) << name;
        EXPECT_EQ(a->role(), QAccessible::Button) << name;
        a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }

    // Runs the loop until the view has drawn what the model now says (its transitions end at
    // once here, and its reports come on the next turn).
    void settle() { EXPECT_TRUE(test::ViewTest::drawn(view)); }
    // A picture of the panel's part `around` (by default the surface's neighbourhood: the panel is
    // mostly empty glass).
    void screenshot(const QString& state, QRect around = QRect(100, 420, 600, 200))
    {
        test::ViewTest::saveLightAndDark(view, *appearance, QStringLiteral(VQ_SCREENSHOT_DIR),
                                         QStringLiteral("pill-") + state, [around] { return around; });
    }

    // Holds motion still for the fixture's lifetime. Tests that need movement turn it on again on
    // the animator or the fade they study.
    test::StillMotion still;
    std::shared_ptr<test::FakeAppearance> appearance = std::make_shared<test::FakeAppearance>();
    // Declared above the view, so the fake is installed before the view is made and removed after
    // it is gone.
    ScopedShared<Appearance> installed{appearance};
    // The desktop's wish for reduced motion, which the views' `Motion.reduced` follows.
    std::shared_ptr<test::FakeMotionPreference> desktopMotion = std::make_shared<test::FakeMotionPreference>();
    ScopedShared<MotionPreference> motionInstalled{desktopMotion};
    Defaults defaults;
    PreferenceStore preferences{defaults};
    StyleSettings styleSettings{preferences};
    MicrophoneSettings microphoneSettings{preferences};
    int openedLanguages = 0;
    TranslateMode translate{styleSettings, [this] { ++openedLanguages; }};
    QList<std::pair<SettingsSection, std::optional<SettingsFocus>>> openedSettings;
    int openedSound = 0;
    DetailActions actions{recordingActions()};
    // Followed by the selection that reads it and the picker that reads the selection; this order
    // keeps each one alive for as long as it is used.
    test::FakeMicrophoneDevices devices;
    MicrophoneSelection microphones{devices, microphoneSettings, *clock};
    MicDrawerModel picker{microphones, MicDrawerModel::Form::inlinePicker};
    int listings = 0;
    // Last of the members, so it is destroyed first, while the models its bindings read still
    // exist.
    QQuickView view;
};

TEST_F(PillViewQmlTest, TheSurfaceSaysItsStateInWordsAndItsPhaseByName)
{
    ASSERT_NE(view.rootObject(), nullptr);
    EXPECT_FALSE(shows("surface")) << "nothing drawn at rest without the bar";

    pill.setSessionShown(true);
    pill.reset(false);
    ASSERT_TRUE(shows("surface"));
    // Fetched once and read again after each change below, which shows that the texts follow the
    // model on the same item.
    QAccessibleInterface* surface = accessible(item("surface"));
    EXPECT_EQ(surface->text(QAccessible::Name), QStringLiteral("Recording"));
    // The name holds the words meant for people and the description the phase's plain name; the
    // two differ more clearly for the retry below.
    EXPECT_EQ(surface->text(QAccessible::Description), QStringLiteral("recording"));
    // The expected frame comes from the same layout function as in the model, so the check is that
    // the view draws the surface exactly where the layout puts it.
    const QRectF frame = SurfaceLayout::spec(pill.surface(), pill.bar().barLayout()).frame;
    const QQuickItem* glass = item("surface");
    EXPECT_EQ(QRectF(glass->x(), glass->y(), glass->width(), glass->height()), frame);

    pill.setPhase(PillPhase::retrying(2));
    EXPECT_EQ(surface->text(QAccessible::Name), QStringLiteral("Retrying 2 of 3"));
    EXPECT_EQ(surface->text(QAccessible::Description), QStringLiteral("retrying"));
    EXPECT_TRUE(shows("status"));
    EXPECT_FALSE(shows("capsule"));

    // The phase is still the retry, yet the name becomes the message's text: a message takes over
    // from the phase's words.
    pill.message().setShown(ShownMessage::make(PillMessage::outage));
    EXPECT_EQ(surface->text(QAccessible::Name), pill.message().messageText());
    EXPECT_TRUE(shows("message"));
}

TEST_F(PillViewQmlTest, AMessageFadesInOverTheLast12PointsOfTheBodysGrowth)
{
    // The animator belongs to the view and is reached through a property of its root; it holds the
    // width being drawn, which may lag behind the layout's goal.
    auto* morph = view.rootObject()->property("morph").value<SurfaceAnimator*>();
    ASSERT_TRUE(morph);
    morph->setReduceMotion(false);
    pill.setSessionShown(true);
    pill.reset(false);
    // Lets the capsule reach its own size first, so that `from` is a width at rest.
    clock->advance(1000);
    const double from = morph->width();
    pill.message().setShown(ShownMessage::make(PillMessage::outage));
    // The layout gives the final width at once, while the animator has yet to start growing
    // towards it.
    const double to = SurfaceLayout::spec(pill.surface(), pill.bar().barLayout()).size.width();
    // Without more than 12 points to grow, the message would be partly visible from the start and
    // the zero opacity below would not hold.
    ASSERT_GT(to, from + 12) << "the message is wider than the capsule";
    QQuickItem* message = item("message");
    EXPECT_EQ(message->opacity(), 0) << "hidden while the body is far narrower";
    bool fading = false;
    while (morph->isMoving()) {
        clock->advance(SurfaceAnimator::kFrameMs);
        // Opacity depends on the width still missing, not on time: 12 points short gives 0, 6
        // points short gives 0.5 and the full width gives 1.
        EXPECT_DOUBLE_EQ(message->opacity(), std::clamp((morph->width() - to) / 12 + 1, 0.0, 1.0));
        // A jump from the first width to the last would satisfy the formula too, so the test also
        // asks for at least one frame in between.
        fading = fading || (message->opacity() > 0 && message->opacity() < 1);
    }
    EXPECT_TRUE(fading) << "a frame between hidden and shown";
    EXPECT_EQ(message->opacity(), 1);
}

// Content leaving the surface fades out as it looked when it left, in its place, while the new
// content fades in: a message replaced by another keeps its words, hidden from screen readers and
// taking no clicks; a message going away fades out as the surface comes to rest.
TEST_F(PillViewQmlTest, ALeavingMessageKeepsItsWordsWhileItFadesOut)
{
    pill.setSessionShown(true);
    pill.setPhase(PillPhase::idle());
    pill.message().setShown(ShownMessage::make(PillMessage::pasteCopied));
    const QString first = pill.message().messageText();
    // The text gets its final place on a polish, so its position is read after one; it is compared
    // later with the place of the leaving copy.
    QCoreApplication::processEvents();
    ASSERT_TRUE(QQuickTest::qWaitForPolish(&view));
    const QPointF firstAt = item("messageText")->mapToScene({0, 0});
    auto* fade = view.rootObject()->property("contentFade").value<SurfaceContentFade*>();
    ASSERT_TRUE(fade);
    // Switched on after the first message is in place, so that message appeared at once and the
    // replacement below is the first to fade.
    fade->setInstant(false);
    // Every name a screen reader reads on the surface.
    std::function<void(QAccessibleInterface*, QStringList&)> names = [&](QAccessibleInterface* a, QStringList& out) {
        for (int i = 0; i < a->childCount(); ++i) {
            QAccessibleInterface* child = a->child(i);
            out.append(child->text(QAccessible::Name));
            names(child, out);
        }
    };

    pill.message().setShown(ShownMessage::make(PillMessage::outage));
    const QString second = pill.message().messageText();
    ASSERT_NE(first, second);
    // Partway through the fade, when both the old and the new content must be drawn at an opacity
    // between 0 and 1.
    clock->advance(96);
    QQuickItem* leaving = item("leavingContent");
    ASSERT_TRUE(leaving) << "the first message is still on its way out";
    // Leaving and current content can hold items of the same name, so each is searched within its
    // own container.
    QQuickItem* old = find(leaving, QStringLiteral("messageText"));
    ASSERT_TRUE(old && old->isVisible()) << "in its one-line form";
    EXPECT_EQ(old->property("text").toString(), first);
    EXPECT_EQ(old->mapToScene({0, 0}), firstAt) << "where it stood";
    const double out = find(leaving, QStringLiteral("message"))->opacity();
    EXPECT_GT(out, 0);
    EXPECT_LT(out, 1);
    EXPECT_FALSE(leaving->isEnabled()) << "it takes no clicks";
    QQuickItem* coming = find(item("currentContent"), QStringLiteral("message"));
    ASSERT_TRUE(coming);
    EXPECT_GT(coming->opacity(), 0);
    EXPECT_LT(coming->opacity(), 1);
    // The outage has two lines and puts its words in `messageTitle`, where the one-line message
    // before it used `messageText`.
    EXPECT_EQ(find(coming, QStringLiteral("messageTitle"))->property("text").toString(), second);
    QStringList read;
    names(accessible(item("surface")), read);
    EXPECT_TRUE(read.contains(second));
    EXPECT_FALSE(read.contains(first)) << "screen readers read the current message only";
    screenshot(QStringLiteral("crossfade-message-message"));

    clock->advance(1000);
    EXPECT_FALSE(item("leavingContent")) << "gone once faded out";

    // The body shrinks away under the leaving message, which it cuts as it goes.
    view.rootObject()->property("morph").value<SurfaceAnimator*>()->setReduceMotion(false);
    // This time nothing replaces the message. The body's own motion has just been turned on, so
    // the surface shrinks over time and is still there 48 ms later with the old words on it.
    pill.message().setShown(std::nullopt);
    clock->advance(48);
    leaving = item("leavingContent");
    ASSERT_TRUE(leaving);
    QQuickItem* title = find(leaving, QStringLiteral("messageTitle"));
    ASSERT_TRUE(title && title->isVisible());
    EXPECT_EQ(title->property("text").toString(), second) << "no longer the pill's, still drawn";
    EXPECT_TRUE(shows("surface"));
    screenshot(QStringLiteral("crossfade-message-rest"));
    // Long enough for both the fade and the shrinking to end; the leaving copy must be removed,
    // not just drawn at zero opacity.
    clock->advance(1000);
    EXPECT_FALSE(item("leavingContent"));
}

TEST_F(PillViewQmlTest, TheMeterIsAProgressBarOfTheNewestLevel)
{
    pill.setSessionShown(true);
    pill.reset(false);
    // Two levels are pushed so that the newest can be told from the first. Both values are exact
    // in binary, so the float arrives unchanged as a double.
    pill.capsule().pushLevel(0.25f);
    pill.capsule().pushLevel(0.75f);
    QAccessibleInterface* meter = accessible(item("meter"));
    ASSERT_TRUE(meter);
    EXPECT_EQ(meter->role(), QAccessible::ProgressBar);
    ASSERT_TRUE(meter->valueInterface());
    EXPECT_DOUBLE_EQ(meter->valueInterface()->currentValue().toDouble(), 0.75);
    EXPECT_DOUBLE_EQ(meter->valueInterface()->maximumValue().toDouble(), 1.0);
}

TEST_F(PillViewQmlTest, AMeterGivenFewerLevelsDrawsTheMissingBarsAtTheFloor)
{
    pill.setSessionShown(true);
    pill.reset(false);
    QQuickItem* meter = item("meter");
    ASSERT_TRUE(meter);
    // Two levels for fourteen bars: the levels fill the last two places and the twelve before them
    // have no level.
    meter->setProperty("levels", QVariantList{1.0, 0.5});
    QQuickItem* bars = item("meterBars");
    ASSERT_TRUE(bars);
    QList<QRectF> drawn;
    // Asks the item for the rectangles it would draw, so the bars can be measured without reading
    // pixels.
    ASSERT_TRUE(QMetaObject::invokeMethod(bars, "bars", Q_RETURN_ARG(QList<QRectF>, drawn)));
    ASSERT_EQ(drawn.size(), 14);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(drawn[i].height(), 4) << i;
    // The height is in proportion to the level, 1.0 giving 18 and 0.5 giving 9, with 4 as the
    // floor for a missing level.
    EXPECT_EQ(drawn[12].height(), 18);
    EXPECT_EQ(drawn[13].height(), 9);
    for (int i = 1; i < 14; ++i)
        EXPECT_DOUBLE_EQ(drawn[i].left() - drawn[i - 1].right(), 2) << "a 2-point gap before bar " << i;
    for (const QRectF& bar : drawn)
        EXPECT_DOUBLE_EQ(bar.center().y(), bars->height() / 2) << "centred on the meter";
}

TEST_F(PillViewQmlTest, EveryControlIsANamedButtonThatAScreenReaderPresses)
{
    pill.setSessionShown(true);
    pill.reset(false);
    EXPECT_TRUE(shows("micButton"));
    EXPECT_TRUE(shows("translateButton"));
    // A held take ends when its key is let go, so there are no caps; they appear after
    // `reset(true)` further down.
    EXPECT_FALSE(shows("discardButton")) << "a held take has no end caps";
    QSignalSpy pick(&pill.micMenu(), &MicMenuState::pickMicrophoneRequested);
    press("micButton");
    EXPECT_EQ(pick.count(), 1);
    EXPECT_EQ(readName("micButton"), QStringLiteral("Microphone"));
    // No languages are set yet, so the button speaks as unavailable: the title as its name, the
    // longer sentence as its description.
    EXPECT_EQ(readName("translateButton"), localized("translate.tooltip.unavailable.title")) << "a short name";
    EXPECT_EQ(accessible(item("translateButton"))->text(QAccessible::Description),
              localized("translate.tooltip.unavailable.body"))
        << "the tooltip's words";

    // The translate button: to the spoken languages while none but English is spoken, else a switch
    // reported to the pro tips as made on the pill.
    QList<TipEvent> events;
    // Attached before the first press, so the list also shows what is not reported.
    translate.setTipSink([&events](const TipEvent& event) { events.append(event); });
    press("translateButton");
    EXPECT_EQ(openedLanguages, 1);
    EXPECT_FALSE(styleSettings.translateEnabled());
    // Spanish makes translation available, and the name follows at once; the switch itself is
    // still off.
    styleSettings.setPreferredLanguages({QStringLiteral("en"), QStringLiteral("es")});
    EXPECT_EQ(readName("translateButton"),
              TranslateTooltip::card(true, false, QStringLiteral("es")).title.value_or(QString()));
    EXPECT_FALSE(accessible(item("translateButton"))->state().checked);
    press("translateButton");
    EXPECT_TRUE(styleSettings.translateEnabled());
    EXPECT_TRUE(accessible(item("translateButton"))->state().checked);
    EXPECT_EQ(accessible(item("translateButton"))->text(QAccessible::Description),
              TranslateTooltip::card(true, true, QStringLiteral("es")).detail.value_or(QString()));
    EXPECT_EQ(openedLanguages, 1);
    // Exactly one event after two presses: the first press led to the languages and switched
    // nothing, so it was not reported.
    EXPECT_EQ(events, QList<TipEvent>{TipEvent::translateSwitched(true, false)});

    // The microphone menu's rows: named buttons, the one pressed is chosen.
    pill.micMenu().setRows(
        QList<MicMenuRow>{{QString(""), QStringLiteral("System default"), QStringLiteral("mic")},
                          {QStringLiteral("usb"), QStringLiteral("Desk microphone"), QStringLiteral("mic")}});
    ASSERT_TRUE(shows("micMenu"));
    EXPECT_EQ(readName("micMenuRow1"), QStringLiteral("Desk microphone"));
    QSignalSpy choose(&pill.micMenu(), &MicMenuState::chooseMicrophoneRequested);
    press("micMenuRow1");
    ASSERT_EQ(choose.count(), 1);
    // The signal carries the device's id and not the title shown on the row.
    EXPECT_EQ(choose.first().first().toString(), QStringLiteral("usb"));
    // An open menu covers the tooltip, so it has to be closed before the tooltip below can show.
    pill.micMenu().setRows(std::nullopt);

    // The unavailable translate tooltip's button leads to the spoken languages too.
    styleSettings.setPreferredLanguages({});
    pill.setPointerTarget(PillTarget::translate);
    ASSERT_TRUE(shows("tooltip"));
    press("cardButton0");
    EXPECT_EQ(openedLanguages, 2);
    pill.setPointerTarget(std::nullopt);

    pill.reset(true);
    EXPECT_TRUE(shows("discardButton"));
    EXPECT_TRUE(shows("insertButton"));
    QSignalSpy cancel(&pill, &PillState::cancelRequested);
    QSignalSpy confirm(&pill, &PillState::confirmRequested);
    // The caps send requests and leave the phase to whoever handles them. Nothing does here, so
    // the take goes on and the second cap can still be pressed.
    press("discardButton");
    press("insertButton");
    EXPECT_EQ(cancel.count(), 1);
    EXPECT_EQ(confirm.count(), 1);

    pill.message().setShown(ShownMessage::make(PillMessage::outage));
    EXPECT_TRUE(shows("messageAction"));
    EXPECT_EQ(readName("messageAction"), QStringLiteral("Retry"));
    QSignalSpy action(&pill.message(), &MessageState::messageActionRequested);
    press("messageAction");
    ASSERT_EQ(action.count(), 1);
    // The action travels with the signal, so the receiver can tell what the message's button stood
    // for.
    EXPECT_EQ(action.first().first().value<MessageAction>(), MessageAction::retry);
    EXPECT_TRUE(shows("messageDismiss"));
    QSignalSpy dismiss(&pill.message(), &MessageState::dismissMessageRequested);
    press("messageDismiss");
    EXPECT_EQ(dismiss.count(), 1);
}

// The message line's parts by message and phase: the caps, the glyph, the action, the dismiss
// button and the gaps around them, and the row's height.
TEST_F(PillViewQmlTest, TheMessageLineTakesItsPartsFromTheMessageAndThePhase)
{
    // `lead` is the gap from the line's left edge to its first part and `close` the gap from its
    // last part to the right edge. With caps both are 0 and are not read, since the caps
    // themselves must touch the edges.
    const struct {
        const char* what;
        PillMessage message;
        std::optional<bool> handsFree; // recording, hands-free or held; none: no take
        bool caps, action, dismiss;
        const char* glyph;
        double height, lead, close;
    } cases[] = {
        {"outage", PillMessage::outage, std::nullopt, false, true, true, "exclamationmark.triangle.fill", 52, 14, 14},
        {"one line, dismissible", PillMessage::pasteCopied, std::nullopt, false, false, true, "info.circle.fill", 34,
         14, 6},
        {"an error of one line", PillMessage::diskFull, std::nullopt, false, false, true,
         "exclamationmark.triangle.fill", 34, 14, 6},
        {"micDead hands-free", PillMessage::micDead, true, true, false, false, "mic.slash.fill", 34, 0, 0},
        {"micDead held", PillMessage::micDead, false, false, false, false, "mic.slash.fill", 34, 14, 14},
        {"translateUnavailable hands-free", PillMessage::translateUnavailable, true, true, false, false,
         "info.circle.fill", 34, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous message is taken away before the phase changes, so each case starts without
        // one.
        pill.message().setShown(std::nullopt);
        pill.setSessionShown(true);
        if (c.handsFree)
            pill.reset(*c.handsFree);
        else
            pill.setPhase(PillPhase::idle());
        pill.message().setShown(ShownMessage::make(c.message));
        QCoreApplication::processEvents();
        ASSERT_TRUE(QQuickTest::qWaitForPolish(&view)) << "the line's rows take their places on the next polish";
        ASSERT_TRUE(shows("message"));
        QQuickItem* line = item("message");
        EXPECT_EQ(line->height(), c.height);
        EXPECT_EQ(shows("messageDiscard"), c.caps);
        EXPECT_EQ(shows("messageInsert"), c.caps);
        EXPECT_EQ(shows("messageAction"), c.action);
        EXPECT_EQ(shows("messageDismiss"), c.dismiss);
        // The two-line form, 52 points high, sets its parts in a block, so the leading gap is
        // measured to the block; at 34 points it is measured to the glyph.
        const char* glyphItem = c.height > 34 ? "messageBlock" : "messageGlyph";
        EXPECT_EQ(shows("messageBlock"), c.height > 34) << "the two-line form";
        EXPECT_EQ(item("messageGlyph")->property("name").toString(), QLatin1String(c.glyph));
        const double left = line->mapToScene({0, 0}).x();
        const double right = left + line->width();
        if (c.caps) {
            // The caps lie flush with the line's ends, with no gap on either side.
            EXPECT_EQ(item("messageDiscard")->mapToScene({0, 0}).x(), left);
            EXPECT_EQ(item("messageInsert")->mapToScene({0, 0}).x() + item("messageInsert")->width(), right);
        } else {
            EXPECT_EQ(item(glyphItem)->mapToScene({0, 0}).x() - left, c.lead);
            // The last part on the line is the dismiss button if there is one, else the action,
            // else the text. The outage has both controls, and its gap is measured from the
            // dismiss button.
            const char* last = c.dismiss ? "messageDismiss" : c.action ? "messageAction" : "messageText";
            EXPECT_EQ(right - (item(last)->mapToScene({0, 0}).x() + item(last)->width()), c.close);
        }
    }
    pill.setPhase(PillPhase::idle());
    pill.message().setShown(ShownMessage::make(PillMessage::outage));
    EXPECT_EQ(readName("messageDismiss"), QStringLiteral("Dismiss"));
    EXPECT_EQ(item("messageDetail")->property("text").toString(), QStringLiteral("Your recording is kept to retry"))
        << "the outage has no words to copy";
    pill.message().setShown(ShownMessage::make(PillMessage::diskFull));
    EXPECT_EQ(item("messageText")->property("text").toString(),
              QStringLiteral("Your disk is full. This take wasn't saved"));
}

// The detail card over the message while the pointer rests on it: the card of the message's
// detail, standing 8 points over the surface, its frame reported to the model and cleared when
// it goes; a message without a detail shows none.
TEST_F(PillViewQmlTest, TheDetailCardStandsOverTheMessageThatHasOne)
{
    pill.setSessionShown(true);
    pill.setPhase(PillPhase::idle());
    pill.message().setShown(ShownMessage::make(PillMessage::outage));
    // Showing the message is not enough; the card waits for the detail to be asked for separately.
    EXPECT_FALSE(shows("messageDetailCard"));
    pill.message().setMessageDetailShown(true);
    settle();
    ASSERT_TRUE(shows("messageDetailCard"));
    QQuickItem* card = item("messageDetailCard");
    EXPECT_EQ(card->width(), 300);
    EXPECT_EQ(find(card, QStringLiteral("cardTitle"))->property("text").toString(),
              QStringLiteral("Service unavailable"));
    // The frame the view reported to the model, which must match the card as drawn.
    const QRectF frame = pill.message().messageDetailFrame();
    EXPECT_EQ(frame, QRectF(card->x(), card->y(), card->width(), card->height()));
    EXPECT_EQ(frame.bottom() + 8, item("surface")->y()) << "8 points over the surface";
    EXPECT_EQ(frame.center().x(), item("surface")->x() + item("surface")->width() / 2)
        << "centred with the bar at the centre anchor";

    pill.message().setMessageDetailShown(false);
    // Read before the event loop runs again: the frame must be gone at once, without waiting for
    // the card to disappear.
    EXPECT_EQ(pill.message().messageDetailFrame(), QRectF());
    settle();
    EXPECT_FALSE(shows("messageDetailCard"));

    pill.message().setShown(ShownMessage::make(PillMessage::updating));
    // The detail is asked for just as before, so it is the lack of one on this message that keeps
    // the card away and the frame empty.
    pill.message().setMessageDetailShown(true);
    settle();
    EXPECT_FALSE(shows("messageDetailCard")) << "updating has no detail";
    EXPECT_EQ(pill.message().messageDetailFrame(), QRectF());
}

TEST_F(PillViewQmlTest, TheCelebrationIsOneButtonNamedByItsSentenceThatOpensTheNextCard)
{
    // The second word carries markup on purpose: read as rich text, its tags would vanish from the
    // drawn sentence.
    const QStringList words{QStringLiteral("meeting"), QStringLiteral("<b>deadline</b>")};
    pill.setSessionShown(true);
    pill.setPhase(PillPhase::celebrating(words));
    ASSERT_TRUE(shows("celebration"));
    const QString sentence = PillState::sentenceParts(words).first;
    EXPECT_EQ(readName("celebration"), sentence);
    QAccessibleInterface* text = accessible(item("celebrationText"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->role(), QAccessible::StaticText);
    EXPECT_EQ(text->text(QAccessible::Name), sentence);
    // The words are drawn as they came, never read as markup.
    QStringList drawn;
    // The sentence is drawn as several runs of text. Children without a `textFormat` are not text
    // and are passed over.
    for (QQuickItem* run : item("celebrationText")->childItems()) {
        if (run->property("textFormat").isValid()) {
            EXPECT_EQ(run->property("textFormat").toInt(), Qt::PlainText);
            drawn.append(run->property("text").toString());
        }
    }
    // Joined in order, the runs must give back the whole sentence, spaces and tags included.
    EXPECT_EQ(drawn.join(QString()), sentence);
    EXPECT_TRUE(shows("confetti"));

    QSignalSpy opened(&pill.bar(), &BarState::openCelebrationRequested);
    press("celebration");
    EXPECT_EQ(opened.count(), 1);

    // The confetti is over after 1.3 seconds, while the celebration's button stays for as long as
    // the phase does.
    clock->advance(1300);
    EXPECT_FALSE(shows("confetti")) << "the burst is over";
    EXPECT_TRUE(shows("celebration"));
}

TEST_F(PillViewQmlTest, TheCelebrationWithItsConfettiAThirdOfASecondIn)
{
    pill.setSessionShown(true);
    pill.setPhase(PillPhase::celebrating({QStringLiteral("meeting"), QStringLiteral("deadline")}));
    // Moves the clock to a fixed point of the burst, with the confetti still in the air, so the
    // picture is taken at the same moment in each run.
    clock->advance(300);
    ASSERT_TRUE(shows("confetti"));
    screenshot(QStringLiteral("celebration"));
}

// Over the recording capsule the quiet hint wins over a hold tip; it stands centred 8 points over
// the surface, its frame taking clicks, and its change control unfolds the picker, where only the
// favourite in use is ticked and a row pressed becomes that favourite. The microphone menu covers
// both.
TEST_F(PillViewQmlTest, TheQuietHintStandsOverTheTipAndItsChangeControlUnfoldsThePicker)
{
    // The first name becomes the system default, which matters below: it is in use without being a
    // favourite.
    plugMicrophones({QStringLiteral("Built-in Audio"), QStringLiteral("Desk Mic")});
    pill.setSessionShown(true);
    pill.reset(false);
    pill.card().setHoldTip(ProTip::longHold(std::nullopt, QStringLiteral("Right Ctrl")));
    settle();
    ASSERT_TRUE(shows("holdTip"));
    EXPECT_FALSE(shows("quietHint"));

    // The tip is not taken away; the hint just covers it, and the tip returns at the end of the
    // test without being set again.
    pill.capsule().setMicQuietHint(QStringLiteral("Built-in Audio"));
    settle();
    ASSERT_TRUE(shows("quietHint"));
    EXPECT_FALSE(shows("holdTip")) << "the hint wins over the tip";
    EXPECT_EQ(readName("quietHintText"), QStringLiteral("No sound yet from Built-in Audio"));
    QQuickItem* hint = item("quietHint");
    QQuickItem* glass = item("surface");
    EXPECT_EQ(hint->y() + hint->height() + 8, glass->y()) << "8 points over the surface";
    EXPECT_EQ(hint->x() + hint->width() / 2, glass->x() + glass->width() / 2) << "centred at the centre anchor";
    // The hint reports into the hold tip's frame. One frame serves both, since the two are not
    // shown together.
    EXPECT_EQ(pill.card().holdTipFrame(), frameOf(hint));
    EXPECT_FALSE(shows("quietHintPicker"));
    screenshot(QStringLiteral("quiet-hint"));

    EXPECT_EQ(readName("quietHintChange"), QStringLiteral("Change"));
    // The press sets the open state in the model, and the view then unfolds the picker from it.
    press("quietHintChange");
    EXPECT_TRUE(pill.capsule().micHintPickerOpen());
    settle();
    ASSERT_TRUE(shows("quietHintPicker"));
    EXPECT_EQ(item("quietHintPicker")->width(), 260);
    // Looks the row up again on each call, since choosing a microphone changes the order of the
    // list.
    const auto row = [hint](int i) { return find(hint, QStringLiteral("micPickerRow%1").arg(i)); };
    QQuickItem* first = row(0);
    QQuickItem* second = row(1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(accessible(first)->text(QAccessible::Name), QStringLiteral("Built-in Audio"));
    EXPECT_FALSE(first->property("ticked").toBool()) << "the system default's choice ticks no row";
    EXPECT_FALSE(second->property("ticked").toBool());
    // The frame is reported once the hint's bindings settle.
    EXPECT_TRUE(QTest::qWaitFor([&] { return pill.card().holdTipFrame() == frameOf(hint); }, 5000))
        << "the open picker takes clicks too";
    EXPECT_GT(hint->height(), 26 * 2);
    // Taken from higher up, because the unfolded picker makes the hint taller than the default
    // picture.
    screenshot(QStringLiteral("quiet-hint-picker"), QRect(100, 320, 600, 300));

    // The second row is the desk microphone. Pressing it makes it the first favourite, which moves
    // it to row 0 with a tick.
    press(second, "micPickerRow1");
    EXPECT_EQ(microphoneSettings.favouriteMicrophones().value(0).uid, QStringLiteral("desk mic"));
    settle();
    EXPECT_EQ(accessible(row(0))->text(QAccessible::Name), QStringLiteral("Desk Mic")) << "the favourite comes first";
    EXPECT_TRUE(row(0)->property("ticked").toBool());
    EXPECT_FALSE(row(1)->property("ticked").toBool());

    // The menu hides both cards while the hint and the tip are still set in the model; the frame
    // has to be emptied as well, or it would go on taking clicks meant for the menu.
    pill.micMenu().setRows(QList<MicMenuRow>{{QString(), QStringLiteral("Default"), QStringLiteral("mic")}});
    settle();
    EXPECT_FALSE(shows("quietHint"));
    EXPECT_FALSE(shows("holdTip"));
    EXPECT_EQ(pill.card().holdTipFrame(), QRectF()) << "nothing over the menu takes clicks";
    pill.micMenu().setRows(std::nullopt);
    // With the menu closed and the hint cleared, the tip set at the start is the one card left to
    // show.
    pill.capsule().setMicQuietHint(std::nullopt);
    settle();
    EXPECT_TRUE(shows("holdTip")) << "the tip is back";
    EXPECT_EQ(pill.card().holdTipFrame(), frameOf(item("holdTip"))) << "its card takes clicks";
}

// A hold tip whose hands-free key is unbound asks for one: its card takes clicks and its one
// button, pressed as a screen reader does, opens the settings at the shortcuts. A bound key's tip
// has no button and lets the pointer through.
TEST_F(PillViewQmlTest, TheUnboundHoldTipsButtonOpensTheShortcutSettings)
{
    pill.setSessionShown(true);
    pill.reset(false);
    // Both kinds of hold tip are tried with no hands-free key, the case in which the button
    // appears.
    for (const ProTip& tip :
         {ProTip::longHold(std::nullopt, QStringLiteral("Right Ctrl")), ProTip::barHandsFree(std::nullopt)}) {
        pill.card().setHoldTip(tip);
        // The card and its frame arrive as the event loop turns, so the test waits for them
        // instead of reading them at once.
        ASSERT_TRUE(QTest::qWaitFor([&] { return shows("holdTip"); }, 5000));
        QQuickItem* button = find(item("holdTip"), QStringLiteral("protipDetailButton0"));
        ASSERT_TRUE(button && button->isVisible());
        EXPECT_EQ(accessible(button)->text(QAccessible::Name), QStringLiteral("Set Shortcut"));
        EXPECT_TRUE(button->property("prominent").toBool());
        EXPECT_TRUE(QTest::qWaitFor([&] { return pill.card().holdTipFrame() == frameOf(item("holdTip")); }, 5000))
            << "its card takes clicks";
        // Emptied for each tip, so that exactly one opening must come from this press.
        openedSettings.clear();
        press(button, "protipDetailButton0");
        ASSERT_EQ(openedSettings.size(), 1);
        EXPECT_EQ(openedSettings.first().first, SettingsSection::shortcuts);
        // The settings open at the section alone, with no single setting to focus on.
        EXPECT_FALSE(openedSettings.first().second);
    }
    screenshot(QStringLiteral("protip-hold-setShortcut"), QRect(100, 320, 600, 300));

    // Now the first argument names the hands-free key, so there is nothing left to set.
    pill.card().setHoldTip(ProTip::longHold(QStringLiteral("Space"), QStringLiteral("Right Ctrl")));
    // The frame was filled by the tip before, so its emptying shows that the new tip gave the
    // clicks back while its card stays in view.
    EXPECT_TRUE(QTest::qWaitFor([&] { return pill.card().holdTipFrame().isEmpty(); }, 5000))
        << "the pointer goes through";
    ASSERT_TRUE(shows("holdTip"));
    QQuickItem* button = find(item("holdTip"), QStringLiteral("protipDetailButton0"));
    // The button may be missing or just hidden; either is right for a bound key.
    EXPECT_FALSE(button && button->isVisible()) << "a bound key needs no setting";
}

// The style tag at the start of the capsule: its measured width goes to the model (whose surface
// grows by the tag's share), the capsule's content stays centred, and the fraction is clamped.
TEST_F(PillViewQmlTest, TheStyleTagStandsAtTheCapsulesStartAndCollapsesAway)
{
    pill.setSessionShown(true);
    pill.reset(false);
    settle();
    pill.capsule().setStyleTag(StyleTag{QStringLiteral("Work"), StyleCategory::work});
    pill.capsule().setStyleTagShown(true);
    settle();
    QQuickItem* tag = item("collapsingStyleTag");
    // This local hides the fixture's `view` for the rest of the test: from here on the name means
    // the tag's own item.
    QQuickItem* view = item("styleTag");
    ASSERT_TRUE(tag && tag->isVisible() && view);
    EXPECT_EQ(accessible(view)->text(QAccessible::Name), QStringLiteral("Work"));
    EXPECT_GT(view->width(), 24);
    EXPECT_EQ(pill.capsule().styleTagWidth(), view->width()) << "the measured width reaches the model";
    // The tag's share is its width + 8 - 11, so a tag 50 points wide adds 47. The surface does not
    // go below the normal recording width, however short the tag.
    EXPECT_EQ(item("surface")->width(),
              std::max(SurfaceLayout::kRecordingWidth, item("capsule")->width() + 32 + view->width() + 8 - 11))
        << "the rest items with their padding, and the tag's share";
    EXPECT_EQ(tag->width(), view->width() + 8 - 11) << "its gap after it, pulled 11 points in";
    QQuickItem* content = item("capsuleContent");
    // The tag stands at the start, but the content's middle must still be the surface's middle.
    EXPECT_EQ(content->x() + content->width() / 2, item("surface")->width() / 2);
    screenshot(QStringLiteral("style-tag"));

    // The fraction is how far the tag is unfolded: 1.6 counts as 1 and gives the full share, while
    // -0.5 counts as 0 and gives no width.
    for (const auto& [fraction, width] : {std::pair{1.6, view->width() + 8 - 11}, {-0.5, 0.0}, {0.0, 0.0}}) {
        tag->setProperty("fraction", fraction);
        EXPECT_EQ(tag->width(), width) << fraction;
    }
    // Unfolded again in full, so the hands-free width below is measured against the whole tag.
    tag->setProperty("fraction", 1);
    pill.setHandsFree(true);
    settle();
    // The same 50-point tag would now take 61 points.
    EXPECT_EQ(tag->width(), view->width() + 11) << "beside the end caps: no pull-in, an 11-point gap";
    screenshot(QStringLiteral("style-tag-handsfree"));
}

// The detail card's buttons run their actions: the first prominent, the others plain; the sound
// settings for a denied microphone, the general settings for a silent one (whose card carries the
// picker), the account for an expired session.
TEST_F(PillViewQmlTest, TheCardButtonsOpenTheirPlaces)
{
    plugMicrophones({QStringLiteral("Built-in Audio"), QStringLiteral("Desk Mic")});
    pill.setSessionShown(true);
    pill.setPhase(PillPhase::idle());
    // Returns a bool because gtest's ASSERT macros cannot be used in a function that returns a
    // value; each caller asserts the result. A first button that is not prominent counts as a
    // failure.
    const auto pressFirst = [this] {
        settle();
        QQuickItem* card = item("messageDetailCard");
        if (!card || !card->isVisible())
            return false;
        QQuickItem* button = find(card, QStringLiteral("cardButton0"));
        if (!button || !button->property("prominent").toBool())
            return false;
        press(button, "cardButton0");
        return true;
    };

    pill.message().setShown(ShownMessage::make(PillMessage::micDenied));
    pill.message().setMessageDetailShown(true);
    ASSERT_TRUE(pressFirst());
    // The sound settings have a link of their own, so the list of opened sections must stay empty.
    EXPECT_EQ(openedSound, 1);
    EXPECT_TRUE(openedSettings.isEmpty());

    // The detail is switched off before the message changes and on again after it, so the card is
    // asked for anew for each message.
    pill.message().setMessageDetailShown(false);
    pill.message().setShown(ShownMessage::make(PillMessage::micDead));
    pill.message().setMessageDetailShown(true);
    settle();
    QQuickItem* card = item("messageDetailCard");
    ASSERT_TRUE(card->isVisible());
    EXPECT_EQ(card->width(), 300);
    QQuickItem* cardPicker = find(card, QStringLiteral("cardMicPicker"));
    ASSERT_TRUE(cardPicker && cardPicker->isVisible()) << "a silent microphone's card offers the picker";
    // With the picker inside, the card is taller; the reported frame must cover all of it, or its
    // lower part would take no clicks.
    EXPECT_EQ(pill.message().messageDetailFrame(), frameOf(card));
    screenshot(QStringLiteral("message-micDead-card"), QRect(100, 220, 600, 400));
    ASSERT_TRUE(pressFirst());
    ASSERT_EQ(openedSettings.size(), 1);
    EXPECT_EQ(openedSettings.last().first, SettingsSection::general);
    EXPECT_FALSE(openedSettings.last().second);

    pill.message().setMessageDetailShown(false);
    pill.message().setShown(ShownMessage::make(PillMessage::sessionExpired));
    pill.message().setMessageDetailShown(true);
    ASSERT_TRUE(pressFirst());
    // The list is not emptied between messages, so this is the second entry and `last()` reads the
    // newest.
    ASSERT_EQ(openedSettings.size(), 2);
    EXPECT_EQ(openedSettings.last().first, SettingsSection::account);
    screenshot(QStringLiteral("message-sessionExpired-card"), QRect(100, 220, 600, 400));
}

// The nudge's word takes the meter's place, fading in over 0.25 s as the meter fades out, and fades
// out with its word kept as the meter comes back; with the desktop's reduced motion both jump.
TEST_F(PillViewQmlTest, TheNudgesWordFadesInAndOutUnlessMotionIsReduced)
{
    pill.setSessionShown(true);
    pill.reset(false);
    settle();
    // The surface's own motion, which the tests otherwise hold still.
    view.rootObject()->property("morph").value<SurfaceAnimator*>()->setReduceMotion(false);
    // Ties the view's animations to the test's clock, so 120 ms means exactly that, however long a
    // frame takes to draw.
    test::ClockAnimations animations(*clock);
    const struct {
        const char* name;
        bool reduced;
    } rows[] = {{"motion", false}, {"reduced motion", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The same steps run twice. Each round ends with the nudge cleared and the meter back,
        // which is the state the next round starts from.
        desktopMotion->setDesktop(row.reduced);
        QQuickItem* word = item("nudge");
        QQuickItem* meter = item("meterFade");
        ASSERT_TRUE(word && meter);
        // Strictly between hidden and shown, so neither end of a fade passes as fading.
        const auto midway = [](const QQuickItem* i) { return i->isVisible() && i->opacity() > 0 && i->opacity() < 1; };

        pill.capsule().setNudge(SpeechNudge::stillThere());
        const QString said = pill.capsule().nudgeWord();
        ASSERT_FALSE(said.isEmpty());
        // About half of the 0.25 s fade: both items must be partly visible with motion, and
        // already at their ends without it.
        animations.advance(120);
        settle();
        if (row.reduced) {
            EXPECT_EQ(word->opacity(), 1) << "at once";
            EXPECT_FALSE(meter->isVisible());
        } else {
            EXPECT_TRUE(midway(word)) << word->opacity();
            EXPECT_TRUE(midway(meter)) << meter->opacity();
            screenshot(QStringLiteral("recording-nudge-fading"));
        }
        // 320 ms in all by now, past the end of the fade in both rounds.
        animations.advance(200);
        EXPECT_EQ(word->opacity(), 1);
        // The word is compared with the one read from the model when the nudge was set; that copy
        // is needed again once the nudge is cleared.
        EXPECT_EQ(word->property("text").toString(), said);
        EXPECT_FALSE(meter->isVisible());

        // Clearing the nudge takes the word from the model, so during the fade out the item has to
        // keep the text it already had.
        pill.capsule().setNudge(std::nullopt);
        animations.advance(120);
        settle();
        if (row.reduced) {
            EXPECT_FALSE(word->isVisible()) << "at once";
            EXPECT_EQ(meter->opacity(), 1);
        } else {
            EXPECT_TRUE(midway(word)) << word->opacity();
            EXPECT_EQ(word->property("text").toString(), said) << "its word kept on its way out";
            EXPECT_TRUE(midway(meter)) << meter->opacity();
        }
        animations.advance(200);
        EXPECT_FALSE(word->isVisible());
        EXPECT_EQ(meter->opacity(), 1);
    }
}

TEST_F(PillViewQmlTest, TheStatusCloseSaysWhatItEndsAndTheLineBreathes)
{
    pill.setSessionShown(true);
    pill.bar().setBarResident(false);
    // The close button needs both of these: permission to cancel takes and the pointer on the
    // pill.
    pill.setCanCancelTakes(true);
    pill.setPointerOver(true);
    const struct {
        // The texts are translation ids, looked up at the check. Coaching is dismissed where
        // processing is cancelled, so the words differ by phase.
        PillPhase phase;
        const char *name, *help;
    } rows[] = {
        {PillPhase::processing(), "pill.a11y.cancel", "pill.status.cancel.help"},
        {PillPhase::coaching(), "pill.a11y.dismiss", "pill.coaching.dismiss.help"},
    };
    for (const auto& row : rows) {
        pill.setPhase(row.phase);
        settle();
        SCOPED_TRACE(pill.phaseName().toStdString());
        ASSERT_TRUE(shows("closeStatusButton"));
        EXPECT_EQ(readName("closeStatusButton"), qtTrId(row.name));
        EXPECT_EQ(accessible(item("closeStatusButton"))->text(QAccessible::Description), qtTrId(row.help));
        // The disc is the whole hit area, 18 points across, 6 points after the words, inside the
        // pill and centred on it.
        QQuickItem* close = item("closeStatusButton");
        // Mapped to the scene because the button is nested in the surface, and the clicks below
        // need window positions.
        const QRectF hit = close->mapRectToScene(QRectF(0, 0, close->width(), close->height()));
        EXPECT_EQ(hit.size(), QSizeF(18, 18));
        EXPECT_EQ(find(close, QStringLiteral("closeDisc"))->size(), QSizeF(18, 18)) << "the disc fills it";
        QQuickItem* line = item("statusLine");
        EXPECT_DOUBLE_EQ(hit.left() - line->mapRectToScene(QRectF(0, 0, line->width(), line->height())).right(), 6);
        const QRectF surface = frameOf(item("surface"));
        EXPECT_TRUE(surface.contains(hit));
        EXPECT_DOUBLE_EQ(hit.center().y(), surface.center().y());
        // Made afresh for each phase, so the counts start at 0 each time.
        QSignalSpy cancels(&pill, &PillState::cancelTakesRequested);
        QSignalSpy dismissals(&pill, &PillState::dismissCoachingRequested);
        // One point in from the corner is about 11.3 points from the centre, outside the disc's
        // radius of 9, though inside the item's square.
        QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, (hit.topLeft() + QPointF(1, 1)).toPoint());
        EXPECT_EQ(cancels.size() + dismissals.size(), 0) << "a corner of its square is not the disc";
        QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, hit.center().toPoint());
        // The two counts are added because which signal comes depends on the phase; exactly one
        // request must come either way.
        EXPECT_EQ(cancels.size() + dismissals.size(), 1) << "its middle is";
        ASSERT_TRUE(shows("statusDot"));
        EXPECT_FALSE(item("statusDot")->property("still").toBool()) << "it breathes";
    }
    // A moment of the line on a parent's clock: the band a third of the way across the word, the
    // dot near its fullest breath.
    pill.setPointerOver(false);
    pill.setPhase(PillPhase::processing());
    settle();
    // Sets the line's clock by hand to get the same picture each time. `setProperty` returns false
    // for a property the item does not declare, so the assertion catches a renamed one.
    ASSERT_TRUE(item("statusLine")->setProperty("clock", 1.1));
    screenshot(QStringLiteral("status-line"));
}

TEST_F(PillViewQmlTest, TheStatusCloseShowsItsHelpOnHoverWithTheTooltipStyleLoadedThen)
{
    pill.setSessionShown(true);
    pill.bar().setBarResident(false);
    pill.setCanCancelTakes(true);
    pill.setPointerOver(true);
    pill.setPhase(PillPhase::processing());
    settle();
    ASSERT_TRUE(shows("closeStatusButton"));
    // The pill names no controls style; the shared tooltip is made from it on the first hover.
    const auto openTip = [this]() -> QObject* {
        for (QObject* o : view.engine()->findChildren<QObject*>())
            if (o->inherits("QQuickToolTip") && o->property("opened").toBool())
                return o;
        return nullptr;
    };
    EXPECT_EQ(openTip(), nullptr);
    QQuickItem* close = item("closeStatusButton");
    // A real mouse move in the window, because the tooltip follows the item's hover and not the
    // model's pointer flag.
    QTest::mouseMove(&view, close->mapToScene(QPointF(close->width() / 2, close->height() / 2)).toPoint());
    // Waits in real time, up to 30 seconds, while the event loop runs. The condition is read once
    // more at the end, so a change on the last turn still counts.
    const auto waitUntil = [](const auto& done) {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 30000 && !done())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
    };
    ASSERT_TRUE(waitUntil([&] { return openTip() != nullptr; })) << "no tooltip opened on hover";
    EXPECT_EQ(openTip()->property("text").toString(), qtTrId("pill.status.cancel.help"));
    // The pointer leaves in both places: in the model, which shows the close button, and in the
    // window, where the hover was.
    pill.setPointerOver(false);
    QTest::mouseMove(&view, QPoint(1, 1));
    EXPECT_TRUE(waitUntil([&] { return openTip() == nullptr; })) << "it closes as the pointer leaves";
}

TEST_F(PillViewQmlTest, TheAllClearCoinDrawsItsTickAndADraggedBarSetsThePillAside)
{
    pill.setSessionShown(true);
    pill.setPhase(PillPhase::coachClear());
    settle();
    ASSERT_TRUE(shows("allClearTick"));
    QQuickItem* tick = item("allClearTick");
    // With motion held still the tick is complete at once, and the picture shows it whole.
    EXPECT_EQ(tick->property("drawn").toDouble(), 1) << "drawn in";
    EXPECT_EQ(frameOf(tick).size(), QSizeF(28, 28)) << "the coin's whole face";
    screenshot(QStringLiteral("allclear"));

    // While the bar is dragged its mark follows the pointer in the spotlight: the pill stands aside.
    pill.setSessionShown(false);
    // Back to the resting bar with no take, the state the drag is then started from.
    pill.setPhase(PillPhase::idle());
    pill.bar().setBarResident(true);
    pill.bar().setBarDragging(true);
    settle();
    // The pill is made fully transparent by its root's opacity during the drag, and the same value
    // brings it back afterwards.
    EXPECT_EQ(view.rootObject()->opacity(), 0);
    screenshot(QStringLiteral("dragging"));
    pill.bar().setBarDragging(false);
    settle();
    EXPECT_EQ(view.rootObject()->opacity(), 1) << "back once the drag is over";
}

TEST_F(PillViewQmlTest, TheScreenshotTour)
{
    // One state of the tour. `set` changes the pill from where the shot before left it, so the
    // order of the shots matters and a new one must undo what it does not want.
    struct Shot {
        const char* state;
        std::function<void(PillState&)> set;
    };
    const std::vector<Shot> tour{
        {"rest",
         [](PillState& p) {
             p.setSessionShown(false);
             p.bar().setBarResident(true);
         }},
        {"recording-held",
         [](PillState& p) {
             p.setSessionShown(true);
             p.reset(false);
             // Uneven levels, so the bars of the meter differ in height in the picture.
             for (float l : {0.1f, 0.3f, 0.6f, 0.9f, 0.5f, 0.2f, 0.7f, 0.4f})
                 p.capsule().pushLevel(l);
         }},
        {"recording-handsfree", [](PillState& p) { p.setHandsFree(true); }},
        {"recording-countdown", [](PillState& p) { p.capsule().setRemainingSeconds(9); }},
        {"recording-nudge",
         [](PillState& p) {
             // Takes away the countdown of the shot before; the take is still the hands-free one
             // from two shots earlier.
             p.capsule().setRemainingSeconds(std::nullopt);
             p.capsule().setNudge(SpeechNudge::stillThere());
         }},
        {"recording-stopping", [](PillState& p) { p.capsule().setNudge(SpeechNudge::stopping(3)); }},
        {"menu",
         [](PillState& p) {
             // Clears the nudge and returns to a held take before the menu opens.
             p.capsule().setNudge(std::nullopt);
             p.setHandsFree(false);
             p.micMenu().setMicMenuSelected(QStringLiteral("usb"));
             p.micMenu().setRows(QList<MicMenuRow>{
                 {QString(""), QStringLiteral("System default (Built-in Audio)"), QStringLiteral("mic")},
                 {QStringLiteral("usb"), QStringLiteral("Desk microphone"), QStringLiteral("mic")},
                 {QStringLiteral("bt"), QStringLiteral("Headset (not connected)"), QStringLiteral("mic")}});
             // Hovers the system default, whose id is empty, while "usb" is the selected row, so
             // one picture shows both marks.
             p.micMenu().setMicMenuHovered(QString(""));
         }},
        {"tooltip",
         [](PillState& p) {
             // The menu has to close first, as no tooltip shows while it is open.
             p.micMenu().setRows(std::nullopt);
             p.setPointerTarget(PillTarget::translate);
         }},
        // The status word alone on its pill, with no bar resident.
        {"status",
         [](PillState& p) {
             p.setPointerTarget(std::nullopt);
             p.bar().setBarResident(false);
             p.setPhase(PillPhase::processing());
         }},
        // The pointer on a status that can be closed: its close control after the words.
        {"status-pointed",
         [](PillState& p) {
             // Keeps the processing phase of the shot before and adds the two conditions for the
             // close button.
             p.setCanCancelTakes(true);
             p.setPointerOver(true);
         }},
        {"message",
         [](PillState& p) {
             // Undoes the pointer and the permission to cancel, so they do not carry over into the
             // message shots.
             p.setPointerOver(false);
             p.setCanCancelTakes(false);
             p.message().setShown(ShownMessage::make(PillMessage::outage));
         }},
        {"message-detail-card", [](PillState& p) { p.message().setMessageDetailShown(true); }},
        {"message-notice",
         [](PillState& p) {
             p.message().setMessageDetailShown(false);
             p.message().setShown(ShownMessage::make(PillMessage::pasteCopied));
         }},
        {"message-micDead-caps",
         [](PillState& p) {
             // Starts a new hands-free take without a message, so that the microphone's message
             // gets end caps; the next shot keeps that take and its caps.
             p.message().setShown(std::nullopt);
             p.reset(true);
             p.message().setShown(ShownMessage::make(PillMessage::micDead));
         }},
        {"message-translateUnavailable",
         [](PillState& p) { p.message().setShown(ShownMessage::make(PillMessage::translateUnavailable)); }},
        {"message-diskFull",
         [](PillState& p) {
             // Ends that take, so the last message is drawn without caps.
             p.message().setShown(std::nullopt);
             p.setPhase(PillPhase::idle());
             p.message().setShown(ShownMessage::make(PillMessage::diskFull));
         }},
    };
    // French and the switch are set once for the whole tour, so the translate button is drawn as
    // on and its tooltip is the available card.
    styleSettings.setPreferredLanguages({QStringLiteral("en"), QStringLiteral("fr")});
    styleSettings.setTranslateEnabled(true);
    for (const Shot& shot : tour) {
        SCOPED_TRACE(shot.state);
        // The same pill is handed to each shot, without a reset between them.
        shot.set(pill);
        EXPECT_TRUE(shows("surface"));
        screenshot(QString::fromLatin1(shot.state));
    }
}

} // namespace
