// The notes under a practice take: how texts are cut into comparable units, which notes an
// ordinary take and a translated take get, and how sample phrases are kept whole.
#include "onboarding/TakeLines.h"

#include "onboarding/TakeScript.h"

#include "TakeLinePrint.h"
#include "support/TestStrings.h"

#include <gtest/gtest.h>

using namespace vq;
using vq::test::u8;

namespace {

// Makes a list of expected units from UTF-8 literals, keeping their order, so the tables below can
// be written in the scripts they test.
QStringList u8s(std::initializer_list<const char*> texts)
{
    QStringList out;
    for (const char* t : texts)
        out << u8(t);
    return out;
}

using K = TakeLine::Kind;

// For the kinds that need neither a count nor a text; the others have makers of their own, such as
// `TakeLine::fillers(2)`.
TakeLine line(K kind) { return TakeLine::of(kind); }

} // namespace

// `units` gives a whole word for spaced scripts and one character for unspaced ones, in the order
// of the text: "finish the 季度报告 first" makes 3 words and 4 characters, 7 units. A curly apostrophe
// inside a word becomes a straight one, while quotes around a word are dropped.
TEST(TakeLinesTest, TextsAreCutIntoLowercasedUnitsWithCharactersOfUnspacedScriptsAlone)
{
    const struct {
        const char* text;
        QStringList units;
        // Runs of plain ASCII letters and digits, so an accented letter cuts a word: "naïve" is
        // one unit but gives "na" and "ve" here. Composing comes first, which is why "e" with a
        // separate accent is lost as well and leaves "caf", not "cafe".
        QStringList latin;
    } rows[] = {
        {"Don\u2019t, um\u2026 \u2018really\u2019", u8s({"don't", "um", "really"}), u8s({"don't", "um", "really"})},
        {"我要迟到了", u8s({"我", "要", "迟", "到", "了"}), {}},
        {"finish the 季度报告 first", u8s({"finish", "the", "季", "度", "报", "告", "first"}),
         u8s({"finish", "the", "first"})},
        {"na\u00efve", u8s({"na\u00efve"}), u8s({"na", "ve"})},
        {"rock\u2019n\u2019roll", u8s({"rock'n'roll"}), u8s({"rock'n'roll"})},
        {"'quoted'", u8s({"quoted"}), u8s({"quoted"})},
        {"caf\u00e9 OK", u8s({"caf\u00e9", "ok"}), u8s({"caf", "ok"})},
        // A decomposed accent is the same unit as the composed letter.
        {"cafe\u0301", u8s({"caf\u00e9"}), u8s({"caf"})},
        {"'' -- !", {}, {}},
        // Hangul is written with spaces: its words stay whole.
        {"분기 보고서", u8s({"분기", "보고서"}), {}},
        {"3 slides, 2pm", u8s({"3", "slides", "2pm"}), u8s({"3", "slides", "2pm"})},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(TakeLines::units(u8(row.text)), row.units);
        EXPECT_EQ(TakeLines::latinWords(u8(row.text)), row.latin);
    }
}

TEST(TakeLinesTest, LowercasingIsTheFullMapping)
{
    // A final sigma keeps its final form, and the dotted capital I becomes two scalars.
    EXPECT_EQ(TakeLines::lowercased(u8("ΟΔΟΣ ΣΑΣ")), u8("\u03bf\u03b4\u03bf\u03c2 \u03c3\u03b1\u03c2"));
    EXPECT_EQ(TakeLines::lowercased(u8("İSTANBUL")), u8("i\u0307stanbul"));
    // Lowercasing adds no accents, so the plain capitals stay a different unit from the accented
    // word.
    EXPECT_EQ(TakeLines::units(u8("Ἀθῆναι ΑΘΗΝΑ")), u8s({"ἀθῆναι", "αθηνα"}));
}

