/*
 * Works out the notes under a take by comparing what was said with what was typed. Both texts are
 * composed, lowercased and cut into units, and `missing` compares these as counted sets, so order
 * does not matter but repeats do. `dictation` names what the clean-up changed. `translated` looks
 * at how much of the speech is gone from the typed text, and falls back on `dictation` when little
 * suggests a translation.
 */
#include "onboarding/TakeLines.h"

#include <QChar>
#include <QHash>

#include <unicode/ustring.h>

#include <algorithm>
#include <utility>

namespace vq::TakeLines {

namespace {

QString composed(const QString& text) { return text.normalized(QString::NormalizationForm_C); }

// Combining marks belong to the word, or a vowel sign would cut it in two.
bool isWordScalar(char32_t c) { return QChar::isLetterOrNumber(c) || QChar::isMark(c); }

bool isApostrophe(char32_t c) { return c == U'\'' || c == U'\u2019'; }

bool holdsUnspaced(const QString& text)
{
    const auto scalars = text.toUcs4();
    return std::any_of(scalars.cbegin(), scalars.cend(), [](char32_t c) { return isUnspaced(c); });
}

// Cuts lowercased text into words: `extends` says which scalars grow a word, `alone` which
// stand as units of their own; apostrophes join words and are trimmed off their ends.
template <class Extends, class Alone>
QStringList cut(const QString& text, Extends extends, Alone alone)
{
    QStringList out;
    QString word;
    const auto flush = [&] {
        if (!word.isEmpty())
            out << std::exchange(word, QString());
    };
    for (const char32_t c : lowercased(text).toUcs4()) {
        // Tested before `extends`, because an ideograph is a letter too and would otherwise be
        // joined to its neighbours.
        if (alone(c)) {
            flush();
            out << QString::fromUcs4(&c, 1);
        } else if (extends(c)) {
            word += QString::fromUcs4(&c, 1);
        } else if (isApostrophe(c)) {
            // The curly apostrophe becomes the straight one, so both spellings of "don't" give the
            // same unit.
            word += QLatin1Char('\'');
        } else {
            flush();
        }
    }
    flush();
    // Apostrophes used as quotes go only now, when a word's ends are known: "'hello'" gives
    // "hello", "don't" stays whole, and a run of nothing but apostrophes gives no unit.
    QStringList units;
    for (const QString& unit : std::as_const(out)) {
        qsizetype from = 0, to = unit.size();
        while (from < to && unit[from] == QLatin1Char('\''))
            ++from;
        while (to > from && unit[to - 1] == QLatin1Char('\''))
            --to;
        if (to > from)
            units << unit.mid(from, to - from);
    }
    return units;
}

QHash<QString, int> counted(const QStringList& pool)
{
    QHash<QString, int> counts;
    for (const QString& unit : pool)
        ++counts[composed(unit)];
    return counts;
}

// The match is exact, so the units must already be lowercased, as `units` and `latinWords` return
// them.
QStringList withoutFillers(const QStringList& units, const QSet<QString>& extra = {})
{
    QStringList kept;
    for (const QString& unit : units) {
        if (!fillerWords().contains(unit) && !extra.contains(unit))
            kept << unit;
    }
    return kept;
}

} // namespace

const QSet<QString>& fillerWords()
{
    static const QSet<QString> words{
        QStringLiteral("um"), QStringLiteral("umm"), QStringLiteral("uh"), QStringLiteral("uhh"), QStringLiteral("uhm"),
        QStringLiteral("er"), QStringLiteral("erm"), QStringLiteral("ah"), QStringLiteral("hmm"), QStringLiteral("mm"),
    };
    return words;
}

// Blocks of scripts written without spaces between words: Chinese ideographs, kana, Thai, Lao,
// Burmese and Khmer. Hangul is not among them, so Korean is cut at its spaces.
bool isUnspaced(char32_t c)
{
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF) ||
        (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0x0E00 && c <= 0x0EFF) ||
        (c >= 0x1000 && c <= 0x109F) || (c >= 0x1780 && c <= 0x17FF);
}

