// The bar's sheets drawn offscreen over the open bar, with Qt Quick's software renderer: each row
// reachable and pressed as a screen reader presses it, the choices stored at once, and a picture
// of every sheet in the light and the dark appearance (VQ_SCREENSHOT_DIR/pill-<sheet>-<scheme>.png);
// the bar itself at rest, waking and open with its buttons (bar-<state>-<scheme>.png), the
// microphone at the pointer (pointer-mic-<mode>-<scheme>.png) and the spotlight of a drag over a
// desktop (bar-spotlight-<scheme>.png); the cards over the pill, coming and going.
#include "PillFixture.h"
#include "PillItems.h"
#include "app/QmlPlugins.h"
#include "audio/MicrophoneSelection.h"
#include "audio/MicrophoneSettings.h"
#include "coach/CoachSettings.h"
#include "coach/findings/CoachTip.h"
#include "core/Defaults.h"
#include "fakes/FakeAppearance.h"
#include "fakes/FakeKeyLayout.h"
#include "fakes/FakeMicrophones.h"
#include "fakes/FakeOverlayWindow.h"
#include "hotkeys/ShortcutCapture.h"
#include "hotkeys/ShortcutSettings.h"
#include "hotkeys/ShortcutSlotsModel.h"
#include "kit/PaletteTokens.h"
#include "pill/PillPanel.h"
#include "pill/PointerMicModel.h"
#include "pill/bar/BarSpotlight.h"
#include "pill/bar/BarState.h"
#include "pill/bar/FloatBar.h"
#include "pill/bar/FloatBarSeats.h"
#include "pill/sheets/HideSheetModel.h"
#include "pill/sheets/LanguageDrawerModel.h"
#include "pill/sheets/MicDrawerModel.h"
#include "pill/sheets/RecentSheetModel.h"
#include "pill/sheets/TranslateMode.h"
#include "pill/surface/CapsuleState.h"
#include "pill/surface/CardState.h"
#include "settings/quick/QuickSettingsFollow.h"
#include "settings/quick/QuickSettingsModel.h"
#include "style/StyleSettings.h"
#include "support/TestSettings.h"
#include "support/ViewTest.h"
#include "transforms/TransformCards.h"

#include <QAccessible>
#include <QDir>
#include <QQmlComponent>
#include <QQmlError>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace vq;

namespace {

// Shows the real pill view with every model its sheets need, over fakes for the appearance, the
// key layout and the microphones and a clock the test moves by hand. A test sets a model, lets the
// view catch up with settle(), then reads items by name or presses them. A stage or hover written
// straight into barModel() is followed by publishBar(0) before the view is looked at.
class BarSheetsQmlTest : public test::PillTest {
protected:
    // The graphics API can only be chosen before Qt Quick sets up its first scene, so this runs
    // once for the suite, ahead of the fixture's own view.
    static void SetUpTestSuite() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }

    BarSheetsQmlTest()
    {
        // The links are called back later, so `entries` reads `history` as it stands then: a test
        // may fill the list after the fixture is built.
        RecentSheetModel::Links recentLinks;
        recentLinks.entries = [this] { return history; };
        recentLinks.appName = [](const QString&) { return QStringLiteral("Mousepad"); };
        recentLinks.badge = [this] { return translate.badgeText(); };
        auto* recent = new RecentSheetModel(pill.bar(), std::move(recentLinks), &owner);
        // Each call makes a new model for one gesture, owned by `owner`. All of them share the one
        // `capture`, which is why a recording started in one field ends the recording in another.
        const auto keys = [this](ShortcutBinding::Case gesture) {
            return new ShortcutSlotsModel(gesture, settings.hotkeys(), layout, capture, &owner);
        };
        auto* quick = new QuickSettingsModel(settings.style(), settings.coach(), settings.bar(), settings.hotkeys(),
                                             layout, &owner);
        // Ties the quick settings to the bar: the settings test names the front application on the
        // bar alone, and the choice pressed in the sheet is then stored under that application's
        // category.
        followBar(*quick, pill.bar());
        // These two are kept in members because the tests compare their first field with the one
        // being recorded; the dictation model is handed to the view without a handle.
        handsFreeKeys = keys(ShortcutBinding::handsFree);
        pasteAgainKeys = keys(ShortcutBinding::pasteAgain);
        test::showPillView(
            view,
            {{QStringLiteral("pill"), QVariant::fromValue(&pill)},
             {QStringLiteral("translate"), QVariant::fromValue(&translate)},
             {QStringLiteral("recentTakes"), QVariant::fromValue(recent)},
             {QStringLiteral("hideLengths"), QVariant::fromValue(new HideSheetModel(pill.bar(), &owner))},
             {QStringLiteral("transformCards"),
              QVariant::fromValue(new TransformCards(settings.hotkeys(), layout, &owner))},
             {QStringLiteral("quickSettings"), QVariant::fromValue(quick)},
             {QStringLiteral("microphones"), QVariant::fromValue(new MicDrawerModel(microphones, &owner))},
             {QStringLiteral("languages"), QVariant::fromValue(new LanguageDrawerModel(settings.style(), &owner))},
             {QStringLiteral("dictationKeys"), QVariant::fromValue(keys(ShortcutBinding::dictation))},
             {QStringLiteral("handsFreeKeys"), QVariant::fromValue(handsFreeKeys)},
             {QStringLiteral("pasteAgainKeys"), QVariant::fromValue(pasteAgainKeys)},
             {QStringLiteral("seats"),
              QVariant::fromValue(
                  new FloatBarSeats(pill, settings.hotkeys(), settings.style(), layout, translate, &owner))}});
        // The open bar.
        pill.bar().setBarResident(true);
        // The stage is written directly, so a test starts with an open bar without any pointer
        // movement; publishBar(0) then passes the model on.
        pill.bar().barModel().stage = BarStage::open;
        pill.bar().publishBar(0);
    }

