// The coach's walkthrough steps' rules: which words of the sentence the coach card sets in bold,
// how its texts are cut for a flowing line, the sample tip, the level ladder's chips and
// columns, and the teacher portrait's fitting and colours.
#include "coach/findings/CoachTip.h"
#include "coach/findings/StyledRun.h"
#include "coach/pages/LevelCopy.h"
#include "core/Localized.h"
#include "onboarding/CoachCard.h"
#include "onboarding/LevelBands.h"
#include "onboarding/OnboardingPractice.h"
#include "onboarding/PortraitCanvas.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <set>

using namespace vq;

namespace {

// Checks the rules behind the coach's steps with plain values and no window. CoachCard turns a tip
// and a sentence into styled runs, cuts runs into pieces for a flowing line and carries tips
// through the maps that QML reads. LevelBands turns a band into chips and columns, and
// PortraitCanvas gives the scale, the paint and the order of the portrait's layers. Most tests
// walk a table of rows and name the row when one fails; tipOf fills in the fields that the card
// rows do not care about.
OnboardingTip tipOf(QString before, QString after, bool gap = false, std::optional<QString> target = std::nullopt)
{
    OnboardingTip tip;
    tip.kind = QStringLiteral("Grammar");
    tip.headline = QStringLiteral("Say it shorter");
    tip.before = std::move(before);
    tip.after = std::move(after);
    tip.isGap = gap;
    tip.target = std::move(target);
    return tip;
}

// Which words are looked for depends on the kind of tip: the said words for an ordinary one, and
// for a gap its target or, without one, the better words. The search ignores letter case and stops
// at the first match, and the bold run is copied from the sentence.
TEST(CoachCardTest, TheSentenceBoldsTheFirstMatchOfTheTipsWordsAsTheSentenceWritesThem)
{
    const struct {
        const char* name;
        OnboardingTip tip;
        const char* context;
        // A run is strong when its second value is true. There are no empty runs: a match over the
        // whole sentence gives one strong run, and no match, or an empty phrase, gives one plain
        // run.
        StyledText expected;
    } rows[] = {
        {"the said words, first of two",
         tipOf("very", "really"),
         "It was very very good",
         {{"It was "}, {"very", true}, {" very good"}}},
        {"letter case differs",
         tipOf("In Short", "briefly"),
         "so in short we won",
         {{"so "}, {"in short", true}, {" we won"}}},
        {"the whole sentence", tipOf("hello there", "hi"), "Hello there", {{"Hello there", true}}},
        {"not in the sentence", tipOf("gonna", "going to"), "We will go", {{"We will go"}}},
        {"an empty phrase", tipOf("", "x"), "We will go", {{"We will go"}}},
        {"a gap with a target",
         tipOf("went store", "went to the store", true, QStringLiteral("went store")),
         "I went store today",
         {{"I "}, {"went store", true}, {" today"}}},
        {"a gap without a target bolds the better words",
         tipOf("went store", "the store", true),
         "I went to the store",
         {{"I went to "}, {"the store", true}}},
        {"a gap's said words are not looked for", tipOf("went", "the store", true), "I went home", {{"I went home"}}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(CoachCard::contextLine(row.tip, QString::fromUtf8(row.context)), row.expected) << row.name;
}

TEST(CoachCardTest, PiecesKeepWordsRunsSpacesAndLineBreaks)
{
    // The second run ends without a space and the third begins with "!", so the cut between them
    // falls inside a word. The line break and the closing space test the other two ways a word can
    // end.
    const StyledText runs{{"so "}, {"in short", true}, {"! we\nwon "}};
    const QVariantList pieces = CoachCard::pieces(runs);
    QStringList seen;
    for (const QVariant& p : pieces) {
        const QVariantMap m = p.toMap();
        // Writes a piece in short form: "|" for a line break, asterisks around a strong word, and
        // "_" after a piece that is followed by a space. "so " becomes "so_", while "short" has no
        // "_" because "!" follows directly.
        QString s = m.value("lineBreak").toBool() ? QStringLiteral("|") : m.value("text").toString();
        if (m.value("strong").toBool())
            s = u'*' + s + u'*';
        if (m.value("gap").toBool())
            s += u'_';
        seen << s;
    }
    // A run that starts right after a word (no space) joins it without a gap.
    EXPECT_EQ(seen, (QStringList{"so_", "*in*_", "*short*", "!_", "we", "|", "won_"}));
    EXPECT_TRUE(CoachCard::pieces({}).isEmpty());
}

TEST(CoachCardTest, ProseShowsOnlyItsStrongRunsAndNoMarkup)
{
    // Holds two kinds of markup. The asterisks make a strong run and disappear, while the tags are
    // ordinary characters that must be shown as typed.
    const QVariantList pieces = CoachCard::prosePieces(QStringLiteral("Use **fewer** words <b>now</b>"));
    QStringList strong, all;
    for (const QVariant& p : pieces) {
        all << p.toMap().value("text").toString();
        if (p.toMap().value("strong").toBool())
            strong << p.toMap().value("text").toString();
    }
    EXPECT_EQ(strong, QStringList{"fewer"});
    // Joining with spaces gives back the sentence, which shows that no word was lost or doubled in
    // the cutting.
    EXPECT_EQ(all.join(u' '), QStringLiteral("Use fewer words <b>now</b>"));
    EXPECT_EQ(CoachCard::prosePlain(QStringLiteral("Use **fewer** words")), QStringLiteral("Use fewer words"));
}

TEST(CoachCardTest, TheSampleTipIsAGrammarTipReadFromTheTexts)
{
    const OnboardingTip sample = OnboardingTip::sample();
    EXPECT_EQ(sample.kind, kindLabel(CoachTipKind::grammar));
    EXPECT_EQ(sample.headline, localized("onboarding.sample.headline"));
    EXPECT_EQ(sample.before, localized("onboarding.sample.tipBefore"));
    EXPECT_EQ(sample.after, localized("onboarding.sample.tipAfter"));
    EXPECT_EQ(sample.explanation, localized("onboarding.sample.explanation"));
    EXPECT_FALSE(sample.isGap);
    EXPECT_FALSE(sample.target);
    // The map QML reads round-trips, target absent included.
    EXPECT_EQ(CoachCard::tipFromMap(CoachCard::sampleTip()), sample);
    // The sample has no target and is not a gap, so a second tip with both set covers the other
    // half. toMap and tipFromMap have to agree on their keys, and a field added to one needs the
    // other.
    const OnboardingTip gap = tipOf("a", "b", true, QStringLiteral("c"));
    EXPECT_EQ(CoachCard::tipFromMap(OnboardingPractice::toMap(gap)), gap);
}

// An empty first reading is treated as B1, the same as a guess. From there the chips mark one
// current band and the band after it, and C2 has none after it.
TEST(LevelBandsTest, ChipsAndColumnsFollowTheBand)
{
    const struct {
        const char* firstRead;
        const char* current;
        const char* next; // empty: no chip in the next band's colours, one column
    } rows[] = {
        {"", "B1", "B2"}, {"A1", "A1", "A2"}, {"B2", "B2", "C1"}, {"C1", "C1", "C2"}, {"C2", "C2", ""},
    };
    for (const auto& row : rows) {
        const QString firstRead = QString::fromLatin1(row.firstRead);
        // Chips are sorted by role into these lists; a chip with any other role is noted in bands
        // alone. Comparing whole lists catches a role given twice as well as one left out.
        QStringList currents, nexts, bands;
        for (const QVariant& chip : LevelBands::chips(firstRead)) {
            const QVariantMap m = chip.toMap();
            bands << m.value("band").toString();
            EXPECT_EQ(m.value("name").toString(), LevelCopy::name(m.value("band").toString()));
            if (m.value("role") == QStringLiteral("current"))
                currents << m.value("band").toString();
            else if (m.value("role") == QStringLiteral("next"))
                nexts << m.value("band").toString();
        }
        EXPECT_EQ(bands, (QStringList{"A1", "A2", "B1", "B2", "C1", "C2"}));
        EXPECT_EQ(currents, QStringList{row.current}) << row.firstRead;
        const QVariantList columns = LevelBands::columns(firstRead);
        // Tests the first character, so it is false for the empty string of the C2 row, which
        // expects one column and no next chip.
        if (*row.next) {
            EXPECT_EQ(nexts, QStringList{row.next}) << row.firstRead;
            ASSERT_EQ(columns.size(), 2) << row.firstRead;
            EXPECT_EQ(columns[1].toMap().value("caption").toString(),
                      localized("onboarding.level.adds %@", QString::fromLatin1(row.next)));
            EXPECT_EQ(columns[1].toMap().value("note").toString(), LevelCopy::summary(row.next));
        } else {
            EXPECT_TRUE(nexts.isEmpty()) << row.firstRead;
            EXPECT_EQ(columns.size(), 1) << row.firstRead;
        }
        // value(0) gives an empty entry for an empty list, so a missing column shows up as a
        // failed comparison below and not as a bad index.
        const QVariantMap now = columns.value(0).toMap();
        EXPECT_EQ(now.value("caption").toString(),
                  localized("onboarding.level.soundsLike %@", QString::fromLatin1(row.current)));
        // The example is put in curly quotation marks by the columns; LevelCopy holds it without
        // them.
        EXPECT_EQ(now.value("example").toString(), u'\u201C' + LevelCopy::example(row.current) + u'\u201D');
    }
}

// The scale is the larger of width / 400 and height / 236, so the drawing leaves no part of the
// area bare. What is too wide is cut equally on both sides: at 400 x 472 the scale is 2, the
// drawing is 800 wide, and dx is (400 - 800) / 2 = -200. There is no vertical offset, so extra
// height is lost at the bottom.
TEST(PortraitCanvasTest, TheCanvasCoversTheAreaKeepingItsTopAndCentre)
{
    const struct {
        double w, h;
        PortraitCanvas::Fit fit;
    } rows[] = {
        {400, 236, {1, 0}}, {200, 236, {1, -100}}, {800, 236, {2, 0}}, {420, 236, {1.05, 0}}, {400, 472, {2, -200}},
    };
    for (const auto& row : rows) {
        const PortraitCanvas::Fit fit = PortraitCanvas::fit(row.w, row.h);
        EXPECT_DOUBLE_EQ(fit.scale, row.fit.scale) << row.w << " x " << row.h;
        EXPECT_DOUBLE_EQ(fit.dx, row.fit.dx) << row.w << " x " << row.h;
    }
}

// The names of the layers that show `colour` anywhere in their paint.
std::set<QString> painting(const QList<PortraitCanvas::Layer>& layers, const QColor& colour)
{
    std::set<QString> names;
    for (const auto& l : layers) {
        // A layer may show a colour as its fill, its stroke or one stop of a gradient, so all
        // three are searched.
        bool uses = l.fill == colour || l.stroke == colour;
        for (const auto& s : l.stops)
            uses = uses || s.color == colour;
        if (uses)
            names.insert(l.name);
    }
    return names;
}

TEST(PortraitCanvasTest, EachOfThePersonsColoursPaintsExactlyItsLayers)
{
    const PortraitCanvas::Colours standard = PortraitCanvas::Colours::standard();
    // A colour that the standard drawing must not contain, or layers with fixed paint would be
    // counted too.
    const QColor odd(1, 2, 3);
    const struct {
        // A pointer to a member of Colours, so that each row can replace one colour and leave the
        // other three standard.
        QColor PortraitCanvas::Colours::*colour;
        std::set<QString> layers;
    } rows[] = {
        {&PortraitCanvas::Colours::skin, {"neck", "neckline", "face", "hand"}},
        {&PortraitCanvas::Colours::skinShade, {"left ear", "right ear", "face", "neck", "hand", "nose"}},
        {&PortraitCanvas::Colours::hair, {"hair behind", "hair fall", "fringe", "left eyebrow", "right eyebrow"}},
        {&PortraitCanvas::Colours::cardigan, {"torso", "sleeve"}},
    };
    const auto fixed = PortraitCanvas::layers(standard);
    for (const auto& row : rows) {
        PortraitCanvas::Colours colours = standard;
        colours.*(row.colour) = odd;
        const auto layers = PortraitCanvas::layers(colours);
        EXPECT_EQ(painting(layers, odd), row.layers);
        // Every layer keeps its place and shape; only those layers' paint changed.
        ASSERT_EQ(layers.size(), fixed.size());
        for (qsizetype i = 0; i < layers.size(); ++i) {
            EXPECT_EQ(layers[i].name, fixed[i].name);
            EXPECT_EQ(layers[i].path, fixed[i].path);
        }
    }
    // drawing takes the four colours one by one and must give one entry for each layer.
    EXPECT_EQ(PortraitCanvas::drawing(standard.skin, standard.skinShade, standard.hair, standard.cardigan).size(),
              fixed.size());
}

TEST(PortraitCanvasTest, TheRoomsRowsOfBooksStandOnTheirShelvesAndTheSleeveCoversTheHand)
{
    const auto layers = PortraitCanvas::layers();
    QStringList order;
    for (const auto& l : layers)
        order << l.name;
    // The names are anchored at the start and counted: seven books below and five above.
    EXPECT_EQ(order.filter(QRegularExpression(QStringLiteral("^lower book"))).size(), 7);
    EXPECT_EQ(order.filter(QRegularExpression(QStringLiteral("^upper book"))).size(), 5);
    // The tallest book of each row (46 below, 41 above) starts where the row does.
    auto pathOf = [&](const QString& name) { return layers.at(order.indexOf(name)).path; };
    EXPECT_TRUE(pathOf(QStringLiteral("lower book 3")).startsWith(QStringLiteral("M 44 52 ")))
        << pathOf(QStringLiteral("lower book 3")).toStdString();
    EXPECT_TRUE(pathOf(QStringLiteral("upper book 4")).startsWith(QStringLiteral("M 66 5 ")))
        << pathOf(QStringLiteral("upper book 4")).toStdString();
    // Starts at 54, two units lower than the tallest book at 52, since y grows downwards: the
    // books line up at the shelf and not along their tops.
    EXPECT_TRUE(pathOf(QStringLiteral("lower book 1")).startsWith(QStringLiteral("M 22 54 ")))
        << pathOf(QStringLiteral("lower book 1")).toStdString();
    // Layers are painted in list order and later ones cover earlier ones. The wall therefore comes
    // before the hair, and the sleeve after the hand and last of all.
    EXPECT_LT(order.indexOf(QStringLiteral("wall")), order.indexOf(QStringLiteral("hair behind")));
    EXPECT_LT(order.indexOf(QStringLiteral("hand")), order.indexOf(QStringLiteral("sleeve")));
    EXPECT_EQ(order.last(), QStringLiteral("sleeve"));
}

} // namespace
