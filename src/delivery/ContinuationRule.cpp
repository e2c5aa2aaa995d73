/*
 * Decides how a new piece of text joins the text before it: whether to drop its final stop, put a
 * space in front or lower its first capital. The functions split text into user-perceived
 * characters, held as views, and classify these mostly by their first scalar. priorTail() and
 * fieldTail() prepare the preceding text, midSentence() and textFollows() look at both sides of
 * the caret, and the remaining public functions edit the text or supply evidence for an edit. No
 * state is kept, and the caller chooses which steps to apply and in what order.
 */
#include "delivery/ContinuationRule.h"

#include "core/Characters.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <vector>

namespace vq::ContinuationRule {

namespace {

using Chars = std::vector<QStringView>;

// The views point into the source text, which must outlive them. Boundaries include both ends, so
// "ab" with 0, 1, 2 yields two characters.
Chars charsOf(QStringView text)
{
    const std::vector<qsizetype> b = Characters::boundaries(text);
    Chars chars;
    chars.reserve(b.size());
    for (size_t i = 0; i + 1 < b.size(); ++i)
        chars.push_back(text.mid(b[i], b[i + 1] - b[i]));
    return chars;
}

// Joins the half-open range [from, to); a `to` past the end is clamped and an empty range gives an
// empty string.
QString joined(const Chars& chars, size_t from, size_t to)
{
    QString s;
    for (size_t i = from; i < to && i < chars.size(); ++i)
        s += chars[i];
    return s;
}

char32_t firstScalar(QStringView c)
{
    if (c.isEmpty())
        return 0;
    if (c.size() > 1 && c[0].isHighSurrogate() && c[1].isLowSurrogate())
        return QChar::surrogateToUcs4(c[0], c[1]);
    // An unpaired surrogate is returned as its own code unit.
    return c[0].unicode();
}

// The character is exactly one scalar from `set`.
bool isOneOf(QStringView c, std::initializer_list<char32_t> set)
{
    const QList<uint> scalars = c.toUcs4();
    return scalars.size() == 1 && std::find(set.begin(), set.end(), char32_t(scalars[0])) != set.end();
}

// The first scalar decides, here and in the tests below, so a letter followed by combining marks
// still counts as a letter.
bool isWhitespace(QStringView c)
{
    return !c.isEmpty() && u_hasBinaryProperty(UChar32(firstScalar(c)), UCHAR_WHITE_SPACE);
}
bool isLetter(QStringView c) { return !c.isEmpty() && u_isUAlphabetic(UChar32(firstScalar(c))); }
bool isNumber(QStringView c)
{
    return !c.isEmpty() && u_getIntPropertyValue(UChar32(firstScalar(c)), UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}
bool isPunctuation(QStringView c)
{
    return !c.isEmpty() && (U_GET_GC_MASK(UChar32(firstScalar(c))) & U_GC_P_MASK) != 0;
}
bool isLineBreak(QStringView c)
{
    // A CR LF pair forms one character and is recognised by its CR.
    const char32_t s = firstScalar(c);
    return !c.isEmpty() && ((s >= 0x0A && s <= 0x0D) || s == 0x85 || s == 0x2028 || s == 0x2029);
}
bool isNonspacingMarksOnly(QStringView c)
{
    const QList<uint> scalars = c.toUcs4();
    return !scalars.isEmpty() && std::all_of(scalars.begin(), scalars.end(), [](uint s) {
        return u_charType(UChar32(s)) == U_NON_SPACING_MARK;
    });
}

bool isFullStop(QStringView c) { return isOneOf(c, {0x002E, 0x3002, 0xFF0E, 0xFF61}); }
bool isComma(QStringView c) { return isOneOf(c, {0x002C, 0xFF0C, 0x3001, 0x060C, 0xFE50, 0xFF64}); }
bool isSentenceEnd(QStringView c)
{
    return isOneOf(c, {0x002E, 0x0021, 0x003F, 0x3002, 0xFF01, 0xFF1F, 0x2026, 0x061F, 0x06D4, 0x0964});
}
bool isOpener(QStringView c) { return isOneOf(c, {0x0028, 0x0022, 0x0027, 0x201C, 0x2018, 0x005B}); }

QString lowered(QStringView c)
{
    // The root locale keeps the mapping independent of the user's language; Turkish rules would
    // turn "I" into a dotless i.
    icu::UnicodeString s(reinterpret_cast<const UChar*>(c.utf16()), int32_t(c.size()));
    s.toLower(icu::Locale::getRoot());
    return QString(reinterpret_cast<const QChar*>(s.getBuffer()), s.length());
}
QString raised(QStringView c)
{
    icu::UnicodeString s(reinterpret_cast<const UChar*>(c.utf16()), int32_t(c.size()));
    s.toUpper(icu::Locale::getRoot());
    return QString(reinterpret_cast<const QChar*>(s.getBuffer()), s.length());
}

bool isUppercase(QStringView c)
{
    const QList<uint> scalars = c.toUcs4();
    if (scalars.size() == 1 && u_hasBinaryProperty(UChar32(scalars[0]), UCHAR_UPPERCASE))
        return true;
    // Covers characters of several scalars, such as E with a combining accent. Requiring a change
    // when lowered excludes digits and scripts without case.
    return lowered(c) != c && raised(c) == c;
}

// Canonical equivalence.
bool same(const QString& a, const QString& b)
{
    // Lets a precomposed "é" equal "e" plus a combining accent; the plain comparison first avoids
    // normalizing equal strings.
    return a == b || a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

// Drops whitespace (line breaks included) at both ends.
Chars trimmed(Chars chars)
{
    size_t begin = 0;
    size_t end = chars.size();
    while (begin < end && isWhitespace(chars[begin]))
        ++begin;
    while (end > begin && isWhitespace(chars[end - 1]))
        --end;
    return Chars(chars.begin() + qsizetype(begin), chars.begin() + qsizetype(end));
}

// Digits are left out, unlike in isWordCharacter(), so the first word of "B2B" ends after "B".
bool isFirstWordCharacter(QStringView c) { return isLetter(c) || isNonspacingMarksOnly(c); }

// The first whitespace-separated word.
QString firstWordOf(const QString& text)
{
    const Chars chars = trimmed(charsOf(text));
    const auto end = std::find_if(chars.begin(), chars.end(), [](QStringView c) { return isWhitespace(c); });
    return joined(Chars(chars.begin(), end), 0, size_t(end - chars.begin()));
}

} // namespace

bool unspaced(QStringView character)
{
    if (character.isEmpty())
        return false;
    const char32_t s = firstScalar(character);
    // Hangul syllables lie outside these ranges, so Korean text still receives a joining space,
    // although the word count treats each syllable as a word.
    return (s >= 0x2E80 && s <= 0x2FFF) || (s >= 0x3000 && s <= 0x31FF) || (s >= 0x3400 && s <= 0x4DBF) ||
        (s >= 0x4E00 && s <= 0x9FFF) || (s >= 0xF900 && s <= 0xFAFF) || (s >= 0xFF00 && s <= 0xFFEF) ||
        (s >= 0x20000 && s <= 0x3134F);
}

bool isWordCharacter(QStringView character)
{
    return isLetter(character) || isNumber(character) || isNonspacingMarksOnly(character);
}

QString strippingFinalStop(const QString& text)
{
    const Chars chars = charsOf(text);
    qsizetype stop = qsizetype(chars.size()) - 1;
    // Whitespace after the stop is skipped here and put back at the end: "Done.\n" becomes
    // "Done\n".
    while (stop >= 0 && isWhitespace(chars[size_t(stop)]))
        --stop;
    if (stop < 0 || !isFullStop(chars[size_t(stop)]))
        return text;
    // A text that is nothing but a stop is kept, since removing it would leave no words.
    if (stop == 0)
        return text;
    const QStringView before = chars[size_t(stop - 1)];
    // "Wait..." ends in a deliberate run of stops and stays whole, as does a stop standing apart
    // after a space.
    if (isFullStop(before) || isWhitespace(before))
        return text;
    const QString head = joined(chars, 0, size_t(stop));
    if (chars[size_t(stop)] == u".") {
        // The last whitespace-separated word of the head: a point inside it means the stop
        // belongs to something like "p.m.", "3.5" or "notes.txt".
        const Chars headChars = charsOf(head);
        qsizetype start = qsizetype(headChars.size());
        while (start > 0 && !isWhitespace(headChars[size_t(start - 1)]))
            --start;
        // "at 5 p.m." leaves the word "p.m", which holds a point, so the text is unchanged; "All
        // done." leaves "done" and loses its stop.
        if (joined(headChars, size_t(start), headChars.size()).contains(u'.'))
            return text;
    }
    return head + joined(chars, size_t(stop + 1), chars.size());
}

QString joining(const QString& text, const QString& prior)
{
    if (prior.isEmpty() || text.isEmpty())
        return text;
    const Chars priorChars = charsOf(prior);
    const Chars textChars = charsOf(text);
    const QStringView last = priorChars.back();
    const QStringView first = textChars.front();
    // One space on either side of the seam is enough; a second would double it.
    if (isWhitespace(last) || isWhitespace(first))
        return text;
    if (unspaced(last) || unspaced(first))
        return text;
    // Closing punctuation attaches to the text before it: after "Hello", ", then" stays as it is,
    // while "(see" becomes " (see".
    if (isPunctuation(first) && !isOpener(first))
        return text;
    return QLatin1Char(' ') + text;
}

std::optional<QString> priorTail(const QString& text)
{
    const Chars all = trimmed(charsOf(text));
    if (all.empty())
        return std::nullopt;
    if (qsizetype(all.size()) <= priorTailLength)
        return joined(all, 0, all.size());
    const size_t tailStart = all.size() - size_t(priorTailLength);
    Chars tail(all.begin() + qsizetype(tailStart), all.end());
    // The cut splits a word only when the characters on both sides of it are not whitespace. If
    // the limit were 8, "one three four" would give "ree four", which is shortened to "four".
    if (!isWhitespace(all[tailStart - 1]) && !isWhitespace(tail.front())) {
        // The tail starts inside a word: begin at the next whole word, when there is one.
        const auto space = std::find_if(tail.begin(), tail.end(), [](QStringView c) { return isWhitespace(c); });
        // A tail without any space remains a fragment of its long word rather than becoming empty.
        if (space != tail.end()) {
            auto next = space;
            while (next != tail.end() && isWhitespace(*next))
                ++next;
            if (next != tail.end())
                tail.erase(tail.begin(), next);
        }
    }
    tail = trimmed(std::move(tail));
    if (tail.empty())
        return std::nullopt;
    return joined(tail, 0, tail.size());
}

bool midSentence(const QString& beforeCaret)
{
    const Chars chars = charsOf(beforeCaret);
    // Walking backwards, the nearest character that is not a space decides: "Hello, " is
    // mid-sentence, "Hello. " is not. A line break met first ends the search, so text on an
    // earlier line has no influence.
    for (auto it = chars.rbegin(); it != chars.rend(); ++it) {
        if (isLineBreak(*it))
            return false;
        if (isWhitespace(*it))
            continue;
        return isComma(*it) || isLetter(*it) || isNumber(*it);
    }
    return false;
}

std::optional<QString> fieldTail(const QString& beforeCaret)
{
    const Chars chars = charsOf(beforeCaret);
    size_t lineStart = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        // Ends up just past the last line break. When the caret stands right after one, the rest
        // is empty and priorTail() returns nothing.
        if (isLineBreak(chars[i]))
            lineStart = i + 1;
    }
    return priorTail(joined(chars, lineStart, chars.size()));
}

bool textFollows(const std::optional<QString>& afterCaret)
{
    if (!afterCaret)
        return false;
    // The forward counterpart of midSentence(), except that a comma does not count as following
    // text.
    for (const QStringView c : charsOf(*afterCaret)) {
        if (isLineBreak(c))
            return false;
        if (isWhitespace(c))
            continue;
        return isLetter(c) || isNumber(c);
    }
    return false;
}

bool capitalisedMidSentence(const QString& word, const QString& text)
{
    const Chars chars = charsOf(text);
    QStringView lastNonWhitespace;
    bool lineBreakSince = false;
    bool anyToken = false;
    QString token;
    bool tokenAtStart = false;
    auto endToken = [&]() -> bool {
        // Runs whenever a token closes, and clears it so that the next word character starts a new
        // one.
        const bool match = !token.isEmpty() && !tokenAtStart && same(token, word);
        token.clear();
        return match;
    };
    for (const QStringView c : chars) {
        if (isWordCharacter(c)) {
            if (token.isEmpty()) {
                // Settled on the token's first character, before lastNonWhitespace is overwritten
                // with that character. The first token of the text counts as a start and so proves
                // nothing.
                tokenAtStart = !anyToken || lineBreakSince ||
                    (!lastNonWhitespace.isEmpty() && isSentenceEnd(lastNonWhitespace));
                anyToken = true;
            }
            token += c;
            lastNonWhitespace = c;
            lineBreakSince = false;
            continue;
        }
        if (endToken())
            return true;
        if (isWhitespace(c)) {
            if (isLineBreak(c))
                lineBreakSince = true;
        } else {
            lastNonWhitespace = c;
            lineBreakSince = false;
        }
    }
    // A word that reaches the end of the text has no separator to close it, so it is tested here.
    return endToken();
}

// Lowers the first letter unless something suggests that the capital belongs to the word. `prior`
// serves only as evidence here; whether the text really continues a sentence is not tested.
QString lowercasingFirstWord(const QString& text, const QString& prior, const QStringList& terms)
{
    const Chars chars = charsOf(text);
    const auto firstIt = std::find_if(chars.begin(), chars.end(), [](QStringView c) { return !isWhitespace(c); });
    if (firstIt == chars.end())
        return text;
    const size_t first = size_t(firstIt - chars.begin());
    const QStringView initial = chars[first];
    const QString lower = lowered(initial);
    // Some capitals, such as the mathematical ones, have no lowercase form and leave nothing to
    // change.
    if (!isUppercase(initial) || lower == initial)
        return text;
    size_t end = first;
    while (end < chars.size() && isFirstWordCharacter(chars[end]))
        ++end;
    const QString word = joined(chars, first, end);
    if (word.isEmpty() || word == u"I")
        return text;
    // A second capital marks an acronym or a name such as "NASA" or "McDonald".
    for (size_t i = first + 1; i < end; ++i) {
        if (isUppercase(chars[i]))
            return text;
    }
    if (capitalisedMidSentence(word, prior))
        return text;
    // The remainder is scanned as a text of its own, so its first word counts as a start. "Anna
    // met Anna" still keeps its capital through the later "Anna".
    if (capitalisedMidSentence(word, joined(chars, end, chars.size())))
        return text;
    for (const QString& term : terms) {
        // A term of several words also protects its first one: "Paris office" keeps "Paris".
        if (same(term, word) || same(firstWordOf(term), word))
            return text;
    }
    // Only the initial is replaced; leading whitespace and the rest of the word stay as they were.
    return joined(chars, 0, first) + lower + joined(chars, first + 1, chars.size());
}

} // namespace vq::ContinuationRule