    // Brings up `sheet` whether another one, none or the same one is showing. toggleBarSheet()
    // closes a sheet that is already up, so it is skipped in that case and the call only settles
    // the view.
    void open(BarSheet sheet)
    {
        if (pill.bar().barModel().sheet != sheet)
            pill.bar().toggleBarSheet(sheet);
        settle();
    }
    static QQuickItem* find(QQuickItem* item, const QString& name) { return test::findItem(item, name); }
    // Searches the whole view afresh at each call and gives null when nothing has that name. Rows
    // of a closed sheet or drawer are gone, so look them up again after reopening instead of
    // keeping the pointer.
    QQuickItem* item(const QString& name) { return find(view.rootObject(), name); }
    static QAccessibleInterface* accessible(QQuickItem* i) { return QAccessible::queryAccessibleInterface(i); }
    // Presses a control (inside `within`, when given) as a screen reader does; answers its
    // accessible name.
    QString press(const QString& name, QAccessible::Role role = QAccessible::Button, QQuickItem* within = nullptr)
    {
        // Several groups use the same item names, such as the segments of the settings sheet, and
        // a search from the root settles for one of them. `within` limits it to the group that is
        // meant.
        QQuickItem* i = within ? find(within, name) : item(name);
        QAccessibleInterface* a = i ? accessible(i) : nullptr;
        // The order of the checks matters: a missing item leaves `a` null, so the condition is met
        // before `i` is dereferenced. A hidden control counts as missing, since a user could not
        // reach it either.
        if (!a || !a->actionInterface() || !i->isVisible()) {
            ADD_FAILURE() << qPrintable(name) << " is not there to press";
            return {};
        }
        // A wrong role is reported but the press still goes ahead, so the checks after it run as
        // well.
        EXPECT_EQ(a->role(), role) << qPrintable(name);
        a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // Read after the action, so this is the name the control has once the press has taken
        // effect.
        return a->text(QAccessible::Name);
    }
    // The item's rectangle in scene coordinates, the ones in which the pill reports sheetFrame and
    // contentFrame, so the two can be compared directly. A missing item gives an empty rectangle
    // and no failure of its own.
    QRectF frameOf(const QString& name)
    {
        QQuickItem* i = item(name);
        return i ? i->mapRectToScene(QRectF(0, 0, i->width(), i->height())) : QRectF();
    }
    // Runs the loop until `window` has drawn what the models now say (its transitions end at
    // once here, and its reports come on the next turn).
    static void settle(QQuickWindow& window) { EXPECT_TRUE(test::ViewTest::drawn(window)); }
    // The fixture's own view; tests that open a second window pass it to the static overload.
    void settle() { settle(view); }
    // A picture of `window` in each appearance, cut to `crop` of it (the whole window when empty),
    // saved as <name>-<scheme>.png.
    void picture(QQuickWindow& window, const QString& name, const std::function<QRect()>& crop)
    {
        test::ViewTest::saveLightAndDark(window, *appearance, QStringLiteral(VQ_SCREENSHOT_DIR), name, crop);
    }
    void screenshot(const QString& state)
    {
        // A margin of 20 around the sheet, but 80 below it, to take in the bar the sheet stands
        // over.
        picture(view, QStringLiteral("pill-") + state,
                [this] { return frameOf(QStringLiteral("barSheet")).toAlignedRect().adjusted(-20, -20, 20, 80); });
    }
    // The bottom of the panel, where the bar and its captions stand.
    void barPicture(const QString& state)
    {
        picture(view, QStringLiteral("bar-") + state, [] { return QRect(200, 500, 400, 120); });
    }
    // A take dated back from the test's clock, so its age stays the same however long the test
    // runs. Each gets its own id.
    HistoryEntry take(const QString& text, qint64 secondsAgo)
    {
        HistoryEntry e;
        e.id = QUuid::createUuid();
        e.text = text;
        e.createdAt = clock->now().addSecs(-secondsAgo);
        e.appId = QStringLiteral("org.xfce.mousepad");
        return e;
    }

    test::StillMotion still;
    // Members are built in the order written here, and several take earlier ones in their
    // initialisers: `installed` needs `appearance`, `settings` needs `defaults`, `translate` needs
    // `settings`, and `microphones` needs both `devices` and `settings`. Keep that order when
    // adding one.
    std::shared_ptr<test::FakeAppearance> appearance = std::make_shared<test::FakeAppearance>();
    ScopedShared<Appearance> installed{appearance};
    Defaults defaults;
    test::TestSettings settings{defaults, test::TestSettings::Scope::own};
    test::FakeKeyLayout layout{test::FakeKeyLayout::us()};
    ShortcutCapture capture{*clock};
    TranslateMode translate{settings.style(), [] {}};
    test::FakeMicrophoneDevices devices;
    MicrophoneSelection microphones{devices, settings.microphones(), *clock};
    QList<HistoryEntry> history;
    // The sheets' models, which outlive the view.
    QObject owner;
    // Owned by `owner`, like the other models; these are only handles for the tests.
    ShortcutSlotsModel* handsFreeKeys = nullptr;
    ShortcutSlotsModel* pasteAgainKeys = nullptr;
    // Declared last and therefore destroyed first: the QML goes while the models it is bound to
    // still exist. `owner` follows with those models, ahead of the settings, the layout and the
    // capture they were built on.
    QQuickView view;
};