TEST(TakeLinesTest, ScalarClasses)
{
    const struct {
        char32_t scalar;
        // True for scripts written without spaces, here Han, kana, Thai, Myanmar and Khmer. The
        // false rows sit close to them: Hangul syllables and jamo, the ideographic space and the
        // Han radicals at U+2E80.
        bool unspaced;
    } scalars[] = {
        {U'我', true},     {U'\u3400', true},  {U'\uF900', true},  {U'か', true},      {U'カ', true},
        {U'\u31F0', true}, {U'ไ', true},       {U'\u1000', true},  {U'\u17FF', true},  {U'한', false},
        {U'a', false},     {U'\u3000', false}, {U'\u1100', false}, {U'\u2E80', false},
    };
    for (const auto& row : scalars) {
        // Traced as a number, so a failing row can be told by its code point.
        SCOPED_TRACE(int(row.scalar));
        EXPECT_EQ(TakeLines::isUnspaced(row.scalar), row.unspaced);
    }
    // Empty text counts as Latin, since no character speaks against it.
    EXPECT_TRUE(TakeLines::isLatin({}));
    EXPECT_TRUE(TakeLines::isLatin(u8("ti\u1EBFng vi\u1EC7t")));
    // The upper edge of the range: U+024F still counts, with a combining mark beside it, and
    // U+0250 on the next line does not.
    EXPECT_TRUE(TakeLines::isLatin(u8("e\u0301\u024F")));
    EXPECT_FALSE(TakeLines::isLatin(u8("\u0250")));
    // A single letter of another script is enough to make the whole text not Latin.
    EXPECT_FALSE(TakeLines::isLatin(u8("okсреда")));
    // Six ASCII marks, their six Chinese counterparts, the enumeration comma, the danda and two
    // Arabic marks make 16. Hyphens, brackets, quotes and the ellipsis below are not counted.
    EXPECT_EQ(TakeLines::punctuationCount(u8(".,?!;:，。？！；：、।؟،")), 16);
    EXPECT_EQ(TakeLines::punctuationCount(u8("a-b (c) \"d\" \u2026")), 0);
}

TEST(TakeLinesTest, MultisetsCountRepeats)
{
    const auto pool = u8s({"the", "the", "report", "caf\u00e9"});
    // Each unit in the pool can be used once. The two "the" of the pool cover the first two that
    // are asked for, so the third is missing along with "x", in the order they were asked for.
    EXPECT_EQ(TakeLines::missing(u8s({"the", "report", "the", "the", "x"}), pool), u8s({"the", "x"}));
    // The two spellings of the accent match, so a decomposed word is not reported as missing.
    EXPECT_EQ(TakeLines::missing(u8s({"cafe\u0301"}), pool), QStringList());
    EXPECT_TRUE(TakeLines::contains(pool, u8s({"the", "the"})));
    EXPECT_FALSE(TakeLines::contains(pool, u8s({"the", "the", "the"})));
    // Nothing asked of an empty pool is contained in it.
    EXPECT_TRUE(TakeLines::contains({}, {}));
}

