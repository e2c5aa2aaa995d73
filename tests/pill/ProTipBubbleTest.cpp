// What a pro tip's bubble shows: the emphasis of key names, each tip's texts, buttons, width and
// arrow, the button of a tip with a card of its own, a bubble following the pill's four places, and
// one keeping its last tip's words as its host fades it out.
#include "pill/tips/ProTipBubble.h"

#include "pill/PillState.h"
#include "pill/bar/BarState.h"
#include "pill/surface/CardState.h"
#include "support/ModelRows.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace vq;

namespace {

using Runs = QList<std::pair<QString, bool>>;

// Joins only the emphasised runs with a bar between them, so an expected string tells both which
// words stand out and where one run ends: two separate matches read F5|F5, a merged one reads as a
// single part.
QString strongParts(const Runs& runs)
{
    QStringList parts;
    for (const auto& [text, strong] : runs)
        if (strong)
            parts.append(text);
    return parts.join(u'|');
}

} // namespace

// Matches come out in the order of the text, and a key listed twice does not emphasise the same
// place twice. The empty key needs its own row because an empty string is found at every position,
// so a plain search would never move on.
TEST(ProTipBubbleTest, KeyNamesAreEmphasisedWhereverTheyOccur)
{
    const struct {
        const char* text;
        QStringList keys;
        const char* strong;
    } rows[] = {
        {"Press Space while holding Right Ctrl", {"Space", "Right Ctrl"}, "Space|Right Ctrl"},
        {"Press F5 then F5 again", {"F5"}, "F5|F5"},
        {"Press K while holding K", {"K", "K"}, "K|K"},
        {"Nothing to see", {"Space"}, ""},
        {"An empty key changes nothing", {""}, ""},
        // A key inside another's run joins it.
        {"Hold Right Ctrl", {"Right Ctrl", "Ctrl"}, "Right Ctrl"},
    };
    for (const auto& row : rows) {
        const Runs runs = ProTipBubble::withKeys(QString::fromLatin1(row.text), row.keys);
        EXPECT_EQ(strongParts(runs), QLatin1String(row.strong)) << row.text;
        // Joining all runs must give back the input, which catches text lost or doubled where
        // matches repeat or overlap, something the emphasised parts alone would not show.
        QString whole;
        for (const auto& run : runs)
            whole += run.first;
        EXPECT_EQ(whole, QLatin1String(row.text));
    }
}