TEST_F(BarSheetsQmlTest, TheRecentSheetListsTheTakesAndARowPastesItsOwn)
{
    open(BarSheet::recent);
    ASSERT_NE(item(QStringLiteral("recentEmpty")), nullptr);
    EXPECT_TRUE(item(QStringLiteral("recentEmpty"))->isVisible()) << "nothing dictated yet";
    screenshot(QStringLiteral("recent-empty"));
    // Going to another sheet closes this one, so that the later open(BarSheet::recent) really
    // opens it anew with the takes; had it stayed up, open() would have toggled nothing.
    open(BarSheet::hide);

    // Ages of 30 seconds, 10 minutes and 2 hours, so the picture shows three different spans. The
    // tags in the first text check that a take is shown as plain text.
    history = {take(QStringLiteral("<b>Dear</b> team, the draft is ready."), 30),
               take(QStringLiteral("Lunch at noon?"), 600), take(QStringLiteral("Call me back"), 7200)};
    // Only one row is translated, so there is just one badge for the search below to find.
    history[1].translated = true;
    // The badge of a translated row names the spoken language it was translated from.
    settings.style().setPreferredLanguages({QStringLiteral("en-US"), QStringLiteral("pt-BR")});
    QList<std::pair<int, int>> pastes;
    // Stands in for the paste itself and notes what was asked: a count and an offset into the
    // takes. The newest row gives {1, 0}, one take with none skipped.
    pill.bar().onBarPaste = [&](int count, int offset) {
        pastes.append({count, offset});
        return true;
    };
    open(BarSheet::recent);
    EXPECT_FALSE(item(QStringLiteral("recentEmpty"))->isVisible());
    const QRectF sheet = frameOf(QStringLiteral("barSheet"));
    EXPECT_EQ(pill.bar().barModel().sheetFrame, sheet) << "the pointer keeps the bar open over the sheet";
    EXPECT_LT(sheet.bottom(), SurfaceLayout::spec(pill.surface(), pill.bar().barLayout()).frame.top())
        << "over the bar";
    screenshot(QStringLiteral("recent"));
    QQuickItem* badge = item(QStringLiteral("translatedBadge"));
    ASSERT_NE(badge, nullptr);
    // The region is dropped and the code put in capitals: with en-US and pt-BR as the languages,
    // the badge reads PT and EN. Its accessible name has to say the same.
    EXPECT_EQ(badge->property("text").toString(), QStringLiteral("PT \u2192 EN"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(badge)->text(QAccessible::Name), QStringLiteral("PT \u2192 EN"));

    EXPECT_EQ(press(QStringLiteral("recentRow0")), QStringLiteral("<b>Dear</b> team, the draft is ready."))
        << "markup stays text";
    EXPECT_EQ(pastes, (QList<std::pair<int, int>>{{1, 0}}));
    EXPECT_FALSE(pill.bar().barModel().sheet) << "a paste closes the sheet";
    // The model forgets the sheet as part of the press, but the rows and the frame the view
    // reports go only when the view has caught up.
    settle();
    EXPECT_EQ(item(QStringLiteral("recentRow0")), nullptr) << "a closed sheet is gone";
    EXPECT_EQ(pill.bar().barModel().sheetFrame, QRectF());
}

TEST_F(BarSheetsQmlTest, TheHideAndTransformsSheetsAskThePill)
{
    open(BarSheet::hide);
    screenshot(QStringLiteral("hide"));
    // Created once the sheet is open, so it counts nothing but what the press sends.
    QSignalSpy hides(&pill.bar(), &BarState::hideBarRequested);
    press(QStringLiteral("hideRow0"));
    ASSERT_EQ(hides.size(), 1);
    EXPECT_EQ(hides.at(0).at(0).toDouble(), 60);

    // Two shortcuts for one transform, set before the sheet opens, so the picture has a row with
    // more than one.
    settings.hotkeys().setShortcuts(ShortcutSettings::ShortcutList::polish, {Shortcut::key(5, 0), Shortcut::key(4, 0)});
    open(BarSheet::transforms);
    screenshot(QStringLiteral("transforms"));
    QSignalSpy transforms(&pill.bar(), &BarState::barTransformRequested);
    EXPECT_EQ(press(QStringLiteral("transformRow1")), Transforms::title(Transform::polish));
    ASSERT_EQ(transforms.size(), 1);
    EXPECT_EQ(transforms.at(0).at(0).value<Transform>(), Transform::polish);
    press(QStringLiteral("transformRow0"));
    // The spy keeps both requests, so the second press is at index 1. Row 0 is proofread and row 1
    // polish; a change in the order of the rows shows up here.
    EXPECT_EQ(transforms.at(1).at(0).value<Transform>(), Transform::proofread);
}

TEST_F(BarSheetsQmlTest, TheQuickSettingsStoreEachChoiceAtOnce)
{
    FloatBarApp app;
    app.bundleId = QStringLiteral("org.example.mail");
    app.name = QStringLiteral("Mail");
    app.category = StyleCategory::email;
    // A QImage made by size starts with undefined pixels, hence the fill before it is used.
    app.icon = QImage(32, 32, QImage::Format_ARGB32);
    app.icon.fill(PaletteTokens::evergreen());
    // Set before the sheet opens. The category decides where a style choice goes: with an email
    // application in front, the segment pressed below is stored for email.
    pill.bar().setBarApp(app);
    open(BarSheet::settings);
    ASSERT_NE(item(QStringLiteral("quickHeaderIcon")), nullptr);
    EXPECT_TRUE(item(QStringLiteral("quickHeaderIcon"))->isVisible()) << "the front application's icon";
    screenshot(QStringLiteral("settings"));

    press(QStringLiteral("segment2"));
    EXPECT_EQ(settings.style().styles()[StyleCategory::email], StyleChoice::asSpoken);
    // The cleanup choice names its segments like the style choice above it, so the search starts
    // from its own group. The item is kept, as its selected state is read after the press.
    QQuickItem* cleanup = item(QStringLiteral("cleanupSegments"));
    ASSERT_NE(cleanup, nullptr);
    QQuickItem* high = find(cleanup, QStringLiteral("segment3"));
    ASSERT_NE(high, nullptr);
    accessible(high)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Despite its name the key holds a level and not a yes or no: segment 3 stores the word
    // "high".
    EXPECT_EQ(defaults.string(QStringLiteral("formatting.enabled")), QStringLiteral("high"));
    EXPECT_TRUE(accessible(high)->state().selected);

    // The switch is compared with its value before the press, so the test holds whichever way
    // coaching is set by default.
    const bool coaching = settings.coach().coaching();
    EXPECT_EQ(press(QStringLiteral("coachingRow"), QAccessible::CheckBox), qtTrId("floatbar.app.coaching"));
    EXPECT_EQ(settings.coach().coaching(), !coaching);

    press(QStringLiteral("position-left"));
    EXPECT_EQ(defaults.string(QStringLiteral("app.barAnchor")), QStringLiteral("left"));
    // The positions are a choice and not a switch: pressing the chosen one must not clear it.
    press(QStringLiteral("position-left"));
    EXPECT_EQ(defaults.string(QStringLiteral("app.barAnchor")), QStringLiteral("left")) << "the chosen one again";

    // The shortcut drawer: a key cap records in place of the first key; the sheet closing ends it.
    press(QStringLiteral("shortcutsRow"));
    settle();
    ASSERT_NE(item(QStringLiteral("keyCap1")), nullptr);
    // Looks the note up at each call, since its text changes with the recorder. It may only be
    // called while the shortcut drawer is open, as the item is dereferenced unchecked.
    const auto note = [this] { return item(QStringLiteral("shortcutNote"))->property("text").toString(); };
    EXPECT_EQ(note(), qtTrId("floatbar.app.shortcuts.hint"));
    screenshot(QStringLiteral("settings-shortcuts"));
    press(QStringLiteral("keyCap1"));
    // Cap 1 records the hands-free key and cap 2, further down, the paste-again key.
    // activeFieldText() names the field being recorded and is empty when none is.
    EXPECT_EQ(capture.activeFieldText(), handsFreeKeys->firstField());
    settle();
    screenshot(QStringLiteral("settings-recording"));
    // Nothing pressed for 30 s: the recorder gives up and says so under the caps.
    clock->advance(30'000);
    // The recorder runs on the test's clock, so its half minute passes at once, in the advance of
    // 30,000 ms; the settle lets the note under the caps follow.
    settle();
    EXPECT_EQ(capture.activeFieldText(), QString());
    EXPECT_EQ(note(), qtTrId("shortcuts.capture.timedOut"));
    screenshot(QStringLiteral("settings-shortcuts-timedout"));
    press(QStringLiteral("keyCap1"));
    EXPECT_EQ(note(), qtTrId("floatbar.app.shortcuts.hint")) << "a new recording clears the refusal";
    press(QStringLiteral("keyCap2"));
    EXPECT_EQ(capture.activeFieldText(), pasteAgainKeys->firstField()) << "a second cap takes over";
    // Toggled directly, because open() leaves a sheet that is already showing as it is. Here the
    // toggle closes it.
    pill.bar().toggleBarSheet(BarSheet::settings);
    settle();
    EXPECT_EQ(capture.activeFieldText(), QString()) << "closing the sheet ends the recording";
    open(BarSheet::settings);
    EXPECT_EQ(item(QStringLiteral("keyCap1")), nullptr) << "a reopened sheet has every drawer closed";
}

TEST_F(BarSheetsQmlTest, TheDrawersOpenOneAtATimeAndTheirRowsAndChipsStoreAtOnce)
{
    // Plugged in before the sheet opens, with tags in its name to check that a device's name is
    // shown as plain text.
    devices.plug(QStringLiteral("usb"), QStringLiteral("USB <i>Mic</i>"));
    // Two languages chosen, one short of the limit: the single chip pressed below brings the count
    // to three.
    settings.style().setPreferredLanguages({QStringLiteral("es"), QStringLiteral("en")});
    open(BarSheet::settings);

    press(QStringLiteral("microphoneRow"));
    settle();
    // The default's row is there after one settle, while the rows of real devices come later from
    // another thread and have to be waited for. That is why the two are checked differently.
    ASSERT_NE(item(QStringLiteral("micRow0")), nullptr) << "the system default first";
    // Opening lists the devices afresh, off the main thread.
    ASSERT_TRUE(test::ViewTest::waitFor([&] { return item(QStringLiteral("micRow1")) != nullptr; }));
    screenshot(QStringLiteral("settings-microphone"));
    EXPECT_EQ(press(QStringLiteral("micRow1")), QStringLiteral("USB <i>Mic</i>"));
    // value(0) gives a default entry when the list is empty, so a choice that was not stored fails
    // the comparison instead of crashing the test.
    EXPECT_EQ(settings.microphones().favouriteMicrophones().value(0).uid, QStringLiteral("usb"));
    EXPECT_TRUE(accessible(item(QStringLiteral("micRow1")))->state().checked);

    press(QStringLiteral("languagesRow"));
    settle();
    EXPECT_EQ(item(QStringLiteral("micRow0")), nullptr) << "the other drawer closed";
    ASSERT_NE(item(QStringLiteral("languageChip3")), nullptr);
    screenshot(QStringLiteral("settings-languages"));
    EXPECT_TRUE(accessible(item(QStringLiteral("languageChip3")))->state().selected) << "es, chosen";
    // The new language goes to the end of the stored list, whatever the place of its chip: chip 2
    // is Japanese and stands before Spanish at chip 3, yet the result is es, en, ja.
    press(QStringLiteral("languageChip2"));
    EXPECT_EQ(defaults.stringArray(QStringLiteral("dictation.preferredLanguages")),
              (QStringList{QStringLiteral("es"), QStringLiteral("en"), QStringLiteral("ja")}));
    settle();
    // With es, en and ja the limit is reached: the note appears and a chip not yet chosen, such as
    // chip 4, can no longer be pressed.
    EXPECT_TRUE(item(QStringLiteral("languageLimit"))->isVisible());
    EXPECT_FALSE(item(QStringLiteral("languageChip4"))->isEnabled()) << "dimmed: no click";
    press(QStringLiteral("languagesRow"));
    settle();
    EXPECT_EQ(item(QStringLiteral("languageChip0")), nullptr) << "the open drawer's row closes it";
}

TEST_F(BarSheetsQmlTest, TheBarsPictures)
{
    pill.bar().barModel().stage = BarStage::rest;
    pill.bar().publishBar(0);
    settle();
    barPicture(QStringLiteral("rest"));
    // A fixed point on the way from rest to open, so the picture is the same at each run and does
    // not depend on catching a moving bar.
    pill.bar().barModel().stage = BarStage::wake(0.5);
    pill.bar().publishBar(0);
    settle();
    barPicture(QStringLiteral("wake"));
    pill.bar().barModel().stage = BarStage::open;
    // The hover is written into the model in place of moving a pointer. Over dictate the bar shows
    // its label; over translate, further down, a card takes the label's place.
    pill.bar().barModel().hover = BarModel::Hover{ButtonID::dictate, 0, true};
    pill.bar().publishBar(0);
    settle();
    ASSERT_TRUE(item(QStringLiteral("barLabel"))->isVisible());
    barPicture(QStringLiteral("open"));
    // Over translate with English alone: the card that leads to the spoken languages.
    pill.bar().barModel().hover = BarModel::Hover{ButtonID::translate, 0, true};
    pill.bar().publishBar(0);
    settle();
    EXPECT_TRUE(item(QStringLiteral("tooltip"))->isVisible());
    EXPECT_FALSE(item(QStringLiteral("barLabel"))->isVisible());
    // Taller and wider than the usual crop, since the card stands above the bar: y runs from 420
    // to 620 here, against 500 to 620 in barPicture().
    picture(view, QStringLiteral("bar-open-translate-card"), [] { return QRect(150, 420, 500, 200); });
    // A second language makes translation available, so the next picture has it switched on, with
    // the recent sheet up and the hide button hovered.
    settings.style().setPreferredLanguages({QStringLiteral("en"), QStringLiteral("de")});
    settings.style().setTranslateEnabled(true);
    pill.bar().barModel().hover = BarModel::Hover{ButtonID::hide, 0, true};
    open(BarSheet::recent);
    pill.bar().publishBar(0);
    settle();
    barPicture(QStringLiteral("open-translate-recent"));
    // A take being written while the bar is open: its status is the chip in the first seat.
    open(BarSheet::recent);
    // The phase alone is not enough for a take's status to show: the session is marked as shown
    // first, then given its phase.
    pill.setSessionShown(true);
    pill.setPhase(PillPhase::processing());
    settle();
    EXPECT_TRUE(item(QStringLiteral("statusChip"))->isVisible());
    barPicture(QStringLiteral("open-status"));
    // The same take's status as the bar wakes and rests: the chip turns back into the word's pill
    // and the buttons go from the right.
    pill.bar().barModel().sheet.reset();
    pill.bar().barModel().hover.reset();
    pill.bar().barModel().stage = BarStage::wake(0.5);
    pill.bar().publishBar(0);
    settle();
    barPicture(QStringLiteral("status-wake"));
    pill.bar().barModel().stage = BarStage::rest;
    pill.bar().publishBar(0);
    settle();
    // Searched inside the status row, where the seat still exists and is merely hidden; the result
    // is dereferenced, so a seat removed altogether would crash the test.
    EXPECT_FALSE(find(item(QStringLiteral("statusRow")), QStringLiteral("barSeat2"))->isVisible())
        << "no button beside the resting word";
    barPicture(QStringLiteral("status-rest"));
}

TEST_F(BarSheetsQmlTest, ThePointerMicrophonesPictures)
{
    // Declared before its view, so the model outlives the QML bound to it.
    PointerMicModel model;
    QQuickView mic;
    mic.setColor(Qt::transparent);
    // Initial properties count only for an object still to be created, so they must be set before
    // setSource() loads the file.
    mic.setInitialProperties({{QStringLiteral("model"), QVariant::fromValue(&model)}});
    mic.setSource(QUrl(QStringLiteral("qrc:/qt-project.org/imports/Voxquill/Pill/pill/PointerMicView.qml")));
    for (const QQmlError& e : mic.errors())
        ADD_FAILURE() << qPrintable(e.toString());
    // Drawn four times as large, so that the picture shows the glyph's detail.
    ASSERT_TRUE(mic.rootObject());
    // An item scales about its centre by default, which would push part of the glyph past the
    // window's top left edge. From the corner it grows into the window: 112 pixels at four times
    // the size show 28 units each way.
    mic.rootObject()->setTransformOrigin(QQuickItem::TopLeft);
    mic.rootObject()->setScale(4);
    mic.resize(112, 112);
    mic.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mic));
    const struct {
        const char* name;
        PointerMicModel::Mode mode;
        float level;
    } looks[] = {
        {"live", PointerMicModel::Mode::live, 0.6f},
        {"dead", PointerMicModel::Mode::dead, 0},
        {"writing", PointerMicModel::Mode::writing, 0},
    };
    for (const auto& look : looks) {
        // Mode first, then the level. Only the live look has a level above zero; the other two are
        // pushed 0. The empty crop then saves the whole window.
        model.setMode(look.mode);
        model.push(look.level);
        picture(mic, QStringLiteral("pointer-mic-%1").arg(QLatin1String(look.name)), {});
    }
}

} // namespace

