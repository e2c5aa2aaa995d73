// The pill's tooltips: what the card of each pointer target says, the translate card and its
// one-line form by availability, the wordings of the translate mode, where a card stands by the
// bar's anchor, and which card takes clicks (its frame is the model's tooltip frame).
#include "pill/PillTooltip.h"
#include "PillFixture.h"
#include "core/Defaults.h"
#include "pill/bar/BarState.h"
#include "pill/sheets/MicMenuState.h"
#include "pill/sheets/TranslateTooltip.h"
#include "pill/sheets/TranslateWording.h"
#include "pill/surface/CapsuleState.h"
#include "style/StyleSettings.h"

#include <QLocale>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace vq;

namespace {

// Fixture that puts the real tooltip over the real pill model and the real translate mode, with no
// view. A test sets the spoken languages through `speak` and a take with its pointer target
// through `aim`, then reads either the static `PillTooltip::content` and `place` or the wired
// `tooltip` object. The mode takes its availability from the style settings, so changing the
// languages is enough to turn one translate card into the other.
class PillTooltipTest : public test::PillTest {
protected:
    PillTooltipTest()
    {
        // The expected titles name languages in English, so the locale is fixed instead of taken
        // from the machine. The default is process-wide and stays set after this fixture is gone.
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        tooltip.setPill(&pill);
        tooltip.setTranslate(&mode);
    }
    void speak(const QStringList& languages) { styleSettings.setPreferredLanguages(languages); }
    // A take recording with the pointer resting on `target`.
    void aim(std::optional<PillTarget> target, bool handsFree = false)
    {
        // `handsFree` chooses between a hands-free and a held take. The discard and insert targets
        // are tested hands-free, because a held take has no end caps to point at.
        pill.setSessionShown(true);
        pill.reset(handsFree);
        pill.setPointerTarget(target);
    }
    // Laid out anew from the model at each call, so it must be read after the anchor and the
    // target are set.
    SurfaceSpec spec() const { return SurfaceLayout::spec(pill.surface(), pill.bar().barLayout()); }

