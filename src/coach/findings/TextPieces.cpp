/*
 * Cuts text into user-perceived characters and finds words and trimmed stretches among them.
 * characters() comes first; spacedRuns() and withoutEndPunctuation() then work on half-open index
 * pairs into its list, and span() turns such a pair back into UTF-16 offsets. The two counts
 * differ as soon as one character takes several units, so an index must not be used as an offset.
 */
#include "coach/findings/TextPieces.h"

#include "core/Characters.h"

#include <unicode/uchar.h>

namespace vq::TextPieces {

namespace {

// The category is tested as one bit against the mask, so a single lookup can ask for letters and
// numbers together.
bool inCategories(char32_t c, uint32_t mask) { return (U_GET_GC_MASK(UChar32(c)) & mask) != 0; }

} // namespace

bool Character::isWhitespace() const { return u_isUWhiteSpace(UChar32(first)); }

bool Character::isLetter() const { return inCategories(first, U_GC_L_MASK); }

bool Character::isLetterOrNumber() const { return inCategories(first, U_GC_L_MASK | U_GC_N_MASK); }

// Symbols such as "$" and "+" are not in the punctuation categories, so trimming "$5." leaves
// "$5".
bool Character::isPunctuation() const { return inCategories(first, U_GC_P_MASK); }

bool Character::isUnspaced() const
{
    // The last range lies above 0xFFFF, which is why `first` must be a whole code point and not a
    // UTF-16 unit.
    const char32_t c = first;
    return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
        (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x20000 && c <= 0x2FFFF);
}

std::vector<Character> characters(const QString& text)
{
    const std::vector<qsizetype> bounds = Characters::boundaries(text);
    std::vector<Character> list;
    list.reserve(bounds.size());
    // Neighbouring bounds enclose one character. The sizes are unsigned, so the test adds to `i`;
    // subtracting 1 from the size would wrap for an empty list.
    for (std::size_t i = 0; i + 1 < bounds.size(); ++i) {
        const qsizetype at = bounds[i];
        char32_t first = text.at(at).unicode();
        // A surrogate pair is joined so that the property tests see the real code point; an
        // unpaired surrogate stays as it is.
        if (text.at(at).isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate())
            first = QChar::surrogateToUcs4(text.at(at), text.at(at + 1));
        list.push_back({{at, bounds[i + 1]}, first});
    }
    return list;
}

std::vector<std::pair<std::size_t, std::size_t>> spacedRuns(const std::vector<Character>& chars)
{
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    std::size_t i = 0;
    // "go  on" with two spaces gives [0, 2) and [4, 6); white space never yields an empty run.
    while (i < chars.size()) {
        if (chars[i].isWhitespace()) {
            ++i;
            continue;
        }
        std::size_t to = i;
        while (to < chars.size() && !chars[to].isWhitespace())
            ++to;
        runs.emplace_back(i, to);
        i = to;
    }
    return runs;
}

std::pair<std::size_t, std::size_t> withoutEndPunctuation(const std::vector<Character>& chars,
                                                          std::pair<std::size_t, std::size_t> run)
{
    auto [from, to] = run;
    // In a run of nothing but punctuation this loop reaches `to` and the next does not run, which
    // gives the equal pair that stands for empty. Marks inside a word stay: "don't," becomes
    // "don't".
    while (from < to && chars[from].isPunctuation())
        ++from;
    while (to > from && chars[to - 1].isPunctuation())
        --to;
    return {from, to};
}

TextRange span(const std::vector<Character>& chars, std::pair<std::size_t, std::size_t> run)
{
    // An empty run has no last character, and at index 0 `run.second - 1` would wrap.
    if (run.first >= run.second)
        return {};
    return {chars[run.first].range.start, chars[run.second - 1].range.end};
}

bool hasWords(const QString& text)
{
    for (const Character& c : characters(text))
        if (c.isLetterOrNumber())
            return true;
    return false;
}

QString trimmedOfPunctuation(const QString& text)
{
    const std::vector<Character> chars = characters(text);
    std::size_t from = 0;
    std::size_t to = chars.size();
    const auto trimmable = [](const Character& c) { return c.isWhitespace() || c.isPunctuation(); };
    while (from < to && trimmable(chars[from]))
        ++from;
    while (to > from && trimmable(chars[to - 1]))
        --to;
    // Nothing but white space and punctuation, or an empty text; `to - 1` below needs at least one
    // character left.
    if (from == to)
        return {};
    return text.mid(chars[from].range.start, chars[to - 1].range.end - chars[from].range.start);
}

} // namespace vq::TextPieces