// MARK: the pro tips' bubbles

TEST_F(BarSheetsQmlTest, TheProTipCardsButtonsAnswerThePillAndTheBubblesArePictured)
{
    // The tips stand over the pill of a take, so the bar is put back to rest from the open state
    // the fixture leaves it in.
    pill.bar().barModel().stage = BarStage::rest;
    pill.bar().publishBar(0);
    pill.setSessionShown(true);
    pill.setPhase(PillPhase::proTip(ProTip::transformsAfterSelection()));
    settle();
    ASSERT_NE(item(QStringLiteral("proTipCard")), nullptr);
    EXPECT_TRUE(item(QStringLiteral("proTipCard"))->isVisible());
    EXPECT_EQ(pill.contentFrame(), frameOf(QStringLiteral("proTipHost"))) << "the card takes the pointer";
    EXPECT_FALSE(item(QStringLiteral("proTipTranslateSeat"))->isVisible()) << "the tip is not about translation";
    // Under the arrow, the capsule the tip is about: the recording capsule's own content with no
    // take, its grey meter low and pulsing, and nothing else of a take.
    QQuickItem* capsule = item(QStringLiteral("proTipCapsule"));
    ASSERT_TRUE(capsule->isVisible());
    // The arrow's place depends on the tip: 166 from the card's left edge for this one and 40 for
    // the translate button below. The middle of what the tip is about has to sit under it, to
    // within half a pixel.
    EXPECT_NEAR(frameOf(QStringLiteral("proTipCapsule")).center().x(), frameOf(QStringLiteral("proTipCard")).x() + 166,
                0.5);
    EXPECT_GE(frameOf(QStringLiteral("proTipCapsule")).width(), 160);
    EXPECT_EQ(frameOf(QStringLiteral("proTipCapsule")).height(), 34);
    ASSERT_NE(find(capsule, QStringLiteral("recordingContent")), nullptr);
    QQuickItem* meter = find(capsule, QStringLiteral("meter"));
    ASSERT_TRUE(meter && meter->isVisible());
    EXPECT_TRUE(meter->property("pulsing").toBool());
    // Parentheses make this fourteen copies of 0.06, one for each bar of the meter; braces would
    // make a list of the two numbers.
    EXPECT_EQ(meter->property("levels").toList(), QVariantList(14, 0.06));
    // These parts belong to the shared recording content, so they exist here and must be hidden. A
    // renamed part would give null and crash at the check.
    for (const char* part :
         {"collapsingStyleTag", "countdown", "nudge", "discardButton", "insertButton", "stoppingRing"})
        EXPECT_FALSE(find(capsule, QString::fromLatin1(part))->isVisible()) << part;
    EXPECT_FALSE(pill.capsule().capsuleMeasure()) << "the demonstration measures no capsule";
    // Used for two tips of different size; it measures the host at each picture, so it fits both.
    const auto card = [this] {
        return frameOf(QStringLiteral("proTipHost")).toAlignedRect().adjusted(-20, -20, 20, 20);
    };
    picture(view, QStringLiteral("pill-protip-transforms"), card);
    picture(view, QStringLiteral("pill-protip-capsule"),
            [this] { return frameOf(QStringLiteral("proTipCapsule")).toAlignedRect().adjusted(-12, -12, 12, 12); });
    QSignalSpy acts(&pill.card(), &CardState::proTipActRequested);
    QSignalSpy notNows(&pill.card(), &CardState::proTipNotNowRequested);
    // Each bubble has its own buttons: these are the card's.
    const auto pressOnCard = [this](const QString& name) {
        QQuickItem* button = find(item(QStringLiteral("proTipCard")), name);
        QAccessibleInterface* a = button && button->isVisible() ? accessible(button) : nullptr;
        if (!a || !a->actionInterface() || a->role() != QAccessible::Button)
            return QString();
        a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        return a->text(QAccessible::Name);
    };
    EXPECT_EQ(pressOnCard(QStringLiteral("protipAct")), QStringLiteral("Got it"));
    EXPECT_EQ(pressOnCard(QStringLiteral("protipNotNow")), QStringLiteral("Not now"));
    EXPECT_EQ(acts.size(), 1);
    EXPECT_EQ(notNows.size(), 1);

    pill.setPhase(PillPhase::proTip(ProTip::mixedLanguage(
        QStringLiteral("es"),
        {{QStringLiteral("casa"), QStringLiteral("house")}, {QStringLiteral("perro"), QStringLiteral("dog")}})));
    settle();
    // The translate button stands under the arrow, and switching translation on there acts on the
    // tip.
    ASSERT_TRUE(item(QStringLiteral("proTipTranslateSeat"))->isVisible());
    EXPECT_NEAR(frameOf(QStringLiteral("proTipTranslateSeat")).center().x(),
                frameOf(QStringLiteral("proTipCard")).x() + 40, 0.5);
    EXPECT_GT(frameOf(QStringLiteral("proTipTranslateSeat")).top(), frameOf(QStringLiteral("proTipCard")).bottom());
    EXPECT_EQ(pill.contentFrame(), frameOf(QStringLiteral("proTipHost")));
    // The share of the time left, then the seconds left: 6 at 0.6 means ten seconds in all.
    pill.card().setTipClock(TipClock{0.6, 6, true});
    settle();
    EXPECT_TRUE(find(item(QStringLiteral("proTipCard")), QStringLiteral("protipRing"))->isVisible())
        << "the card counts down";
    picture(view, QStringLiteral("pill-protip-mixed"), card);
    // Spanish beside English makes translation available, so the press switches it on and also
    // acts on the tip. That is the second act, after "Got it". With English alone, below, the same
    // press changes neither the setting nor the count.
    settings.style().setPreferredLanguages({QStringLiteral("en"), QStringLiteral("es")});
    settings.style().setTranslateEnabled(false);
    press(QStringLiteral("proTipTranslate"));
    EXPECT_TRUE(settings.style().translateEnabled());
    EXPECT_EQ(acts.size(), 2);
    settings.style().setPreferredLanguages({QStringLiteral("en")});
    settings.style().setTranslateEnabled(false);
    press(QStringLiteral("proTipTranslate"));
    EXPECT_FALSE(settings.style().translateEnabled()) << "unavailable: the button leads to the spoken languages";
    EXPECT_EQ(acts.size(), 2);
    pill.card().setTipClock(std::nullopt);

    // Over the capsule while a key is held; with no hands-free key it asks for one.
    pill.reset(false);
    // The first key is the hands-free one and may be missing; the second is the key being held.
    // Without the first, further down, the tip becomes a card with something to click and so
    // reports a frame.
    pill.card().setHoldTip(ProTip::longHold(QStringLiteral("Space"), QStringLiteral("Right Ctrl")));
    settle();
    ASSERT_TRUE(item(QStringLiteral("holdTip"))->isVisible());
    EXPECT_EQ(pill.card().holdTipFrame(), QRectF()) << "a tip without a card lets the pointer through";
    const auto hold = [this] { return frameOf(QStringLiteral("holdTip")).toAlignedRect().adjusted(-20, -20, 20, 80); };
    picture(view, QStringLiteral("pill-protip-hold"), hold);
    // A take started from the bar: the hands-free key.
    pill.card().setHoldTip(ProTip::barHandsFree(QStringLiteral("Right Alt")));
    settle();
    ASSERT_TRUE(item(QStringLiteral("holdTip"))->isVisible());
    picture(view, QStringLiteral("pill-protip-handsfree"), hold);
    pill.card().setHoldTip(ProTip::longHold(std::nullopt, QStringLiteral("Right Ctrl")));
    settle();
    EXPECT_EQ(pill.card().holdTipFrame(), frameOf(QStringLiteral("holdTip"))) << "its card takes clicks";
    picture(view, QStringLiteral("pill-protip-hold-unbound"), hold);
    pill.card().setHoldTip(std::nullopt);
    settle();
    EXPECT_FALSE(item(QStringLiteral("holdTip"))->isVisible());
    EXPECT_EQ(pill.card().holdTipFrame(), QRectF());

    // Over the resting bar.
    pill.setPhase(PillPhase::idle());
    // The bar's tips belong to the resting bar with no take, so the session is put away first.
    // Each new tip replaces the one before without clearing it.
    pill.setSessionShown(false);
    // The first pair is written out because it fixes the type of the list; the braces after it are
    // converted to that type.
    for (const auto& [tip, name] : {std::pair{ProTip::pasteFromBar(), "paste"},
                                    {ProTip::barItself(true), "bar"},
                                    {ProTip::transformOnBar(TipTransform::polish), "polish"},
                                    {ProTip::translateOnBar(), "translate"}}) {
        pill.bar().setBarTip(tip);
        settle();
        ASSERT_TRUE(item(QStringLiteral("barTip"))->isVisible()) << name;
        picture(view, QStringLiteral("bar-tip-") + QLatin1String(name),
                [this] { return frameOf(QStringLiteral("barTip")).toAlignedRect().adjusted(-20, -20, 20, 90); });
    }
}