// Content is worked out from the tip alone, with no pill or bubble, so each tip can be checked
// directly. A tip may carry the usual pair of buttons, detail buttons that run an action, or
// neither.
TEST(ProTipBubbleTest, EachTipHasItsTextsButtonsWidthAndArrow)
{
    // The empty list is the tip's word pairs, which is why its words are empty below.
    const auto mixed = ProTipBubble::content(ProTip::mixedLanguage(QStringLiteral("es"), {}));
    EXPECT_EQ(mixed.symbol, QStringLiteral("translate"));
    EXPECT_TRUE(mixed.title.contains(QStringLiteral("Spanish"))) << mixed.title.toStdString();
    EXPECT_TRUE(mixed.words.isEmpty());
    ASSERT_TRUE(mixed.buttons);
    EXPECT_EQ(mixed.width, 348);
    EXPECT_EQ(mixed.arrowInset, 40) << "it points at the pill's translate button";
    // A language with no name shows its code.
    EXPECT_TRUE(
        ProTipBubble::content(ProTip::mixedLanguage(QStringLiteral("qqx"), {})).title.contains(QStringLiteral("qqx")));

    const auto click = ProTipBubble::content(ProTip::clickToOpen());
    EXPECT_EQ(click.width, 236);
    // Half of the width of 236, so the arrow sits in the middle.
    EXPECT_EQ(click.arrowInset, 118);
    EXPECT_TRUE(click.lines.isEmpty());
    EXPECT_FALSE(click.buttons);

    const auto selection = ProTipBubble::content(ProTip::transformsAfterSelection());
    EXPECT_EQ(selection.width, 332);
    // The pair is optional, so its presence is asserted before it is read. Its second title is the
    // one a bubble later gives as actTitle for this same tip.
    ASSERT_TRUE(selection.buttons);
    EXPECT_EQ(selection.buttons->second, QStringLiteral("Got it"));

    // The hold tip names both keys; without a hands-free key it asks for one instead.
    const auto bound = ProTipBubble::content(ProTip::longHold(QStringLiteral("Space"), QStringLiteral("Right Ctrl")));
    ASSERT_EQ(bound.lines.size(), 1);
    EXPECT_EQ(strongParts(bound.lines[0]), QStringLiteral("Space|Right Ctrl"));
    // Without a hands-free key the tip swaps its line and gains a detail button leading to the
    // shortcuts, while the usual pair stays absent.
    const auto unbound = ProTipBubble::content(ProTip::longHold(std::nullopt, QStringLiteral("Right Ctrl")));
    EXPECT_EQ(unbound.symbol, QStringLiteral("hand.raised"));
    ASSERT_EQ(unbound.lines.size(), 1);
    EXPECT_EQ(unbound.lines[0][0].first,
              QStringLiteral("Set a hands-free shortcut to keep recording without holding "
                             "the key."));
    // The extra parentheses keep the macro from splitting the braced list at its commas; the last
    // check of this test needs them for the same reason.
    EXPECT_EQ(
        unbound.detailButtons,
        (QList<RichDetailCard::Button>{{QStringLiteral("Set Shortcut"), DetailAction::open(DetailPlace::shortcuts)}}));
    EXPECT_FALSE(unbound.buttons);
    EXPECT_TRUE(bound.detailButtons.isEmpty());

    const auto polish = ProTipBubble::content(ProTip::transformOnBar(TipTransform::polish));
    EXPECT_EQ(polish.symbol, QStringLiteral("sparkles"));
    // Compared with the transform's own title, so that the tip and the transform cannot drift
    // apart in wording.
    EXPECT_EQ(polish.title, Transforms::title(Transform::polish));
    EXPECT_EQ(polish.lines.size(), 2);
    EXPECT_EQ(ProTipBubble::content(ProTip::barItself(false)).lines,
              (QList<Runs>{{{QStringLiteral("Click the bar to dictate or paste recent text again."), false}}}));
}

// The four places have different sources: the hold and line tips are set on the card state, the
// bar tip on the bar state, and the card's tip comes with the pill's phase.
TEST(ProTipBubbleTest, FollowsItsPlaceOnThePill)
{
    PillState pill;
    // Declared after the pill, so the bubbles are destroyed before the states they point to.
    ProTipBubble hold, bar, card, line;
    hold.setPlace(QStringLiteral("hold"));
    bar.setPlace(QStringLiteral("bar"));
    card.setPlace(QStringLiteral("card"));
    line.setPlace(QStringLiteral("line"));
    // Every bubble gets both states, so what keeps it quiet for another place's tip is its place
    // and not a missing source.
    for (ProTipBubble* b : {&hold, &bar, &card, &line}) {
        b->setCardState(&pill.card());
        b->setBar(&pill.bar());
    }
    pill.card().setLineTip(ProTip::clickToOpen());
    EXPECT_TRUE(line.shown());
    EXPECT_FALSE(hold.shown() || bar.shown() || card.shown());
    EXPECT_EQ(line.title(), QStringLiteral("Click to open the coach's card"));
    pill.card().setLineTip(std::nullopt);
    EXPECT_FALSE(line.shown());
    pill.card().setHoldTip(ProTip::barHandsFree(QStringLiteral("F6")));
    pill.bar().setBarTip(ProTip::pasteFromBar());
    // Tips of different places can show at the same time; one does not displace the other.
    EXPECT_TRUE(hold.shown() && bar.shown());
    EXPECT_FALSE(card.shown());
    // The bubble hands out its lines as rich text, with an emphasised run turned into bold tags.
    EXPECT_TRUE(hold.lines().first().contains(QStringLiteral("<b>F6</b>"))) << hold.lines().first().toStdString();
    pill.setPhase(PillPhase::proTip(
        ProTip::mixedLanguage(QStringLiteral("es"), {{QStringLiteral("<i>casa</i>"), QStringLiteral("house")}})));
    EXPECT_TRUE(card.shown());
    // The words come through exactly as said, markup characters included, so whatever displays
    // them must treat them as plain text.
    EXPECT_EQ(test::rowsOf(*card.words()).first().value(QStringLiteral("said")).toString(),
              QStringLiteral("<i>casa</i>"));
    // Each tip ends the way it came: the hold tip by clearing it, the card's by the pill leaving
    // the phase.
    pill.card().setHoldTip(std::nullopt);
    pill.setPhase(PillPhase::idle());
    EXPECT_FALSE(hold.shown() || card.shown());
}