// The English fillers count without being listed; `extra` adds those of another language. Spaced
// fillers match a whole unit in any case, so "summer" holds none, while unspaced ones are searched
// for in the text.
TEST(TakeLinesTest, FillerCounts)
{
    const auto chinese = u8s({"嗯", "呃", "额"});
    const struct {
        const char* text;
        QStringList extra;
        // Each listed filler is counted on its own, and overlaps count again: "えーと、えっと" has えーと
        // once, えっと once and えー once inside えーと, 3 in all. An empty filler adds nothing, so "um
        // euh" gives just the 1 for "um".
        int count;
    } rows[] = {
        {"um so I think we should uh go", {}, 2},
        {"Umm, hmm. Mm", {}, 3},
        {"summer", {}, 0},
        // Fillers of an unspaced script count by occurrence, not by unit.
        {"嗯我觉得呃可以", chinese, 2},
        {"嗯嗯", u8s({"嗯嗯"}), 1},
        {"えーと、えっと", u8s({"えーと", "えっと", "えー"}), 3},
        {"Euh, je pense, heu", u8s({"euh", "heu"}), 2},
        {"EUH bien", u8s({"Euh"}), 1},
        // A filler listed twice counts twice.
        {"euh bien", u8s({"euh", "euh"}), 2},
        {"um euh", u8s({""}), 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(TakeLines::fillerCount(u8(row.text), row.extra), row.count);
    }
}

// Equal texts, apart from blanks at the end, get the one note that they were typed as said.
// Otherwise the notes come in a fixed order: fillers, punctuation, all words kept. When none of
// these applies, as with "hi" turned into "Hello", the take is only called tidied.
TEST(TakeLinesTest, DictationNotes)
{
    const struct {
        const char* said;
        const char* typed;
        QStringList extra;
        QList<TakeLine> lines;
    } rows[] = {
        {"Hello there.", "Hello there.\n", {}, {line(K::typedAsSaid)}},
        {"", " \n\t", {}, {line(K::typedAsSaid)}},
        {"cafe\u0301 at three", "caf\u00e9 at three", {}, {line(K::typedAsSaid)}},
        // Case counts for the first comparison.
        {"hello there.", "Hello there.", {}, {line(K::allWordsKept)}},
        {"um so I think we should uh go",
         "So I think we should go.",
         {},
         {TakeLine::fillers(2), line(K::punctuation), line(K::allWordsKept)}},
        {"hi, there", "Hi there", {}, {line(K::allWordsKept)}},
        {"hi, there", "Hello there", {}, {line(K::tidied)}},
        // More fillers typed than said is no note.
        {"so I go", "um so I go", {}, {line(K::allWordsKept)}},
        // Words of another script are not Latin words: nothing to keep.
        {"我要迟到了", "我要迟到了。", {}, {line(K::punctuation)}},
        // Extra fillers count as fillers, but all words kept asks only the English ones.
        {"euh je pense", "je pense", u8s({"euh"}), {TakeLine::fillers(1)}},
        {"嗯我觉得呃可以", "我觉得可以", u8s({"嗯", "呃", "额"}), {TakeLine::fillers(2)}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.said);
        // Whole lists are compared, so a note too many or in another order fails as well.
        EXPECT_EQ(TakeLines::dictation(u8(row.said), u8(row.typed), row.extra), row.lines);
    }
}

// What decides is how many of the said units are missing from the typed text. Of the five in "la
// reunión es el martes", 4 missing means the take was said in the other language, while 3 missing
// means it was mixed. A mixed take lists its gaps when it has them, and the general note
// otherwise.
TEST(TakeLinesTest, TranslatedNotes)
{
    const QString spanish = QStringLiteral("Spanish");
    const QString chinese = QStringLiteral("Chinese");
    // The order matters: the lines show the first three of these, cifras, del and presupuesto.
    const QList<GapWord> fiveGaps{
        {u8("cifras"), u8("figures")}, {u8("del"), u8("of the")},     {u8("presupuesto"), u8("budget")},
        {u8("al"), u8("to the")},      {u8("cliente"), u8("client")},
    };
    const struct {
        const char* name;
        const char* said;
        const char* typed;
        QString language;
        QList<GapWord> gaps;
        QStringList extra;
        // In the last row the typed text has lost "them", which belongs to no gap, so the note
        // about the kept English is missing. The row spoken in English takes its expected notes
        // from `dictation()` itself: gaps passed along with such a take change nothing.
        QList<TakeLine> lines;
    } rows[] = {
        {"four of five missing",
         "la reunión es el martes",
         "The reunión is on Tuesday",
         spanish,
         {},
         {},
         {TakeLine::saidInOther(spanish)}},
        {"all missing, with fillers",
         "eh la reunión, eh, es el martes",
         "The meeting is on Tuesday.",
         spanish,
         {},
         u8s({"eh", "em"}),
         {TakeLine::saidInOther(spanish), TakeLine::fillers(2)}},
        {"three of five missing",
         "la reunión es el martes",
         "La reunión is on Tuesday",
         spanish,
         {},
         {},
         {TakeLine::otherWordsInEnglish(spanish)}},
        {"three of five missing, with gaps",
         "la reunión es el martes",
         "La reunión is on Tuesday",
         spanish,
         {{u8("es el martes"), u8("is on Tuesday")}},
         {},
         {TakeLine::gap(u8("es el martes"), u8("is on Tuesday")), line(K::englishKept)}},
        {"spoken in English",
         "um so I think we should uh go",
         "So I think we should go.",
         spanish,
         fiveGaps,
         {},
         TakeLines::dictation(u8("um so I think we should uh go"), u8("So I think we should go."), {})},
        {"still in Chinese", "我要迟到了 ok", "我要晚到了", chinese, {}, {}, {line(K::tidied)}},
        {"English inside Chinese",
         "嗯 我的 budget review meeting notes are ready",
         "My budget review meeting notes are ready",
         chinese,
         {{u8("我的"), u8("my")}},
         u8s({"嗯"}),
         {TakeLine::gap(u8("我的"), u8("my")), line(K::englishKept)}},
        {"English inside Chinese, one word only",
         "好 budget",
         "Good budget",
         chinese,
         {},
         {},
         {TakeLine::otherWordsInEnglish(chinese)}},
        // Only three gap lines show; all five gaps decide whether the English around them was kept.
        {"five gaps",
         "please check the cifras del presupuesto before I send them al cliente",
         "Please check the budget figures before I send them to the client",
         spanish,
         fiveGaps,
         {},
         {TakeLine::gap(u8("cifras"), u8("figures")), TakeLine::gap(u8("del"), u8("of the")),
          TakeLine::gap(u8("presupuesto"), u8("budget")), line(K::englishKept)}},
        {"five gaps, English lost",
         "please check the cifras del presupuesto before I send them al cliente",
         "Please check the budget figures before I send to the client",
         spanish,
         fiveGaps,
         {},
         {TakeLine::gap(u8("cifras"), u8("figures")), TakeLine::gap(u8("del"), u8("of the")),
          TakeLine::gap(u8("presupuesto"), u8("budget"))}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(TakeLines::translated(u8(row.said), u8(row.typed), row.language, row.gaps, row.extra), row.lines);
    }
}

TEST(TakeLinesTest, LinesReadAsTheirTexts)
{
    // The arrow form is fixed, so it is compared whole. The texts below are only searched for the
    // value they carry, which leaves their wording free.
    EXPECT_EQ(TakeLine::gap(u8("季度报告"), u8("quarterly report")).text(), u8("季度报告 → quarterly report"));
    EXPECT_TRUE(TakeLine::fillers(3).text().contains(QLatin1String("3")));
    EXPECT_TRUE(TakeLine::saidInOther(u8("Español")).text().contains(u8("Español")));
    EXPECT_TRUE(TakeLine::tookOut(u8("no wait")).text().contains(u8("no wait")));
    // Every kind has a text of its own, not its key.
    for (const TakeLine& each :
         {line(K::typedAsSaid), line(K::punctuation), line(K::allWordsKept), line(K::tidied), line(K::englishKept),
          TakeLine::keptSecond(u8("x")), TakeLine::otherWordsInEnglish(u8("x")), TakeLine::fillers(1)}) {
        SCOPED_TRACE(int(each.kind));
        // A text that starts like a key would mean that the key was shown in place of its wording.
        EXPECT_FALSE(each.text().startsWith(QLatin1String("onboarding.")));
    }
    // The count is part of the hash, so notes of one kind with different counts differ.
    EXPECT_NE(qHash(TakeLine::fillers(1)), qHash(TakeLine::fillers(2)));
}

// A space inside a phrase becomes a no-break space, and characters of unspaced scripts get a word
// joiner between them, so a line cannot break within the phrase. The four characters of 季度报告 take
// three joiners; the text around the phrase stays as it was.
TEST(TakeScriptTest, SamplePhrasesAreKeptWhole)
{
    const struct {
        const char* text;
        QStringList phrases;
        const char* kept;
        // One piece for each phrase, in the form it has in the kept text. A phrase found twice
        // still gives one piece, and one that is not found gives its piece while the text stays
        // unchanged. An empty phrase gives an empty piece and puts nothing into the text.
        QStringList pieces;
    } rows[] = {
        {"finish the 季度报告 first", u8s({"季度报告"}), "finish the 季\u2060度\u2060报\u2060告 first",
         u8s({"季\u2060度\u2060报\u2060告"})},
        {"finish the informe trimestral and enviar las diapositivas first",
         u8s({"informe trimestral", "enviar las diapositivas"}),
         "finish the informe\u00a0trimestral and enviar\u00a0las\u00a0diapositivas first",
         u8s({"informe\u00a0trimestral", "enviar\u00a0las\u00a0diapositivas"})},
        // Characters, not code units: a Thai syllable with its marks stays one piece.
        {"send ที่นี่ now", u8s({"ที่นี่"}), "send ที่\u2060นี่ now", u8s({"ที่\u2060นี่"})},
        {"a b, a b", u8s({"a b"}), "a\u00a0b, a\u00a0b", u8s({"a\u00a0b"})},
        {"nothing to keep", {}, "nothing to keep", {}},
        {"no match here", u8s({"x y"}), "no match here", u8s({"x\u00a0y"})},
        {"empty", u8s({""}), "empty", u8s({""})},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        const auto kept = TakeScript::kept(u8(row.text), row.phrases);
        EXPECT_EQ(kept.text, u8(row.kept));
        EXPECT_EQ(kept.pieces, row.pieces);
    }
}
