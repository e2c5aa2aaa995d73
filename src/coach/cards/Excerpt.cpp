/*
 * Finds the phrase, widens the match by kReach characters on each side, then narrows each cut end
 * to a space. Matching and slicing use UTF-16 offsets; the boundary list translates them so that
 * the reach counts characters.
 */
#include "coach/cards/Excerpt.h"

#include "core/Characters.h"
#include "core/LocaleText.h"

#include <algorithm>

namespace vq {

std::optional<Excerpt> Excerpt::of(const QString& phrase, const QString& text)
{
    const QString needle = phrase.trimmed();
    if (needle.isEmpty() || text.isEmpty())
        return std::nullopt;
    const auto match = LocaleText::findIgnoringCaseAndAccents(text, needle);
    if (!match)
        return std::nullopt;
    const auto [matchStart, matchEnd] = *match;

    // Character boundaries as UTF-16 offsets; the window is counted in characters.
    const std::vector<qsizetype> bounds = Characters::boundaries(text);
    const auto indexOf = [&](qsizetype offset) {
        return qsizetype(std::lower_bound(bounds.begin(), bounds.end(), offset) - bounds.begin());
    };
    const qsizetype characters = qsizetype(bounds.size()) - 1;
    // With one unit per character, a match at 100 to 105 in a text of 300 gives a window from 36
    // to 169; the clamps hold it inside shorter texts.
    qsizetype start = bounds[std::size_t(std::max<qsizetype>(0, indexOf(matchStart) - kReach))];
    qsizetype end = bounds[std::size_t(std::min(characters, indexOf(matchEnd) + kReach))];
    const bool cutStart = start > 0;
    const bool cutEnd = end < text.size();

    // Only the plain space counts as a word break.
    if (cutStart) {
        // A space at or past the match is refused, so the phrase stays whole and the cut may fall
        // mid-word.
        const qsizetype space = text.indexOf(u' ', start);
        if (space >= 0 && space < matchStart)
            start = space + 1;
    }
    if (cutEnd) {
        // A space right at matchEnd counts, which leaves just the ellipsis as tail.
        const qsizetype space = text.lastIndexOf(u' ', end - 1);
        if (space >= matchEnd)
            end = space;
    }

    const QString ellipsis = QStringLiteral("\u2026");
    Excerpt excerpt;
    excerpt.lead = (cutStart ? ellipsis : QString()) + text.mid(start, matchStart - start);
    excerpt.phrase = text.mid(matchStart, matchEnd - matchStart);
    excerpt.tail = text.mid(matchEnd, end - matchEnd) + (cutEnd ? ellipsis : QString());
    return excerpt;
}

} // namespace vq