// A bubble that keeps its words holds the last tip once it goes, for its host to fade out, but its
// buttons no longer answer; a new tip takes its place. One that does not keep them empties.
TEST(ProTipBubbleTest, ABubbleKeepingItsWordsHoldsTheLastTipWithItsButtonsSpent)
{
    PillState pill;
    // Both follow the same place on the same state and differ only in setKeepsWords, so every
    // difference below comes from that switch.
    ProTipBubble kept, plain;
    for (ProTipBubble* b : {&kept, &plain}) {
        b->setPlace(QStringLiteral("card"));
        b->setCardState(&pill.card());
    }
    kept.setKeepsWords(true);
    // The bubble's answers leave as signals of the card state, so the spies listen there and not
    // on the bubbles.
    QSignalSpy acts(&pill.card(), &CardState::proTipActRequested);
    QSignalSpy notNows(&pill.card(), &CardState::proTipNotNowRequested);
    pill.setPhase(PillPhase::proTip(ProTip::transformsAfterSelection()));
    const QString title = kept.title();
    ASSERT_FALSE(title.isEmpty());
    EXPECT_TRUE(kept.shown() && kept.holdsTip());

    pill.setPhase(PillPhase::idle());
    // From here shown and holdsTip part ways: shown says the tip is current, holdsTip that there
    // are still words to draw during a fade.
    EXPECT_FALSE(kept.shown());
    EXPECT_TRUE(kept.holdsTip());
    EXPECT_EQ(kept.title(), title);
    EXPECT_EQ(kept.actTitle(), QStringLiteral("Got it"));
    EXPECT_TRUE(kept.onCapsule()) << "its demonstration stays what it was";
    kept.act();
    kept.notNow();
    EXPECT_EQ(acts.size() + notNows.size(), 0) << "a tip gone takes no answer";
    EXPECT_FALSE(plain.shown() || plain.holdsTip());
    EXPECT_TRUE(plain.title().isEmpty());

    // A different tip from the first, so that a changed title proves the held words were replaced.
    pill.setPhase(PillPhase::proTip(ProTip::mixedLanguage(QStringLiteral("es"), {})));
    EXPECT_TRUE(kept.shown());
    EXPECT_NE(kept.title(), title) << "the next tip's words";
    kept.act();
    // Exactly one: the presses made while the tip was gone were dropped, not saved up for the next
    // tip.
    EXPECT_EQ(acts.size(), 1);
}

TEST(ProTipBubbleTest, TheButtonOfATipsOwnCardRunsItsAction)
{
    // Records each request to open the settings. It is declared before the actions whose link
    // refers to it, so it outlives them.
    QList<std::pair<SettingsSection, std::optional<SettingsFocus>>> opened;
    DetailActions::Links links;
    links.openSettings = [&opened](SettingsSection section, std::optional<SettingsFocus> focus) {
        opened.append({section, focus});
    };
    DetailActions actions(std::move(links));
    PillState pill;
    ProTipBubble hold;
    hold.setPlace(QStringLiteral("hold"));
    hold.setCardState(&pill.card());
    // With no key bound, this tip offers the button to set one.
    pill.card().setHoldTip(ProTip::barHandsFree(std::nullopt));
    EXPECT_EQ(hold.detailButtons(), QStringList{QStringLiteral("Set Shortcut")});

    hold.press(0);
    EXPECT_TRUE(opened.isEmpty()) << "without the actions nothing runs";
    hold.setActions(&actions);
    // The tip has a single button, at index 0, so 1 and -1 probe just past both ends.
    hold.press(1);
    hold.press(-1);
    EXPECT_TRUE(opened.isEmpty()) << "no such button";
    hold.press(0);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first().first, SettingsSection::shortcuts);

    pill.card().setHoldTip(ProTip::barHandsFree(QStringLiteral("F6")));
    EXPECT_TRUE(hold.detailButtons().isEmpty());
    // The index is checked against the present tip's buttons, so 0, valid a moment ago, now does
    // nothing.
    hold.press(0);
    EXPECT_EQ(opened.size(), 1) << "a bound key's tip has no button";
}
