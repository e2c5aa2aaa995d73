/*
 * Checks how heard forms and miswritten terms in a text are replaced by the dictionary's spelling.
 * The table tests pass a text and a list of entries to the static normalize and compare the whole
 * result, covering joiners, scripts, accents and skipped entries in turn. ScriptClasses tests the
 * character classes that word breaking rests on. The last test builds a normalizer once per random
 * dictionary and compares its apply with referenceNormalize, a slow version that tries one rule
 * after another, so a shortcut in the real code may not change any result.
 */
#include "dictionary/TermNormalizer.h"

#include <gtest/gtest.h>

#include <random>

using namespace vq;

namespace {

using Entry = TermNormalizer::Entry;

// By default the entry takes part in rewriting; setting listenOnly, or clearing active, takes both
// its heard forms and its term out of it.
Entry entry(const QString& term, const QStringList& heardAs = {}, bool listenOnly = false, bool active = true)
{
    return {term, heardAs, listenOnly, active};
}

// The name is printed when a row fails, since the rows of a table share one EXPECT_EQ.
struct Case {
    const char* name;
    QString text;
    QList<Entry> entries;
    QString expected;
};

TEST(TermNormalizer, RewritesWholeWordsAcrossJoiners)
{
    // The heard form is two words while the term is one, so these rows turn on what may stand
    // between vox and quill.
    const QList<Entry> voxQuill{entry(QStringLiteral("VoxQuill"), {QStringLiteral("vox quill")})};
    // Spaces, hyphen, en dash, underscore, full stop and solidus join words, also in a mixed run
    // such as "-_ ."; comma, apostrophe, tab, line break, em dash and no-break space keep them
    // apart. The row written together uses VQ as its term, because VoxQuill would itself match
    // voxquill when case is ignored. In the last row the match takes the first two words and the
    // scan goes on after them, so the third a stays.
    const Case cases[] = {
        {"apart", QStringLiteral("I use vox quill daily"), voxQuill, QStringLiteral("I use VoxQuill daily")},
        {"any case", QStringLiteral("VOX Quill!"), voxQuill, QStringLiteral("VoxQuill!")},
        {"many spaces", QStringLiteral("vox   quill"), voxQuill, QStringLiteral("VoxQuill")},
        {"hyphen", QStringLiteral("vox-quill"), voxQuill, QStringLiteral("VoxQuill")},
        {"en dash", QStringLiteral("vox\u2013quill"), voxQuill, QStringLiteral("VoxQuill")},
        {"underscore, full stop, solidus", QStringLiteral("vox_quill vox.quill vox/quill vox-_ .quill"), voxQuill,
         QStringLiteral("VoxQuill VoxQuill VoxQuill VoxQuill")},
        {"comma", QStringLiteral("vox, quill"), voxQuill, QStringLiteral("vox, quill")},
        {"apostrophe", QStringLiteral("vox'quill"), voxQuill, QStringLiteral("vox'quill")},
        {"line break", QStringLiteral("vox\nquill"), voxQuill, QStringLiteral("vox\nquill")},
        {"tab", QStringLiteral("vox\tquill"), voxQuill, QStringLiteral("vox\tquill")},
        {"em dash", QStringLiteral("vox\u2014quill"), voxQuill, QStringLiteral("vox\u2014quill")},
        {"no-break space", QStringLiteral("vox\u00A0quill"), voxQuill, QStringLiteral("vox\u00A0quill")},
        {"written together",
         QStringLiteral("voxquill"),
         {entry(QStringLiteral("VQ"), {QStringLiteral("vox quill")})},
         QStringLiteral("voxquill")},
        {"twice", QStringLiteral("vox quill and vox quill"), voxQuill, QStringLiteral("VoxQuill and VoxQuill")},
        {"the term's own words joined",
         QStringLiteral("new-york and new_york"),
         {entry(QStringLiteral("New York"))},
         QStringLiteral("New York and New York")},
        {"punctuation glued stays",
         QStringLiteral("(kube.)"),
         {entry(QStringLiteral("Kube"), {QStringLiteral("kube.")})},
         QStringLiteral("(Kube.)")},
        {"first match wins",
         QStringLiteral("a a a"),
         {entry(QStringLiteral("X"), {QStringLiteral("a a")})},
         QStringLiteral("X a")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TermNormalizer::normalize(c.text, c.entries), c.expected) << c.name;
}

// A match has to cover whole words, and where a word ends depends on the scripts that meet there.
TEST(TermNormalizer, WordsFollowScripts)
{
    // Digits count as latin, so cat9 and abc2024 are single words and nothing inside them matches,
    // while in 東京2024 the digits form a word of their own. Chinese and Japanese are written
    // without spaces, so 东京 is found in the middle of a run; Hangul is spaced, so 서울 is not found
    // inside 서울역. A combining mark belongs to the letter before it, which keeps the plain cafe
    // from matching the accented one.
    const Case cases[] = {
        {"inside a longer word",
         QStringLiteral("cats cat"),
         {entry(QStringLiteral("Cat"))},
         QStringLiteral("cats Cat")},
        {"digit glued to a latin word",
         QStringLiteral("cat9 cat"),
         {entry(QStringLiteral("Cat"))},
         QStringLiteral("cat9 Cat")},
        {"unspaced run",
         QStringLiteral("我们在东京见面"),
         {entry(QStringLiteral("東京"), {QStringLiteral("东京")})},
         QStringLiteral("我们在東京见面")},
        {"digits after cjk",
         QStringLiteral("東京2024"),
         {entry(QStringLiteral("Twenty"), {QStringLiteral("2024")})},
         QStringLiteral("東京Twenty")},
        {"digits after latin",
         QStringLiteral("abc2024"),
         {entry(QStringLiteral("Twenty"), {QStringLiteral("2024")})},
         QStringLiteral("abc2024")},
        {"latin glued to cyrillic",
         QStringLiteral("приветapple"),
         {entry(QStringLiteral("Apple"))},
         QStringLiteral("приветApple")},
        {"combining accents make one word",
         QStringLiteral("cafe\u0301 cafe"),
         {entry(QStringLiteral("Cafe"))},
         QStringLiteral("cafe\u0301 Cafe")},
        {"decomposed matches precomposed",
         QStringLiteral("cafe\u0301"),
         {entry(QStringLiteral("Caf\u00E9"))},
         QStringLiteral("Caf\u00E9")},
        {"accent differs", QStringLiteral("cafe"), {entry(QStringLiteral("Caf\u00E9"))}, QStringLiteral("cafe")},
        {"hangul is spaced",
         QStringLiteral("서울역"),
         {entry(QStringLiteral("X"), {QStringLiteral("서울")})},
         QStringLiteral("서울역")},
        {"devanagari signs stay in the word",
         QStringLiteral("नमस्ते"),
         {entry(QStringLiteral("Namaste"), {QStringLiteral("नमस्ते")})},
         QStringLiteral("Namaste")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TermNormalizer::normalize(c.text, c.entries), c.expected) << c.name;
}

TEST(TermNormalizer, ExactSpellingsAndSkippedEntries)
{
    // An exact spelling (canonically equivalent) is left as written, byte for byte.
    const QString decomposed = QStringLiteral("Cafe\u0301 today");
    // QString compares code units, so this fails if the accent comes back precomposed. The
    // lower-case spelling in WordsFollowScripts is rewritten because there the case differs too.
    EXPECT_EQ(TermNormalizer::normalize(decomposed, {entry(QStringLiteral("Caf\u00E9"))}), decomposed);
    // Differing only in case is enough for a rewrite, even with no heard forms given.
    EXPECT_EQ(TermNormalizer::normalize(QStringLiteral("iphone"), {entry(QStringLiteral("iPhone"))}),
              QStringLiteral("iPhone"));

    const QString text = QStringLiteral("vox quill");
    // The heard form fits the text exactly here and in the next check, so only the flags can keep
    // the text as it is.
    EXPECT_EQ(TermNormalizer::normalize(text, {entry(QStringLiteral("VoxQuill"), {QStringLiteral("vox quill")}, true)}),
              text);
    EXPECT_EQ(TermNormalizer::normalize(
                  text, {entry(QStringLiteral("VoxQuill"), {QStringLiteral("vox quill")}, false, false)}),
              text);
    // An empty form and one of punctuation alone contain no words; they must match nothing rather
    // than match everywhere. The term itself is one word and does not fit the two in the text.
    EXPECT_EQ(TermNormalizer::normalize(text, {entry(QStringLiteral("VoxQuill"), {QString(), QStringLiteral("!!")})}),
              text);
    EXPECT_EQ(TermNormalizer::normalize(QString(), {entry(QStringLiteral("X"))}), QString());

    // A later entry sees what an earlier one wrote.
    EXPECT_EQ(TermNormalizer::normalize(QStringLiteral("a b"),
                                        {entry(QStringLiteral("c d"), {QStringLiteral("a b")}),
                                         entry(QStringLiteral("E"), {QStringLiteral("c d")})}),
              QStringLiteral("E"));
}

TEST(TermNormalizer, ScriptClasses)
{
    using WordBoundary::Script;
    using WordBoundary::scriptClass;
    // Digits share the latin class, which is why abc2024 does not break before the 2.
    EXPECT_EQ(scriptClass(U'7').script, Script::latin);
    EXPECT_EQ(scriptClass(U'\u3042').script, Script::cjk); // hiragana
    EXPECT_EQ(scriptClass(U'\u0700').script, Script::other); // between arabic rows
    // This character takes two UTF-16 units, so classes are looked up by whole code point and not
    // by QChar.
    EXPECT_EQ(scriptClass(U'\U00020001').script, Script::cjk);
    EXPECT_EQ(scriptClass(U'\U00040000').script, Script::other);
    // Both expected blocks equal the code point divided by 128, rounded down: 2309 / 128 gives 18
    // and 3461 / 128 gives 27.
    EXPECT_EQ(scriptClass(U'\u0905').block, 18);
    EXPECT_EQ(scriptClass(U'\u0D85').block, 27);
    // Hangul must stay out of the unspaced scripts, or a short form would match inside a longer
    // Korean word.
    EXPECT_FALSE(WordBoundary::isUnspaced(Script::hangul));
}

} // namespace

namespace {

// The plain form of the rules: every entry's heard forms, then its term, each tried over the
// whole text the earlier ones left, broken into words afresh. The words a rewrite keeps up to
// date must be those of a fresh breaking.
QString referenceNormalize(const QString& text, const QList<Entry>& entries)
{
    // Word ranges index into code points, so the text is converted once here and turned back into
    // a QString at the end.
    const QList<uint> ucs4 = text.toUcs4();
    std::u32string scalars(ucs4.begin(), ucs4.end());
    const auto apply = [&](const QString& form, const QString& term) {
        QList<TermNormalizer::Word> words = TermNormalizer::wordRanges(scalars);
        // Rewrite changes the text and the word list together and returns true when it replaced
        // something; the list is then compared with a fresh breaking, as a stale range would make
        // later rules cut in the wrong place.
        if (TermNormalizer::rewrite(scalars, words, TermNormalizer::foldedWords(form), term)) {
            EXPECT_EQ(words, TermNormalizer::wordRanges(scalars))
                << QString::fromUcs4(scalars.data(), qsizetype(scalars.size())).toStdString();
        }
    };
    for (const Entry& e : entries) {
        // The same entries must be skipped here as in the real normalizer, or the two results
        // differ for a reason that has nothing to do with matching.
        if (!e.active || e.listenOnly)
            continue;
        // The order counts: a heard form may produce text that the next form, or a later entry,
        // matches again.
        for (const QString& form : e.heardAs)
            if (!form.isEmpty())
                apply(form, e.term);
        // The term is tried as a form of itself, which mends its case and joiners, as in new-york
        // becoming New York.
        apply(e.term, e.term);
    }
    return QString::fromUcs4(scalars.data(), qsizetype(scalars.size()));
}

} // namespace

// A small vocabulary, so terms overlap, chain (one term's spelling is another's heard form) and
// meet across joiners, case and accents.
TEST(TermNormalizer, GivesWhatTryingEveryRuleInTurnGives)
{
    // U+212A is the Kelvin sign, which folds to the plain k at the end of the list, so two
    // different characters have to compare equal.
    const QStringList vocabulary{QStringLiteral("ka"),         QStringLiteral("Lo"),    QStringLiteral("mi"),
                                 QStringLiteral("ren"),        QStringLiteral("TO"),    QStringLiteral("café"),
                                 QStringLiteral("cafe\u0301"), QStringLiteral("na"),    QStringLiteral("東京"),
                                 QStringLiteral("x2"),         QStringLiteral("δέλτα"), QStringLiteral("Δ"),
                                 QStringLiteral("\u212A"),     QStringLiteral("k")};
    // The empty gap stands last so that phrase can leave it out with mid(0, 5); only the text
    // glues words together.
    const QStringList gaps{QStringLiteral(" "),  QStringLiteral("-"), QStringLiteral(", "),
                           QStringLiteral(". "), QStringLiteral("_"), QStringLiteral("")};
    // The seed is fixed, so a failing round comes back when the same build runs again.
    std::mt19937 random(20261217);
    const auto pick = [&](const QStringList& from) { return from[qsizetype(random() % from.size())]; };
    // Gives between one and most words: phrase(3) adds 0, 1 or 2 words to the first.
    const auto phrase = [&](int most) {
        QString out = pick(vocabulary);
        for (int n = int(random() % most); n > 0; --n)
            out += pick(gaps.mid(0, 5)) + pick(vocabulary);
        return out;
    };
    for (int round = 0; round < 400; ++round) {
        QList<Entry> entries;
        // Each round has 1 to 12 entries with up to two heard forms each, and about one form in
        // eight is empty, to exercise the skipping of empty forms.
        for (int n = 1 + int(random() % 12); n > 0; --n) {
            QStringList heard;
            for (int h = int(random() % 3); h > 0; --h)
                heard.append(random() % 8 == 0 ? QString() : phrase(3));
            // One value in ten makes the entry listen-only and another makes it inactive; the
            // other eight leave it in use.
            const int kind = int(random() % 10);
            entries.append(entry(random() % 2 ? phrase(2) : pick(vocabulary).toUpper(), heard, kind == 0, kind != 1));
        }
        // Up to 29 words are drawn, and none at all gives the empty text.
        QString text;
        for (int n = int(random() % 30); n > 0; --n)
            text += pick(vocabulary) + pick(gaps);
        const TermNormalizer normalizer(entries);
        // Stops at the first round that differs, and prints its text with the round number.
        ASSERT_EQ(normalizer.apply(text), referenceNormalize(text, entries))
            << "round " << round << ": " << text.toStdString();
    }
}
