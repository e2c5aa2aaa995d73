// The open bar's row of seats without its view, on the manual clock: how each seat looks for the
// published bar, what a click on each does, the captions and where the hover label stands.
#include "pill/bar/FloatBarSeats.h"
#include "PillFixture.h"
#include "core/Defaults.h"
#include "fakes/FakeKeyLayout.h"
#include "hotkeys/ShortcutSettings.h"
#include "pill/bar/BarState.h"
#include "pill/bar/FloatBar.h"
#include "pill/sheets/TranslateMode.h"
#include "style/FormattingLevel.h"
#include "style/StyleSettings.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace vq;

namespace {

TEST(FloatBarSeatsLooks, ActiveSwollenAndTranslateLooksByTable)
{
    // Builds an open bar that differs from the default only in its sheet and its swollen seat, so
    // a case isolates those two.
    const auto snapshot = [](std::optional<BarSheet> sheet, std::optional<ButtonID> swollen) {
        BarSnapshot bar;
        bar.stage = BarStage::open;
        bar.sheet = sheet;
        bar.swollen = swollen;
        return bar;
    };
    const struct {
        const char* what;
        ButtonID id;
        BarSnapshot bar;
        bool translateOn;
        bool available;
        bool dark;
        bool active;
        double fill;
        double scale;
        double iconOpacity;
        bool glows;
    } cases[] = {
        {"plain", ButtonID::dictate, snapshot({}, {}), false, true, false, false, 0, 1, 1, false},
        {"swollen light", ButtonID::dictate, snapshot({}, ButtonID::dictate), false, true, false, false, 0.7, 1.1, 1,
         false},
        {"swollen dark", ButtonID::hide, snapshot({}, ButtonID::hide), false, true, true, false, 0.16, 1.1, 1, false},
        {"the mark never swells", ButtonID::mark, snapshot({}, ButtonID::mark), false, true, false, false, 0, 1, 1,
         false},
        {"paste lit by the recent sheet", ButtonID::paste, snapshot(BarSheet::recent, {}), false, true, false, true,
         0.9, 1, 1, false},
        {"active wins over swollen, dark", ButtonID::settings, snapshot(BarSheet::settings, ButtonID::settings), false,
         true, true, true, 0.22, 1.1, 1, false},
        {"transforms lit by its sheet", ButtonID::transforms, snapshot(BarSheet::transforms, {}), false, true, false,
         true, 0.9, 1, 1, false},
        {"hide lit by its sheet", ButtonID::hide, snapshot(BarSheet::hide, {}), false, true, false, true, 0.9, 1, 1,
         false},
        {"another sheet leaves it dark", ButtonID::paste, snapshot(BarSheet::hide, {}), false, true, false, false, 0, 1,
         1, false},
        {"dictate never active", ButtonID::dictate, snapshot(BarSheet::recent, {}), false, true, false, false, 0, 1, 1,
         false},
        {"translate on glows", ButtonID::translate, snapshot({}, {}), true, true, false, false, 0, 1, 1, true},
        {"translate unavailable fades its icon", ButtonID::translate, snapshot({}, {}), false, false, false, false, 0,
         1, 0.38, false},
        {"only the translate seat glows", ButtonID::paste, snapshot({}, {}), true, false, false, false, 0, 1, 1, false},
    };
    for (const auto& c : cases) {
        const SeatLook look = FloatBarSeats::look(c.id, c.bar, c.translateOn, c.available, c.dark);
        EXPECT_EQ(look.active, c.active) << c.what;
        EXPECT_DOUBLE_EQ(look.fill, c.fill) << c.what;
        EXPECT_DOUBLE_EQ(look.capsuleScale, c.scale) << c.what;
        EXPECT_DOUBLE_EQ(look.iconOpacity, c.iconOpacity) << c.what;
        // The flag in the look is not a copy of the argument: it is raised for the translate seat
        // only, as the last case shows with translation on and the paste seat asked for.
        EXPECT_EQ(look.translateOn, c.glows) << c.what;
    }
}

// Pins the places that the drawing and the hover label rely on, with and without a status chip in
// front of the buttons.
TEST(FloatBarSeatsLooks, SeatsStandAtTheirRectsInsideTheRow)
{
    BarSnapshot bar;
    EXPECT_EQ(FloatBar::seats(bar.status).size(), 7);
    // 230 x 36 without a status: the mark from 6, the six buttons 30 wide after 2-point gaps.
    EXPECT_EQ(FloatBarSeats::look(ButtonID::mark, bar, false, true, false).rect, QRectF(6, 4, 26, 28));
    // The mark ends at 6 + 26 = 32, and the gap of 2 puts the first button at 34.
    EXPECT_EQ(FloatBarSeats::look(ButtonID::dictate, bar, false, true, false).rect, QRectF(34, 4, 30, 28));
    // Hide is the sixth button, five steps of 32 further on: 34 + 160 = 194. It ends at 224 and
    // leaves the same margin of 6 on the right as on the left.
    EXPECT_EQ(FloatBarSeats::look(ButtonID::hide, bar, false, true, false).rect, QRectF(194, 4, 30, 28));
    // A status chip takes the first seat and pushes the buttons right; the mark has no rect.
    bar.status = BarStatus{50, true};
    // The chip ends at 6 + 101 = 107, so with the gap the first button moves from 34 to 109.
    EXPECT_EQ(FloatBarSeats::look(ButtonID::status, bar, false, true, false).rect, QRectF(6, 4, 101, 28));
    EXPECT_EQ(FloatBarSeats::look(ButtonID::dictate, bar, false, true, false).rect, QRectF(109, 4, 30, 28));
    // Asking for a seat that is not in the row has to give an empty rect rather than fail, since
    // the status can replace the mark at any time.
    EXPECT_TRUE(FloatBarSeats::look(ButtonID::mark, bar, false, true, false).rect.isEmpty());

    const struct {
        ButtonID id;
        const char* symbol;
        double size;
    } icons[] = {{ButtonID::dictate, "mic", 13},
                 {ButtonID::translate, "translate", 13},
                 {ButtonID::transforms, "wand.and.stars", 13},
                 {ButtonID::paste, "doc.on.doc", 12},
                 {ButtonID::settings, "slider.horizontal.3", 13},
                 {ButtonID::hide, "eye.slash", 12}};
    for (const auto& i : icons)
        EXPECT_EQ(FloatBarSeats::icon(i.id), std::make_pair(QString::fromLatin1(i.symbol), i.size)) << i.symbol;
}

// Maps a seat to what a click on it means, without carrying it out. Availability matters only for
// translate, which leads to the spoken languages when it cannot be switched; hide is passed as
// unavailable to show that it toggles its sheet regardless.
TEST(FloatBarSeatsLooks, TapTable)
{
    const struct {
        ButtonID id;
        bool available;
        BarTap tap;
    } cases[] = {
        {ButtonID::mark, true, {BarTapKind::openHome, {}}},
        {ButtonID::status, true, {BarTapKind::none, {}}},
        {ButtonID::dictate, true, {BarTapKind::dictate, {}}},
        {ButtonID::translate, true, {BarTapKind::switchTranslate, {}}},
        {ButtonID::translate, false, {BarTapKind::spokenLanguages, {}}},
        {ButtonID::transforms, true, {BarTapKind::toggleSheet, BarSheet::transforms}},
        {ButtonID::paste, true, {BarTapKind::paste, {}}},
        {ButtonID::settings, true, {BarTapKind::toggleSheet, BarSheet::settings}},
        {ButtonID::hide, false, {BarTapKind::toggleSheet, BarSheet::hide}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatBarSeats::tapFor(c.id, c.available), c.tap) << int(c.id) << c.available;
}

// A live row over a pill model, settings and the translate mode.
class FloatBarSeatsTest : public test::PillTest {
protected:
    // The paste hook reads pasteSucceeds when it is called, so a test can change the outcome
    // halfway. Both members it uses are declared further down but are already built when the
    // constructor's body runs.
    FloatBarSeatsTest()
    {
        pill.bar().onBarPaste = [this](int count, int offset) {
            pastes.append({count, offset});
            return pasteSucceeds;
        };
        openBar();
    }
    // Puts the bar into a state and publishes it. The tests read the published snapshot, so a
    // change to the bar model alone would not be seen until publishBar runs.
    void openBar(std::optional<BarSheet> sheet = {})
    {
        pill.bar().barModel().stage = BarStage::open;
        pill.bar().barModel().sheet = sheet;
        pill.bar().publishBar(clock->uptimeSeconds());
    }
    // The open sheet as published, not as it stands in the bar model.
    std::optional<BarSheet> sheet() const { return pill.bar().snapshot().sheet; }

    // The label text has numbered places, so the name, the tone and the cleanup keep their order
    // in the pattern.
    test::TestTexts rowTexts{{
        {QStringLiteral("floatbar.dictate.withKey %@"), QStringLiteral("Dictate (%@)")},
        {QStringLiteral("floatbar.paste"), QStringLiteral("Paste again")},
        {QStringLiteral("floatbar.pasted"), QStringLiteral("Pasted")},
        {QStringLiteral("floatbar.hide"), QStringLiteral("Hide")},
        {QStringLiteral("floatbar.app.fallbackName"), QStringLiteral("this app")},
        {QStringLiteral("floatbar.app.label %@ %@ %@"), QStringLiteral("%1$@ / %2$@ / %3$@")},
    }};
    // The order of these members matters: preferences is built on defaults, the two settings on
    // preferences, and seats takes references to the settings, the layout and translate. Members
    // are built in the order of declaration, so moving one up would hand an unbuilt object to the
    // next.
    Defaults defaults;
    PreferenceStore preferences{defaults};
    ShortcutSettings shortcutSettings{preferences};
    StyleSettings styleSettings{preferences};
    test::FakeKeyLayout layout{test::FakeKeyLayout::us()};
    // Declared before translate, whose closure counts into it.
    int spokenLanguagesOpened = 0;
    TranslateMode translate{styleSettings, [this] { ++spokenLanguagesOpened; }};
    FloatBarSeats seats{pill, shortcutSettings, styleSettings, layout, translate};
    QList<std::pair<int, int>> pastes;
    bool pasteSucceeds = true;
};

// Both seats lead away from the bar, so a sheet left open would stay behind. The test checks the
// request and the closed sheet after the click.
TEST_F(FloatBarSeatsTest, MarkAndDictateCloseTheSheetBeforeActing)
{
    QSignalSpy home(&seats, &FloatBarSeats::homeRequested);
    QSignalSpy dictate(&pill.bar(), &BarState::barDictateRequested);

    // Opened afresh with a sheet, as the click before has closed it.
    openBar(BarSheet::transforms);
    seats.tap(int(ButtonID::mark));
    EXPECT_EQ(home.size(), 1);
    EXPECT_EQ(sheet(), std::nullopt);

    openBar(BarSheet::hide);
    seats.tap(int(ButtonID::dictate));
    EXPECT_EQ(dictate.size(), 1);
    EXPECT_EQ(sheet(), std::nullopt);

    // The status seat carries no button; an unknown seat does nothing.
    openBar(BarSheet::hide);
    seats.tap(int(ButtonID::status));
    // No seat has the number 42. The number comes in as a plain int, so it has to be checked
    // before it is used as a ButtonID. The sheet staying open and the total of two requests show
    // that neither click did anything.
    seats.tap(42);
    EXPECT_EQ(sheet(), BarSheet::hide);
    EXPECT_EQ(home.size() + dictate.size(), 2);
}

// One sheet is open at a time. A click on a seat whose sheet is closed opens it in place of
// another, and a click on the seat whose sheet is open closes it: settings, then transforms, then
// transforms again ends with none.
TEST_F(FloatBarSeatsTest, SheetButtonsOpenSwitchAndCloseTheirSheets)
{
    seats.tap(int(ButtonID::settings));
    EXPECT_EQ(sheet(), BarSheet::settings);
    seats.tap(int(ButtonID::transforms));
    EXPECT_EQ(sheet(), BarSheet::transforms);
    seats.tap(int(ButtonID::transforms));
    EXPECT_EQ(sheet(), std::nullopt);
    seats.tap(int(ButtonID::hide));
    EXPECT_EQ(sheet(), BarSheet::hide);
    // The seat whose sheet is open is lit.
    const QModelIndex hide = seats.index(int(FloatBar::seats(std::nullopt).indexOf(ButtonID::hide)));
    // The row is looked up by the seat's position, not taken from its ButtonID, because the order
    // of the row depends on the status.
    EXPECT_TRUE(seats.data(hide, FloatBarSeats::activeRole).toBool());
}

// The sheet closes whether or not something was pasted, while the flash depends on the answer of
// the paste hook.
TEST_F(FloatBarSeatsTest, PasteAgainPastesTheNewestAndFlashesOnlyWhenSomethingWasPasted)
{
    openBar(BarSheet::recent);
    seats.tap(int(ButtonID::paste));
    // One entry at offset 0, which is the newest.
    EXPECT_EQ(pastes, (QList<std::pair<int, int>>{{1, 0}}));
    EXPECT_EQ(sheet(), std::nullopt);
    EXPECT_EQ(pill.bar().snapshot().flash, BarFlash::pasted);
    // During the flash the label changes to the confirmation without a hover being set.
    EXPECT_EQ(seats.label(), QStringLiteral("Pasted"));

    // Past the flash, nothing to paste: no flash, an open sheet still closes.
    clock->advance(2000);
    // Changed only after the clock has moved on, so the flash of the first paste cannot be
    // mistaken for one from the second.
    pasteSucceeds = false;
    openBar(BarSheet::hide);
    seats.tap(int(ButtonID::paste));
    // The hook was asked again, so the missing flash comes from its answer and not from a click
    // that was ignored.
    EXPECT_EQ(pastes.size(), 2);
    EXPECT_EQ(pill.bar().snapshot().flash, std::nullopt);
    EXPECT_EQ(sheet(), std::nullopt);
}

TEST_F(FloatBarSeatsTest, TranslateFlipsWhenAvailableElseOpensTheSpokenLanguages)
{
    // Each switch reaches the pro tips as made on the bar; opening the languages switches nothing.
    QList<TipEvent> events;
    translate.setTipSink([&events](const TipEvent& event) { events.append(event); });
    // English only: the settings come up at the spoken languages and the sheet closes.
    styleSettings.setPreferredLanguages({QStringLiteral("en")});
    // A sheet is opened first so that the two outcomes can be told apart: going to the languages
    // closes it, switching translation leaves it open.
    openBar(BarSheet::settings);
    seats.tap(int(ButtonID::translate));
    EXPECT_EQ(spokenLanguagesOpened, 1);
    // An unavailable translation must not be switched on silently behind the settings.
    EXPECT_FALSE(styleSettings.translateEnabled());
    EXPECT_EQ(sheet(), std::nullopt);

    // With another language: translation flips and the open sheet stays.
    styleSettings.setPreferredLanguages({QStringLiteral("en"), QStringLiteral("de")});
    openBar(BarSheet::settings);
    seats.tap(int(ButtonID::translate));
    EXPECT_TRUE(styleSettings.translateEnabled());
    EXPECT_EQ(sheet(), BarSheet::settings);
    const QModelIndex seat = seats.index(int(FloatBar::seats(std::nullopt).indexOf(ButtonID::translate)));
    EXPECT_TRUE(seats.data(seat, FloatBarSeats::translateOnRole).toBool());
    // The second click switches back, which gives the second of the two tip events expected below.
    seats.tap(int(ButtonID::translate));
    EXPECT_FALSE(styleSettings.translateEnabled());
    EXPECT_EQ(spokenLanguagesOpened, 1);
    // Three clicks give two events, on and then off; the one that opened the languages is missing
    // on purpose.
    EXPECT_EQ(events,
              (QList<TipEvent>{TipEvent::translateSwitched(true, true), TipEvent::translateSwitched(false, true)}));
}

// Captions serve both as the text over a hovered seat and as its name, so an empty one would leave
// a seat unnamed.
TEST_F(FloatBarSeatsTest, CaptionsNameEverySeat)
{
    EXPECT_EQ(seats.caption(ButtonID::mark), QStringLiteral("Voxquill"));
    // Only the start is compared, as the key in the brackets depends on the shortcut settings and
    // the keyboard layout.
    EXPECT_TRUE(seats.caption(ButtonID::dictate).startsWith(QStringLiteral("Dictate (")));
    EXPECT_EQ(seats.caption(ButtonID::paste), QStringLiteral("Paste again"));
    EXPECT_EQ(seats.caption(ButtonID::hide), QStringLiteral("Hide"));
    // The settings caption: the front application (or the fallback), its tone and the cleanup.
    const QString tone = styleSettings.styles()[StyleCategory(StyleCategory::other)].tagTitle();
    const QString cleanup = styleSettings.formatting().title();
    // With no application set, the tone is that of the category for other applications and the
    // name is the fallback. The expected text is built from the settings, so it holds if their
    // defaults change.
    EXPECT_EQ(seats.caption(ButtonID::settings), QStringLiteral("this app / %1 / %2").arg(tone, cleanup));
    FloatBarApp app;
    app.name = QStringLiteral("Mousepad");
    pill.bar().setBarApp(app);
    // Only the name is checked, since the tone may differ between applications.
    EXPECT_TRUE(seats.caption(ButtonID::settings).startsWith(QStringLiteral("Mousepad / ")));
    // Every seat of the model carries its caption as its name.
    for (int row = 0; row < seats.rowCount(); ++row)
        EXPECT_FALSE(seats.data(seats.index(row), FloatBarSeats::captionRole).toString().isEmpty()) << row;
}

// The label is centred over its seat and then held 20 from the sides of a screen 800 wide. Over
// the mark a width of 100 would start at 39 - 50 = -11 and moves to 20; over hide a width of 120
// would end at 759 + 60 = 819 and moves back to end at 780, so it starts at 660.
TEST_F(FloatBarSeatsTest, HoverLabelStandsOverItsSeatAndKeepsTheMarginAtTheSides)
{
    const struct {
        BarAnchor anchor;
        ButtonID hovered;
        double width;
        double left;
    } cases[] = {
        // Centred over paste (285 + 130 .. +160 → centre 430).
        {BarAnchor::center, ButtonID::paste, 100, 380},
        // Over the left anchor's mark (centre 20 + 19 = 39): a wide label is kept 20 from the edge.
        {BarAnchor::left, ButtonID::mark, 100, 20},
        // Over the right anchor's hide (centre 550 + 209 = 759): kept 20 from the right edge.
        {BarAnchor::right, ButtonID::hide, 120, 800 - 20 - 120},
    };
    for (const auto& c : cases) {
        // Anchor and hover are both set before openBar, which publishes them together; the label
        // and its frame are read only after that.
        pill.bar().setBarAnchor(c.anchor);
        pill.bar().barModel().hover = BarModel::Hover{c.hovered, clock->uptimeSeconds(), true};
        openBar();
        // Stops here if the hover gave no caption, as the frame of an absent label would say
        // nothing about placement.
        ASSERT_FALSE(seats.label().isEmpty()) << int(c.hovered);
        const QRectF frame = seats.labelFrame(c.width, 28);
        EXPECT_DOUBLE_EQ(frame.x(), c.left) << int(c.anchor);
        // Its bottom 6 points above the bar's top (the bar's bottom at 610, 36 high).
        EXPECT_DOUBLE_EQ(frame.bottom(), 610 - 42) << int(c.anchor);
    }
    // No caption under a bar tip, nor for the translate seat (its tooltip card shows instead).
    pill.bar().barModel().hover = BarModel::Hover{ButtonID::translate, clock->uptimeSeconds(), true};
    openBar();
    EXPECT_TRUE(seats.label().isEmpty());
}

} // namespace