// A card that goes fades out over 0.2 s as it stood, its words kept, taking no click and no longer
// holding the pointer, and is gone once faded: the coach's card, a translated take's and the
// pro-tip card (pictured halfway).
TEST_F(BarSheetsQmlTest, ACardGoingFadesOutWithItsWordsAndTakesNoClickMeanwhile)
{
    settings.style().setPreferredLanguages({QStringLiteral("en"), QStringLiteral("pt-BR")});
    pill.bar().barModel().stage = BarStage::rest;
    pill.bar().publishBar(0);
    pill.setSessionShown(true);
    CoachTip coached;
    coached.kind = CoachTipKind::grammar;
    coached.before = QStringLiteral("I goed home");
    coached.after = QStringLiteral("I went home");
    coached.headline = QStringLiteral("Past tense of go");
    // Both spies live through all the rows and are never cleared. That works because no press may
    // get through in any row, so "still empty" holds from the first to the last.
    QSignalSpy dismissed(&pill.card(), &CardState::dismissTipRequested);
    QSignalSpy acts(&pill.card(), &CardState::proTipActRequested);
    const struct {
        // One row for each kind of card. `answered` tells whether a press had its effect, which
        // differs by card: the coach's card would expand, the others would send a signal. The
        // lambdas refer to the spies above and must not outlive them.
        const char* card;
        PillPhase phase;
        // A text of the card, read by its accessible name, and a button of it.
        const char *words, *button;
        std::function<bool()> answered;
    } rows[] = {
        {"tipCard", PillPhase::tip(coached, {}, 0), "collapsedLine", "collapsedLine",
         [&] { return pill.card().isExpanded(); }},
        {"translatedCard",
         PillPhase::translated({QStringLiteral("Amanhã chego cedo"),
                                QStringLiteral("I arrive early tomorrow"),
                                std::nullopt,
                                {},
                                QUuid::createUuid()}),
         "said", "close", [&] { return !dismissed.isEmpty(); }},
        {"proTipHost", PillPhase::proTip(ProTip::transformsAfterSelection()), "protipTitle", "protipAct",
         [&] { return !acts.isEmpty(); }},
    };
    // From here on the fades move with the test's clock, which lets the test stop in the middle of
    // one.
    test::ClockAnimations animations(*clock);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.card);
        pill.setPhase(row.phase);
        // Longer than the fade, so the card is fully in before its frame and words are noted.
        animations.advance(300);
        settle();
        // The pointer is kept on purpose: unlike a closed sheet's rows, the card's item stays
        // after the fade and only becomes invisible, so it can be asked about to the end.
        QQuickItem* card = item(QString::fromLatin1(row.card));
        ASSERT_TRUE(card && card->isVisible());
        ASSERT_EQ(card->opacity(), 1);
        const QRectF frame = frameOf(QString::fromLatin1(row.card));
        ASSERT_EQ(pill.contentFrame(), frame);
        // Finds the text again at each call, so words swapped or emptied during the fade would be
        // noticed.
        const auto read = [&] {
            return accessible(find(card, QString::fromLatin1(row.words)))->text(QAccessible::Name);
        };
        const QString words = read();
        ASSERT_FALSE(words.isEmpty());

        pill.setPhase(PillPhase::idle());
        // 100 of the fade's 200 ms: the card is about halfway, which the opacity strictly between
        // 0 and 1 confirms.
        animations.advance(100);
        settle();
        ASSERT_TRUE(card->isVisible()) << "still on its way out: " << card->opacity();
        EXPECT_GT(card->opacity(), 0);
        EXPECT_LT(card->opacity(), 1);
        EXPECT_EQ(frameOf(QString::fromLatin1(row.card)), frame) << "where it stood";
        EXPECT_EQ(read(), words) << "its words kept";
        EXPECT_EQ(pill.contentFrame(), QRectF()) << "the pointer passes through to what lies under it";
        QQuickItem* button = find(card, QString::fromLatin1(row.button));
        // Without a visible button the presses below would miss and the test would pass for the
        // wrong reason.
        ASSERT_TRUE(button && button->isVisible());
        // A real click at the button's middle, in scene coordinates, and then a screen reader's
        // press. They arrive by different ways, so each has to be refused by itself.
        QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier,
                          button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
        accessible(button)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        settle();
        EXPECT_FALSE(row.answered()) << "neither a click nor a screen reader's press reaches it";
        // Wrapped for the comparison, since two plain `const char*` would be compared by address.
        // The crop copies `frame`, the place where the card stood before it began to go.
        if (QLatin1String(row.card) == QLatin1String("proTipHost"))
            picture(view, QStringLiteral("pill-protip-fading"),
                    [frame] { return frame.toAlignedRect().adjusted(-20, -20, 20, 20); });

        // Together with the 100 ms before it this makes 250, past the end of the 200 ms fade.
        animations.advance(150);
        settle();
        EXPECT_FALSE(card->isVisible()) << "gone once faded out";
    }
}