// Accented letters, digits and marks pass, Cyrillic does not; empty text passes because nothing in
// it fails.
bool isLatin(const QString& text)
{
    const auto scalars = text.toUcs4();
    return std::all_of(scalars.cbegin(), scalars.cend(),
                       [](char32_t c) { return c < 0x250 || (c >= 0x1E00 && c <= 0x1EFF) || QChar::isMark(c); });
}

int punctuationCount(const QString& text)
{
    static const std::u32string marks = U".,?!;:\uFF0C\u3002\uFF1F\uFF01\uFF1B\uFF1A\u3001\u0964\u061F\u060C";
    const auto scalars = text.toUcs4();
    return int(std::count_if(scalars.cbegin(), scalars.cend(),
                             [](char32_t c) { return marks.find(c) != std::u32string::npos; }));
}

// The result is composed, and Qt's own mapping steps in when ICU fails.
QString lowercased(const QString& text)
{
    if (text.isEmpty())
        return text;
    // The full mapping can grow the text (U+0130 becomes two scalars): ask again with the size
    // the first call reports when it did not fit.
    QString out(text.size(), Qt::Uninitialized);
    for (int attempt = 0; attempt < 2; ++attempt) {
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length = u_strToLower(reinterpret_cast<UChar*>(out.data()), int32_t(out.size()),
                                            reinterpret_cast<const UChar*>(text.constData()), int32_t(text.size()), "",
                                            &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            out.resize(length);
            continue;
        }
        if (U_FAILURE(status))
            return composed(text.toLower());
        // The mapped text can also be shorter than the buffer, so the unused end is cut off.
        out.resize(length);
        return composed(out);
    }
    return composed(text.toLower());
}

QStringList units(const QString& text)
{
    return cut(text, isWordScalar, [](char32_t c) { return isUnspaced(c); });
}

// Only ASCII letters and digits grow a word, so "café" gives "caf"; that still compares well as
// long as both texts are cut this way.
QStringList latinWords(const QString& text)
{
    return cut(
        text, [](char32_t c) { return c <= 0x7F && QChar::isLetterOrNumber(c); }, [](char32_t) { return false; });
}

// Each unit uses up one equal unit of the pool: "the the cat" against "the cat" leaves the second
// "the" missing. The result keeps the order of `units`.
QStringList missing(const QStringList& units, const QStringList& pool)
{
    auto counts = counted(pool);
    QStringList out;
    for (const QString& unit : units) {
        int& left = counts[composed(unit)];
        if (left > 0)
            --left;
        else
            out << unit;
    }
    return out;
}

bool contains(const QStringList& pool, const QStringList& needed) { return missing(needed, pool).isEmpty(); }

int fillerCount(const QString& text, const QStringList& otherFillers)
{
    const QStringList all = units(text);
    int count = int(
        std::count_if(all.cbegin(), all.cend(), [](const QString& u) { return fillerWords().contains(u); }));
    const QString plain = composed(text);
    for (const QString& filler : otherFillers) {
        // Such a script is cut into single characters, so a longer filler would never equal a
        // unit. Splitting the text on it counts it instead: two occurrences leave three pieces,
        // and 3 - 1 = 2.
        if (holdsUnspaced(filler)) {
            count += int(plain.split(composed(filler)).size()) - 1;
        } else {
            const QString lower = lowercased(filler);
            count += int(all.count(lower));
        }
    }
    return count;
}

