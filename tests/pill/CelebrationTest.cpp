// The celebration line: its runs with the first mention of each word emphasised, cut in the
// middle when too long, its tick, and its motion on the manual clock.
#include "PillFixture.h"

#include "kit/TickPath.h"
#include "pill/bar/BarState.h"
#include "pill/celebration/CelebrationLine.h"
#include "pill/celebration/CelebrationMotion.h"
#include "pill/celebration/CelebrationText.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace vq;

namespace {

using Phase = PillState::Phase;

// The run builders take UTF-16 literals because the sentences hold curly quotes, an ellipsis and
// emoji. The text is read up to its terminating zero, so a literal with a zero inside would end
// there.
TextRun plain(const char16_t* text) { return {QString::fromUtf16(text), false}; }
TextRun bold(const char16_t* text) { return {QString::fromUtf16(text), true}; }

// Writes a run list as one line for the message of a failed check, with emphasised runs in square
// brackets: a plain "x " followed by a bold "ab" reads x [ab]. Two plain runs side by side look
// like one here, so a wrong split shows in the comparison but not in this text.
std::string describe(const QList<TextRun>& runs)
{
    QString out;
    for (const TextRun& run : runs)
        out += run.emphasised ? QStringLiteral("[%1]").arg(run.text) : run.text;
    return out.toStdString();
}

// Pins where the emphasis falls and how the marked stretches merge. In xabcdx the piece abc covers
// positions 1 to 3 and bcd covers 2 to 4, so together they give one bold run abcd with a plain x
// on either side.
TEST(CelebrationText, TheFirstOccurrenceOfEachPieceIsEmphasised)
{
    const struct {
        const char* what;
        const char16_t* sentence;
        QStringList pieces;
        QList<TextRun> runs;
    } cases[] = {
        {"one word",
         u"You said \u2018hola\u2019 yourself",
         {u"\u2018hola\u2019"_qs},
         {plain(u"You said "), bold(u"\u2018hola\u2019"), plain(u" yourself")}},
        {"only the first of two mentions",
         u"\u2018a\u2019 and \u2018a\u2019",
         {u"\u2018a\u2019"_qs},
         {bold(u"\u2018a\u2019"), plain(u" and \u2018a\u2019")}},
        {"a piece that does not occur is skipped", u"You said it", {u"\u2018x\u2019"_qs}, {plain(u"You said it")}},
        {"the search keeps case",
         u"Said \u2018hola\u2019",
         {u"\u2018Hola\u2019"_qs},
         {plain(u"Said \u2018hola\u2019")}},
        {"neighbouring pieces make one run",
         u"x \u2018a\u2019\u2018b\u2019 y",
         {u"\u2018a\u2019"_qs, u"\u2018b\u2019"_qs},
         {plain(u"x "), bold(u"\u2018a\u2019\u2018b\u2019"), plain(u" y")}},
        {"overlapping pieces join", u"xabcdx", {u"abc"_qs, u"bcd"_qs}, {plain(u"x"), bold(u"abcd"), plain(u"x")}},
        {"pieces in any order",
         u"\u2018b\u2019 then \u2018a\u2019",
         {u"\u2018a\u2019"_qs, u"\u2018b\u2019"_qs},
         {bold(u"\u2018b\u2019"), plain(u" then "), bold(u"\u2018a\u2019")}},
        {"an empty piece marks nothing", u"abc", {QString()}, {plain(u"abc")}},
        {"no sentence, no runs", u"", {u"a"_qs}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QList<TextRun> runs = CelebrationText::runs(QString::fromUtf16(c.sentence), c.pieces);
        // The lists must agree in text, weight and number of runs, so marking the right letters as
        // two bold runs where one is due still fails.
        EXPECT_EQ(runs, c.runs) << describe(runs);
    }
}

class CelebrationTextWidth : public test::PillTest { };

// The ellipsis counts towards the room. Six units leave five letters beside it, three in front and
// two behind, hence abc, ellipsis, ij; 5.5 units leave only four whole letters, two on each side.
// The ellipsis is a plain run of its own, even where the cut falls inside a bold word.
TEST_F(CelebrationTextWidth, ALineTooWideIsCutInTheMiddleKeepingTheWeightsOfWhatStays)
{
    // One unit is the width of one letter, 7 at 13 points scaled down to 12.5, about 6.73, so the
    // room in the table reads as a count of letters.
    const double unit = 7 * 12.5 / 13; // the fixed metrics at 12.5 points
    // An emoji takes two UTF-16 units, and a cut between them would leave an invalid half, so it
    // is dropped whole. The last case has less room than the ellipsis itself needs and still
    // expects it rather than an empty line.
    const struct {
        const char* what;
        QList<TextRun> runs;
        double room; // in units
        QList<TextRun> fitted;
    } cases[] = {
        {"fits: unchanged", {plain(u"abcdef")}, 6, {plain(u"abcdef")}},
        {"one more in front than behind", {plain(u"abcdefghij")}, 5.5, {plain(u"ab\u2026ij")}},
        {"odd count", {plain(u"abcdefghij")}, 6, {plain(u"abc\u2026ij")}},
        {"weights kept on both sides",
         {bold(u"abc"), plain(u"defg"), bold(u"hij")},
         6,
         {bold(u"abc"), plain(u"\u2026"), bold(u"ij")}},
        {"a cut inside a word",
         {plain(u"ab"), bold(u"cdefgh"), plain(u"ij")},
         7,
         {plain(u"ab"), bold(u"c"), plain(u"\u2026"), bold(u"h"), plain(u"ij")}},
        {"never half a character", {plain(u"a\U0001F600b\U0001F600c")}, 4, {plain(u"a\u2026c")}},
        {"no room: the ellipsis alone", {plain(u"abc")}, 0.5, {plain(u"\u2026")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The tiny extra keeps rounding from cutting a text that fills its room exactly, as six
        // letters in six units do.
        const QList<TextRun> fitted = CelebrationText::elided(c.runs, c.room * unit + 1e-9);
        EXPECT_EQ(fitted, c.fitted) << describe(fitted);
    }
}

// The fraction runs along the length of the whole mark, not leg by leg. The short leg is about
// 4.90 long and the long one about 9.33, so the corner is reached near 0.34 and not at one half.
// Fractions below 0 and above 1 behave like the nearest end.
TEST(TickPath, TheMarkDrawsInFromItsFirstPointToItsLast)
{
    const QSizeF size(11, 8.5);
    const QPointF a(0, 0.52 * 8.5), b(0.36 * 11, 0.86 * 8.5), c(11, 0.14 * 8.5);
    EXPECT_TRUE(TickPath::points(size, 0).isEmpty());
    EXPECT_TRUE(TickPath::points(size, -1).isEmpty());
    EXPECT_EQ(TickPath::points(size, 1), (QList<QPointF>{a, b, c}));
    EXPECT_EQ(TickPath::points(size, 2), (QList<QPointF>{a, b, c}));
    const double first = QLineF(a, b).length();
    const double total = first + QLineF(b, c).length();
    // This is the middle of the short leg, about 0.17 of the whole: the line has its start and its
    // moving end, and no corner yet.
    const QList<QPointF> half = TickPath::points(size, first / total / 2);
    ASSERT_EQ(half.size(), 2);
    EXPECT_NEAR(half[1].x(), (a.x() + b.x()) / 2, 1e-9);
    EXPECT_NEAR(half[1].y(), (a.y() + b.y()) / 2, 1e-9);
    // Just past the corner the list grows to three points, because the corner has to stay in it;
    // joining the start directly to the moving end would flatten the mark.
    EXPECT_EQ(TickPath::points(size, (first + 1e-9) / total).size(), 3);
}

class CelebrationMotionTest : public test::ClockTest {
protected:
    CelebrationMotion motion;
};

// Follows one celebration from its key to rest. A single timer drives the scale, the tick and the
// confetti, and it has to be gone at the end, or a line that no longer moves would keep waking the
// program.
TEST_F(CelebrationMotionTest, TheLinePopsTheTickDrawsInAndTheConfettiBurstsThenNothingRuns)
{
    EXPECT_EQ(motion.scale(), 1);
    EXPECT_FALSE(motion.isMoving()) << "nothing runs before a celebration";
    const qint64 start = clock->monotonicMs();
    // Time is read from the clock rather than added up, since the loop below goes on in whole
    // frames and can pass 600 ms by part of one.
    const auto since = [&] { return clock->monotonicMs() - start; };
    motion.setKey(QStringLiteral("1-[\"hola\"]"));
    // Setting the key puts the starting pose in place at once, before a timer has fired.
    EXPECT_DOUBLE_EQ(motion.scale(), 0.92);
    EXPECT_EQ(motion.trim(), 0);
    EXPECT_TRUE(motion.bursting());
    EXPECT_EQ(motion.confetti()->elapsed(), 0);
    EXPECT_EQ(clock->pendingTimers(), 1);

    clock->advance(144);
    EXPECT_EQ(motion.trim(), 0) << "the tick waits 0.15 s";
    double largest = 0;
    // Frame-sized steps are needed to catch the overshoot; one jump to 600 ms would read the scale
    // just once and could miss the peak.
    while (since() < 600) {
        clock->advance(CelebrationMotion::kFrameMs);
        largest = std::max(largest, motion.scale());
    }
    EXPECT_EQ(motion.trim(), 1) << "drawn by 0.6 s";
    EXPECT_GT(largest, 1.0) << "the pop overshoots";
    EXPECT_LT(largest, 1.02);
    EXPECT_TRUE(motion.bursting());
    EXPECT_NEAR(motion.confetti()->elapsed(), since() / 1000.0, 1e-9);

    // Lands at 1270 ms wherever the loop stopped. The 20 ms beyond the burst's end leave room for
    // the frame that notices the end and stops the timer.
    clock->advance(1270 - since());
    EXPECT_FALSE(motion.bursting()) << "the confetti is drawn for 1.25 s";
    EXPECT_FALSE(motion.isMoving());
    EXPECT_EQ(clock->pendingTimers(), 0) << "no timer at rest";
    EXPECT_EQ(motion.scale(), 1);
    EXPECT_EQ(motion.trim(), 1);
}

// The key is the identity of a celebration. An equal key at 496 ms leaves the burst running, so
// its time stays above 0.4 s, while a different key restarts the motion even when it holds the
// same word.
TEST_F(CelebrationMotionTest, ANewCelebrationStartsAgainAndTheSameOneDoesNot)
{
    motion.setKey(QStringLiteral("1-[\"a\"]"));
    clock->advance(496);
    motion.setKey(QStringLiteral("1-[\"a\"]"));
    EXPECT_GT(motion.confetti()->elapsed(), 0.4) << "the same celebration bursts once";
    motion.setKey(QStringLiteral("2-[\"a\"]"));
    EXPECT_EQ(motion.confetti()->elapsed(), 0) << "another take bursts again from the start";
    EXPECT_DOUBLE_EQ(motion.scale(), 0.92);
    EXPECT_EQ(clock->pendingTimers(), 1) << "one timer, not two";
    clock->advance(1270);
    EXPECT_EQ(clock->pendingTimers(), 0);

    motion.setKey(QStringLiteral("2-[\"b\"]"));
    // The burst of the key above has only just begun, so this shows an empty key stopping a
    // running one and taking its timer away.
    motion.setKey(QString());
    EXPECT_FALSE(motion.bursting()) << "no celebration: nothing moves";
    EXPECT_EQ(clock->pendingTimers(), 0);
}

// Covers stillness set before the key, where the end pose is there at once, and set 100 ms into a
// burst, which jumps to that same pose.
TEST_F(CelebrationMotionTest, StillShowsTheLineLandedWithoutConfettiOrTimer)
{
    motion.setStill(true);
    motion.setKey(QStringLiteral("1-[\"a\"]"));
    EXPECT_EQ(motion.scale(), 1);
    EXPECT_EQ(motion.trim(), 1);
    EXPECT_FALSE(motion.bursting());
    EXPECT_EQ(clock->pendingTimers(), 0);

    motion.setStill(false);
    // A fresh key is used because setting the earlier one again would count as the same
    // celebration and start nothing.
    motion.setKey(QStringLiteral("2-[\"a\"]"));
    clock->advance(100);
    motion.setStill(true);
    EXPECT_FALSE(motion.bursting()) << "turning motion off mid-burst lands the line";
    EXPECT_EQ(motion.scale(), 1);
    EXPECT_EQ(clock->pendingTimers(), 0);
}

class CelebrationLineTest : public test::PillTest {
protected:
    CelebrationLineTest() { line.setPill(&pill); }
    // Declared before the line, so the sentence pattern is in place while the line is built and
    // until it is destroyed.
    test::TestTexts said{{{QStringLiteral("pill.celebrate.saidYourself %@"), QStringLiteral("You said %@!")}}};
    CelebrationLine line;
};

// The test only changes the pill, and the line follows. The words are quoted, joined and put in
// place of %@; the quotes belong to the bold runs, while the joining word and the exclamation mark
// stay plain.
TEST_F(CelebrationLineTest, TheLineNamesTheWordsOfTheCelebrationAndAClickOpensTheNextCard)
{
    EXPECT_FALSE(line.shown());
    pill.setSessionShown(true);
    pill.setPhase(Phase::celebrating({QStringLiteral("hola"), QStringLiteral("meeting")}));
    ASSERT_TRUE(line.shown());
    EXPECT_EQ(line.sentence(), u"You said \u2018hola\u2019 and \u2018meeting\u2019!"_qs);
    EXPECT_EQ(line.runs()->runs(),
              (QList<TextRun>{plain(u"You said "), bold(u"\u2018hola\u2019"), plain(u" and "),
                              bold(u"\u2018meeting\u2019"), plain(u"!")}));
    EXPECT_TRUE(line.motion()->bursting());

    QSignalSpy opened(&pill.bar(), &BarState::openCelebrationRequested);
    line.open();
    EXPECT_EQ(opened.count(), 1);

    // Leaving the phase has to empty the runs as well as hide the line, and a late click must not
    // ask for the card of a celebration that is over.
    pill.setPhase(Phase::idle());
    EXPECT_FALSE(line.shown());
    EXPECT_EQ(line.runs()->rowCount(), 0);
    line.open();
    EXPECT_EQ(opened.count(), 1) << "nothing to open once the celebration is gone";
}

TEST_F(CelebrationLineTest, ALongLineIsCutToTheWidestSurface)
{
    // At the fixed metrics 120 letters alone are about 808 wide, so the cut is forced whatever the
    // words around them take.
    const QString word(120, QLatin1Char('w'));
    pill.setSessionShown(true);
    pill.setPhase(Phase::celebrating({word}));
    EXPECT_LE(CelebrationText::width(line.runs()->runs()), CelebrationLine::kTextRoom);
    EXPECT_TRUE(CelebrationText::text(line.runs()->runs()).contains(QChar(0x2026)));
    // Only the runs are cut for display; sentence() keeps the full text.
    EXPECT_EQ(line.sentence(), u"You said \u2018"_qs + word + u"\u2019!"_qs) << "read whole";
}

} // namespace