// MARK: the card of a translated take

TEST_F(BarSheetsQmlTest, ATranslatedTakesCardShowsOnThePillWithItsCountdownAndAnswersThePill)
{
    settings.style().setPreferredLanguages({QStringLiteral("en"), QStringLiteral("pt-BR")});
    pill.bar().barModel().stage = BarStage::rest;
    pill.bar().publishBar(0);
    pill.setSessionShown(true);
    // Kept so that the signal sent by the history button can be checked to carry the id of this
    // very take.
    const QUuid entry = QUuid::createUuid();
    pill.setPhase(PillPhase::translated({QStringLiteral("Amanhã <b>chego</b> cedo"),
                                         QStringLiteral("I arrive early tomorrow"),
                                         TryNext{QStringLiteral("chego"), QStringLiteral("I arrive"), {}},
                                         {QStringLiteral("tomorrow")},
                                         entry}));
    pill.card().setTipClock(TipClock{0.5, 5, true});
    settle();
    QQuickItem* card = item(QStringLiteral("translatedCard"));
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->isVisible());
    EXPECT_DOUBLE_EQ(card->width(), 472);
    EXPECT_EQ(pill.contentFrame(), frameOf(QStringLiteral("translatedCard"))) << "the card takes the pointer";
    // The bar opening under the card: a click there reaches the card, and so does a screen reader.
    pill.bar().barModel().stage = BarStage::open;
    pill.bar().publishBar(0);
    settle();
    // Makes sure the bar really counts as open under the card; otherwise the check on its buttons
    // would prove nothing.
    ASSERT_EQ(pill.surface().kind(), SurfaceState::Kind::open);
    QQuickItem* bar = item(QStringLiteral("barRow"));
    EXPECT_TRUE(bar == nullptr || !bar->isVisible()) << "the open bar's buttons are not offered under the card";
    // One element named by its title; the said text as it stands, markup and all.
    QAccessibleInterface* whole = accessible(card);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->text(QAccessible::Name), QStringLiteral("Translated from PT into English"));
    EXPECT_EQ(accessible(item(QStringLiteral("said")))->text(QAccessible::Name),
              QStringLiteral("Amanhã <b>chego</b> cedo"));
    // The countdown: a progress bar whose value is its whole seconds left.
    QQuickItem* ring = find(card, QStringLiteral("titleRing"));
    ASSERT_TRUE(ring && ring->isVisible());
    QAccessibleInterface* ringAccess = accessible(ring);
    ASSERT_TRUE(ringAccess && ringAccess->valueInterface());
    EXPECT_EQ(ringAccess->role(), QAccessible::ProgressBar);
    // The clock was set to 5 seconds at a share of 0.5, hence a value of 5 out of 10, and the
    // spoken name follows from the same number.
    EXPECT_EQ(ringAccess->valueInterface()->currentValue().toInt(), 5);
    EXPECT_EQ(ringAccess->valueInterface()->maximumValue().toInt(), 10);
    EXPECT_EQ(ringAccess->text(QAccessible::Name), QStringLiteral("5 seconds left"));
    pill.card().setTipClock(TipClock{0.2, 1.6, true});
    // 1.6 seconds are told as 2 and not cut down to 1. The value follows the clock at once, so no
    // settle is needed before reading it.
    EXPECT_EQ(ringAccess->valueInterface()->currentValue().toInt(), 2);
    picture(view, QStringLiteral("pill-translated"),
            [this] { return frameOf(QStringLiteral("translatedCard")).toAlignedRect().adjusted(-20, -20, 20, 20); });

    QSignalSpy engaged(&pill.card(), &CardState::cardEngaged);
    QSignalSpy dismissed(&pill.card(), &CardState::dismissTipRequested);
    // Within this test `history` is this spy and not the fixture's list of takes.
    QSignalSpy history(&pill.card(), &CardState::seeTranslationRequested);
    // Hovering reaches the card through the event loop, so the signal is waited for, up to two
    // seconds.
    QTest::mouseMove(&view, frameOf(QStringLiteral("translatedCard")).center().toPoint());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !engaged.isEmpty(); }, 2000)) << "hovering the card engages it";
    press(QStringLiteral("seeInHistory"), QAccessible::Button, card);
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history.first().first().toUuid(), entry);
    press(QStringLiteral("close"), QAccessible::Button, card);
    EXPECT_EQ(dismissed.size(), 1);

    // Without a countdown there is no ring.
    pill.card().setTipClock(std::nullopt);
    // The ring's visibility follows the clock directly, so it is read without a settle; the card's
    // own leaving, below, needs one.
    EXPECT_FALSE(ring->isVisible());
    pill.setPhase(PillPhase::idle());
    settle();
    EXPECT_FALSE(card->isVisible());
    EXPECT_EQ(pill.contentFrame(), QRectF());
}