QList<TakeLine> dictation(const QString& said, const QString& typed, const QStringList& otherFillers)
{
    const QString s = composed(said.trimmed());
    const QString t = composed(typed.trimmed());
    if (s == t)
        return {TakeLine::of(TakeLine::Kind::typedAsSaid)};
    QList<TakeLine> lines;
    // Only fillers that disappeared count: three said and one still typed gives 2.
    const int fillers = fillerCount(s, otherFillers) - fillerCount(t, otherFillers);
    if (fillers >= 1)
        lines << TakeLine::fillers(fillers);
    // Totals are compared, so a full stop turned into a question mark earns no note.
    if (punctuationCount(t) > punctuationCount(s))
        lines << TakeLine::of(TakeLine::Kind::punctuation);
    // Without the check for empty, speech with no ASCII words would pass as fully kept, since any
    // text contains an empty list.
    const QStringList spoken = withoutFillers(latinWords(s));
    if (!spoken.isEmpty() && contains(latinWords(t), spoken))
        lines << TakeLine::of(TakeLine::Kind::allWordsKept);
    if (lines.isEmpty())
        lines << TakeLine::of(TakeLine::Kind::tidied);
    return lines;
}

// Chooses between three readings: not translated after all, said mostly in the other language, or
// English with some foreign words. The spoken units missing from the typed text, fillers aside,
// decide.
QList<TakeLine> translated(const QString& said, const QString& typed, const QString& language,
                           const QList<GapWord>& gaps, const QStringList& otherFillers)
{
    const QString s = composed(said.trimmed());
    const QString t = composed(typed.trimmed());
    QSet<QString> extra;
    for (const QString& filler : otherFillers)
        extra.insert(lowercased(filler));
    const QStringList content = withoutFillers(units(s), extra);
    const QStringList typedUnits = units(t);
    const QStringList lost = missing(content, typedUnits);
    // Everything said is still there, so only the clean-up can have changed the text.
    if (lost.isEmpty())
        return dictation(s, t, otherFillers);

    const auto notLatin = [](const QString& unit) { return !isLatin(unit); };
    const bool nonLatinSpeech = std::any_of(lost.cbegin(), lost.cend(), notLatin);
    // Non-Latin units on both sides mean the text was typed in its own script, even if some words
    // were altered.
    if (nonLatinSpeech && std::any_of(typedUnits.cbegin(), typedUnits.cend(), notLatin))
        return dictation(s, t, otherFillers);

    // More than three fifths lost, in whole numbers: of 10 units, 7 lost gives 30 < 35 and counts
    // as the other language, while 6 lost gives 30 < 30 and goes on as mixed.
    if (3 * content.size() < 5 * lost.size()) {
        QList<TakeLine> lines{TakeLine::saidInOther(language)};
        if (const int fillers = fillerCount(s, otherFillers); fillers > 0)
            lines << TakeLine::fillers(fillers);
        return lines;
    }

    QList<TakeLine> lines;
    // At most three gaps are shown, in the order given; the general note appears only when there
    // are none.
    for (const GapWord& gap : gaps.mid(0, 3))
        lines << TakeLine::gap(gap.said, gap.english);
    if (gaps.isEmpty())
        lines << TakeLine::otherWordsInEnglish(language);

    // Finds the units taken as English. Beside non-Latin speech the script tells them apart;
    // otherwise they are what remains once the gaps' own units are removed, and with no gaps there
    // is nothing to go by.
    QStringList candidates;
    if (nonLatinSpeech) {
        std::copy_if(content.cbegin(), content.cend(), std::back_inserter(candidates),
                     [](const QString& unit) { return isLatin(unit); });
    } else if (gaps.isEmpty()) {
        return lines;
    } else {
        QStringList gapUnits;
        for (const GapWord& gap : gaps)
            gapUnits << units(gap.said);
        candidates = missing(content, gapUnits);
    }
    // A single word is too little for this note, and one candidate missing from the typed text is
    // enough to drop it.
    if (candidates.size() >= 2 && contains(typedUnits, candidates))
        lines << TakeLine::of(TakeLine::Kind::englishKept);
    return lines;
}

} // namespace vq::TakeLines