    // Each member refers to ones above it, and members are destroyed in reverse order: the tooltip
    // goes first, while the mode and the settings it reads still exist.
    Defaults defaults;
    PreferenceStore preferences{defaults};
    StyleSettings styleSettings{preferences};
    int openedLanguages = 0;
    // The callback stands in for opening the language settings; tests read the count to see
    // whether a toggle or a button led there.
    TranslateMode mode{styleSettings, [this] { ++openedLanguages; }};
    PillTooltip tooltip;
};

TEST_F(PillTooltipTest, EachTargetHasItsCardAndNoneWhileTheMenuIsOpen)
{
    speak({QStringLiteral("en"), QStringLiteral("fr")});
    // A `title` of nullopt means no card at all, while an empty string means a card without a
    // title.
    struct Row {
        std::optional<PillTarget> target;
        bool handsFree;
        std::optional<QString> title;
    };
    // The nudge row expects an untitled card, as no nudge has been set on the capsule yet; the
    // nudge's own words are checked after the loop.
    const std::vector<Row> rows{
        {std::nullopt, false, std::nullopt},
        {PillTarget::mic, false, QStringLiteral("Switch microphone")},
        {PillTarget::discard, true, QStringLiteral("Discard this recording")},
        {PillTarget::insert, true, QStringLiteral("Stop and insert the text")},
        {PillTarget::translate, false, QStringLiteral("Translate French to English")},
        {PillTarget::nudge, false, QString()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.target ? int(*row.target) : -1);
        aim(row.target, row.handsFree);
        const std::optional<RichDetailCard> card = PillTooltip::content(pill, &mode);
        ASSERT_EQ(card.has_value(), row.title.has_value());
        if (!card)
            continue;
        EXPECT_EQ(card->title.value_or(QString()), *row.title);
        EXPECT_EQ(card->style, RichDetailCard::Style::tooltip);
        // The translate card is left out here because it has a symbol, a detail and an accent of
        // its own, checked in the next test.
        if (row.target != PillTarget::translate) {
            EXPECT_FALSE(card->symbol || card->detail || card->control);
            EXPECT_TRUE(card->buttons.isEmpty());
            EXPECT_EQ(card->accent, RichDetailCard::Accent::primary);
        }
    }

    aim(PillTarget::nudge);
    pill.capsule().setNudge(SpeechNudge::stillThere());
    EXPECT_EQ(PillTooltip::content(pill, &mode)->title, pill.capsule().nudgeHelp());
    EXPECT_FALSE(pill.capsule().nudgeHelp().isEmpty());

    aim(PillTarget::mic);
    // Setting rows opens the menu and nullopt closes it; one row is enough to cover the card.
    pill.micMenu().setRows(QList<MicMenuRow>{{QString(), QStringLiteral("System default"), QStringLiteral("mic")}});
    EXPECT_FALSE(PillTooltip::content(pill, &mode)) << "the menu covers the tooltip";
    pill.micMenu().setRows(std::nullopt);
    EXPECT_TRUE(PillTooltip::content(pill, &mode)) << "back once the menu closes, the pointer still there";
}

TEST_F(PillTooltipTest, TheTranslateCardSaysTheModeOrWhyItIsUnavailable)
{
    // The arguments are availability, the switch and the source language. The region is dropped
    // from the name: "pt-BR" reads as Portuguese.
    const RichDetailCard on = TranslateTooltip::card(true, true, QStringLiteral("pt-BR"));
    EXPECT_EQ(on.symbol, QStringLiteral("translate"));
    EXPECT_EQ(on.title, QStringLiteral("Translate Portuguese to English"));
    EXPECT_EQ(on.detail, QStringLiteral("What you say is typed in English."));
    EXPECT_EQ(on.accent, RichDetailCard::Accent::translate);
    EXPECT_TRUE(on.buttons.isEmpty());

    // The switch is passed as on, yet the card says unavailable in the primary accent:
    // availability is decided before the switch.
    const RichDetailCard off = TranslateTooltip::card(false, true, std::nullopt);
    EXPECT_EQ(off.title, QStringLiteral("Translation unavailable"));
    EXPECT_EQ(off.accent, RichDetailCard::Accent::primary);
    ASSERT_EQ(off.buttons.size(), 1);
    EXPECT_EQ(off.buttons[0].title, QStringLiteral("Spoken languages"));
    EXPECT_EQ(off.buttons[0].action, DetailAction::open(DetailPlace::spokenLanguages));

    // The one-line form joins title and detail with a middle dot when translation is available,
    // and with a plain space when it is not.
    struct Row {
        bool available, on;
        std::optional<QString> source;
        const char* plain;
    };
    const std::vector<Row> rows{
        {true, false, std::nullopt, "Translate to English \u00B7 Turn on to type what you say in English."},
        {true, true, QStringLiteral("de"), "Translate German to English \u00B7 What you say is typed in English."},
        {false, false, std::nullopt,
         "Translation unavailable Add the languages you speak to translate them into English."},
    };
    // The expected texts are narrow literals with a middle dot in them, so they are decoded as
    // UTF-8 before comparing.
    for (const Row& r : rows)
        EXPECT_EQ(TranslateTooltip::plain(r.available, r.on, r.source), QString::fromUtf8(r.plain));
}

TEST_F(PillTooltipTest, TheWordingsNameTheSourceByNameOrShortCode)
{
    EXPECT_EQ(TranslateWording::label(std::nullopt), QStringLiteral("Translate to English"));
    EXPECT_EQ(TranslateWording::badge(std::nullopt), QStringLiteral("Translated"));
    EXPECT_EQ(TranslateWording::cardTitle(std::nullopt), QStringLiteral("Translated into English"));
    // The badge and the card title use the upper-case language code without its region, "pt-BR"
    // giving PT, where the label spells the name out.
    EXPECT_EQ(TranslateWording::badge(QStringLiteral("pt-BR")), QStringLiteral("PT \u2192 EN"));
    EXPECT_EQ(TranslateWording::cardTitle(QStringLiteral("pt-BR")), QStringLiteral("Translated from PT into English"));
    EXPECT_EQ(TranslateWording::label(QStringLiteral("qqz")), QStringLiteral("Translate qqz to English"))
        << "a tag the locale data cannot name stands for itself";
}

TEST_F(PillTooltipTest, TheTranslateModeFlipsOnlyWhenAvailableElseOpensTheLanguages)
{
    // The spy is attached before the first change of languages, so it counts changes of the
    // languages as well as of the switch.
    QSignalSpy changed(&mode, &TranslateMode::changed);
    // English alone leaves nothing to translate from, so the mode is unavailable and the toggle
    // below must leave the setting off.
    speak({QStringLiteral("en")});
    EXPECT_FALSE(mode.available());
    mode.toggle();
    EXPECT_FALSE(styleSettings.translateEnabled());
    EXPECT_EQ(openedLanguages, 1);

    // "en-GB" counts as English too, so the source is the second language, with its region kept in
    // the tag.
    speak({QStringLiteral("en-GB"), QStringLiteral("fr-CA")});
    EXPECT_TRUE(mode.available());
    EXPECT_EQ(mode.source(), QStringLiteral("fr-CA"));
    mode.toggle();
    EXPECT_TRUE(styleSettings.translateEnabled());
    EXPECT_EQ(mode.stateText(), QStringLiteral("On"));
    mode.toggle();
    EXPECT_FALSE(styleSettings.translateEnabled());
    // Still the one opening from the unavailable toggle: the two toggles since then went to the
    // setting.
    EXPECT_EQ(openedLanguages, 1);
    EXPECT_GE(changed.count(), 3) << "the controls follow every change of the settings";
}

TEST_F(PillTooltipTest, OnlyTheUnavailableTranslateCardTakesClicksAndItsButtonOpensTheLanguages)
{
    const QRectF drawn(300, 500, 200, 60);
    speak({QStringLiteral("en")});
    aim(PillTarget::translate);
    EXPECT_TRUE(tooltip.clickable());
    // Plays the view's part, telling the tooltip where its card was drawn. The model takes the
    // frame here because this card has a button to click.
    tooltip.reportFrame(drawn);
    EXPECT_EQ(pill.tooltipFrame(), drawn);
    ASSERT_EQ(tooltip.buttons(), QStringList{QStringLiteral("Spoken languages")});
    tooltip.press(0);
    EXPECT_EQ(openedLanguages, 1);
    // The card has one button, at index 0, so index 1 is past the end and must do nothing.
    tooltip.press(1);
    EXPECT_EQ(openedLanguages, 1) << "no such button";

    // The change of languages alone has to clear the frame; no new report comes from a view. A
    // late report for the card that takes no clicks is then dropped as well.
    speak({QStringLiteral("en"), QStringLiteral("it")});
    EXPECT_FALSE(tooltip.clickable());
    EXPECT_TRUE(pill.tooltipFrame().isEmpty()) << "the frame goes with the card's clicks";
    tooltip.reportFrame(drawn);
    EXPECT_TRUE(pill.tooltipFrame().isEmpty());
    EXPECT_EQ(tooltip.accent(), QStringLiteral("translate"));

    // Back to the clickable card with a frame in place, so that moving the pointer to the
    // microphone has something to clear.
    speak({QStringLiteral("en")});
    tooltip.reportFrame(drawn);
    pill.setPointerTarget(PillTarget::mic);
    EXPECT_TRUE(pill.tooltipFrame().isEmpty());
}

TEST_F(PillTooltipTest, ACardStandsOverItsControlAndInsideThePanelAtASideAnchor)
{
    const QSizeF wide(248, 60);
    struct Row {
        BarAnchor anchor;
        PillTarget target;
        bool handsFree;
    };
    const std::vector<Row> rows{
        {BarAnchor::center, PillTarget::mic, false},    {BarAnchor::center, PillTarget::translate, false},
        {BarAnchor::center, PillTarget::discard, true}, {BarAnchor::center, PillTarget::insert, true},
        {BarAnchor::left, PillTarget::mic, false},      {BarAnchor::left, PillTarget::insert, true},
        {BarAnchor::right, PillTarget::mic, false},     {BarAnchor::right, PillTarget::insert, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(toWire(row.anchor).toStdString() + " " + std::to_string(int(row.target)));
        pill.bar().setBarAnchor(row.anchor);
        aim(row.target, row.handsFree);
        const SurfaceSpec s = spec();
        // The centre of the surface is the fallback, which the nudge target keeps; the other
        // targets replace it with the centre of their own control.
        double x = s.frame.center().x();
        switch (row.target) {
        case PillTarget::mic: x = s.frames.value(SurfaceItem::mic).center().x(); break;
        case PillTarget::translate: x = s.frames.value(SurfaceItem::translate).center().x(); break;
        // The end caps are measured from the surface's edges, 17 points in on either side.
        case PillTarget::discard: x = s.frame.left() + 17; break;
        case PillTarget::insert: x = s.frame.right() - 17; break;
        case PillTarget::nudge: break;
        }
        const QRectF card = PillTooltip::place(pill, wide);
        // Y grows downwards, so a card above the surface has its bottom at a smaller y than the
        // surface's top.
        EXPECT_DOUBLE_EQ(card.bottom(), s.frame.top() - 6) << "6 points over the surface";
        EXPECT_EQ(card.size(), wide);
        // At the centre anchor the card is centred with no margin to keep, so the edge checks
        // below are for the side anchors.
        if (row.anchor == BarAnchor::center) {
            EXPECT_DOUBLE_EQ(card.center().x(), x) << "centred over the control";
            continue;
        }
        EXPECT_GE(card.left(), 20);
        EXPECT_LE(card.right(), 780);
        // For this 248-point card, centring fits when the control lies between 144 and 656, that
        // is 20 + 124 and 780 - 124. Outside that range just the margins are checked.
        if (x - wide.width() / 2 >= 20 && x + wide.width() / 2 <= 780) {
            EXPECT_DOUBLE_EQ(card.center().x(), x) << "centred where it fits";
        }
    }

    // A card near the panel's edge: kept the margin from it at a side anchor.
    pill.bar().setBarAnchor(BarAnchor::left);
    aim(PillTarget::mic);
    const double mic = spec().frames.value(SurfaceItem::mic).center().x();
    // Centred, this card would start at mic - (mic + 20) = -20, beyond the panel's edge, so it has
    // to be pushed right to 20.
    const QRectF huge = PillTooltip::place(pill, QSizeF(2 * mic + 40, 40));
    EXPECT_DOUBLE_EQ(huge.left(), 20);
}

TEST_F(PillTooltipTest, OverTheOpenBarsTranslateButtonItsCardKeepsTheBarOpenOnlyWhileItTakesClicks)
{
    // The open bar between takes, its translate button's label showing.
    const auto hoverTranslate = [this] {
        // The bar's model is written to directly, so `publishBar` must follow before the tooltip
        // can be expected to react.
        pill.bar().setBarResident(true);
        pill.bar().barModel().stage = BarStage::open;
        pill.bar().barModel().hover = BarModel::Hover{ButtonID::translate, clock->uptimeSeconds(), true};
        pill.bar().publishBar(clock->uptimeSeconds());
    };
    speak({QStringLiteral("en")});
    hoverTranslate();
    ASSERT_TRUE(tooltip.shown());
    EXPECT_TRUE(tooltip.clickable());
    // Centred over the translate seat (285 + 66 .. + 96 → 366), 6 points above the bar's top.
    const QRectF frame = tooltip.frameFor(200, 60);
    // The seat runs from 351 to 381, hence the middle at 366. The card spans 508 to 568 in height,
    // which puts the bar's top at 574.
    EXPECT_EQ(frame, QRectF(366 - 100, 610 - 42 - 60, 200, 60));
    tooltip.reportFrame(frame);
    // The same report goes to a different place than during a take: to the bar's label frame, with
    // the pill's tooltip frame left empty.
    EXPECT_EQ(pill.bar().barModel().labelFrame, frame);
    EXPECT_EQ(pill.tooltipFrame(), QRectF()) << "the recording tooltip's frame is not the bar's";

    // With another language spoken the card takes no clicks and keeps nothing open.
    speak({QStringLiteral("en"), QStringLiteral("fr")});
    EXPECT_FALSE(tooltip.clickable());
    EXPECT_EQ(pill.bar().barModel().labelFrame, QRectF());

    // Another button's label: no card, and its frame goes with it.
    speak({QStringLiteral("en")});
    // The frame was cleared by the change of languages, so it is reported again to have something
    // that the next hover must remove.
    tooltip.reportFrame(frame);
    ASSERT_EQ(pill.bar().barModel().labelFrame, frame);
    pill.bar().barModel().hover = BarModel::Hover{ButtonID::hide, clock->uptimeSeconds(), true};
    pill.bar().publishBar(clock->uptimeSeconds());
    EXPECT_FALSE(tooltip.shown());
    EXPECT_EQ(pill.bar().barModel().labelFrame, QRectF());
}

} // namespace