// MARK: the spotlight of a drag

TEST_F(BarSheetsQmlTest, TheDragSpotlightDimsTheScreenButThePlacesAndLiftsTheMark)
{
    // A 1440 x 900 screen with the bar open at its centre; the mark dragged near the left place.
    const QRect screen(0, 0, 1440, 900);
    // The part of the screen where the bar may stand, 25 pixels shorter than the screen at the
    // bottom. The places are worked out from this area, while the spotlight covers the whole
    // screen.
    const QRect area(0, 0, 1440, 875);
    const QPoint panelAt = PillPanel::origin(pill.bar().barLayout(), area);
    BarSpotlight::Links links;
    // The spotlight opens a fake window, so nothing of its own is drawn; the picture comes from a
    // SpotlightView in the scene below, bound to the same object.
    links.makeWindow = [] { return std::make_unique<test::FakeOverlayWindow>(); };
    BarSpotlight spotlight(std::move(links));
    const BarDrag::Places places = BarDrag::places(QRectF(area), {800, 620});
    // buttonRect() answers in the panel's coordinates; adding the panel's origin turns it into the
    // screen coordinates that the places and the mark use.
    const QRectF seat = FloatBar::buttonRect(ButtonID::mark, pill.bar().barLayout(), std::nullopt).translated(panelAt);
    // Near the left place but not on it, 24 to the right and 30 above, as in the middle of a drag.
    const QPointF mark = places.value(BarAnchor::left) + QPointF(24, -30);
    spotlight.beginDrag(screen, places, seat, mark);
    spotlight.follow(mark, BarAnchor::left);
    // Half a second on the test's clock, so that the spotlight has come up before the scene is
    // drawn.
    clock->advance(500);
    ASSERT_TRUE(spotlight.isShown());

    // A desktop with an editor's window under the spotlight.
    QQuickView dim;
    dim.setColor(Qt::transparent);
    // Built on the view's own engine, since an object can only be shown in a view whose engine
    // created it. `spotlight` is declared earlier and so outlives the view that shows it.
    QQmlComponent scene(dim.engine());
    scene.setData(R"(
import QtQuick
import Voxquill
Item {
    id: scene
    required property BarSpotlight spotlight
    width: 1440
    height: 900
    Rectangle { anchors.fill: parent; color: "#5F7D95" }
    Rectangle { x: 180; y: 120; width: 1080; height: 700; color: "#FAFAF7" }
    Repeater {
        model: 14
        Rectangle {
            required property int index
            x: 220; y: 170 + index * 40; height: 10
            width: 600 + (index * 137) % 380
            color: "#9AA09C"
        }
    }
    SpotlightView { anchors.fill: parent; spotlight: scene.spotlight }
}
)",
                  QUrl(QStringLiteral("qrc:/spotlight-scene.qml")));
    for (const QQmlError& e : scene.errors())
        ADD_FAILURE() << qPrintable(e.toString());
    // `spotlight` is a required property of the scene, so it must be handed over at creation;
    // creating the object first and setting it afterwards would fail.
    QObject* root = scene.createWithInitialProperties({{QStringLiteral("spotlight"), QVariant::fromValue(&spotlight)}});
    ASSERT_TRUE(root);
    dim.setContent(QUrl(), &scene, root);
    dim.resize(screen.size());
    dim.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dim));

    for (auto [scheme, schemeName] :
         {std::pair{Appearance::Scheme::light, "light"}, {Appearance::Scheme::dark, "dark"}}) {
        appearance->setDesktop(scheme);
        // The scheme has just changed, and this window is not the fixture's view, so it is named
        // here and drawn again before it is grabbed.
        settle(dim);
        const QImage shot = dim.grabWindow();
        ASSERT_FALSE(shot.isNull());
        // Away from the places the screen is dimmed; at the targeted place it is clear.
        const QPoint onTheEditor(720, 300);
        const QPoint leftPlace = places.value(BarAnchor::left).toPoint();
        // The point lies between two of the editor's text lines, the fourth ending at y 300, so it
        // shows the plain background. Undimmed, #FAFAF7 has a grey of 249; below 120 means less
        // than half of that is left.
        EXPECT_LT(qGray(shot.pixel(onTheEditor)), 120) << schemeName;
        // Sampled 30 to the left of the place, away from the mark, which is to its right. The bare
        // desktop colour has a grey of 118, so the bound of 80 also suits a point beside the
        // editor.
        EXPECT_GT(qGray(shot.pixel(leftPlace + QPoint(-30, 0))), 80) << schemeName;
        const QString dir = QStringLiteral(VQ_SCREENSHOT_DIR);
        // Saving an image does not create folders, so the directory is made first; this does no
        // harm when it already exists.
        QDir().mkpath(dir);
        EXPECT_TRUE(shot.copy(QRect(0, 400, 1440, 500))
                        .save(dir + QStringLiteral("/bar-spotlight-%1.png").arg(QLatin1String(schemeName))));
    }
    // The loop ends on the dark scheme, so the light one is put back.
    appearance->setDesktop(Appearance::Scheme::light);
}
