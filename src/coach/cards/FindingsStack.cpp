/*
 * Works out which finding is open, whether a change fits on one line, and how a wording splits
 * into styled runs. The functions keep no state, so results depend on the arguments alone. The two
 * styling functions cut their runs from the given text, so the runs joined together give that text
 * again.
 */
#include "coach/cards/FindingsStack.h"

#include "coach/AlsoNatural.h"
#include "coach/findings/TipEdit.h"

#include <algorithm>

namespace vq::FindingsStack {

int opened(int index, qsizetype count)
{
    if (count <= 0)
        return -1;
    // With three findings, index 7 gives min(7, 2) = 2 and index -4 gives max(-4, 0) = 0.
    return std::min(std::max(index, 0), int(count - 1));
}

std::optional<Brief> inPlace(const Finding& finding)
{
    if (finding.kind == CoachTipKind::gap)
        return std::nullopt;
    Brief brief = Brief::make(finding.before, finding.after, finding.form);
    if (std::holds_alternative<Brief::Insert>(brief.form))
        return brief;
    if (const auto* change = std::get_if<Brief::Inline>(&brief.form)) {
        const qsizetype struck = TipEdit::tokens(change->struck).size();
        const qsizetype fix = TipEdit::tokens(change->fix).size();
        // The fix may be empty, so striking two words with nothing in their place passes; three
        // struck words do not.
        if (struck >= 1 && struck <= 2 && fix <= 2)
            return brief;
    }
    return std::nullopt;
}

StyledText underliningKeywords(const QString& phrase, const std::optional<QString>& said,
                               const std::optional<QString>& whole)
{
    if (!said)
        return StyledRuns::verbatim(phrase);
    const bool overWhole = whole && whole->endsWith(phrase);
    const QString search = overWhole ? *whole : phrase;
    // The phrase is the end of the search text, so a shift in code units is a shift in characters.
    const qsizetype shift = search.size() - phrase.size();

    StyledText runs;
    qsizetype done = 0;
    for (const TextRange& range : AlsoNatural::keywords(search, *said)) {
        const qsizetype i = range.start - shift;
        const qsizetype j = range.end - shift;
        // A range that starts before the phrase turns negative and is dropped, even if it reaches
        // into the phrase. Ranges that overlap text already copied are dropped too.
        if (i < done || i >= j || j > phrase.size())
            continue;
        if (i > done)
            runs.append(StyledRun{phrase.mid(done, i - done)});
        runs.append(StyledRun{phrase.mid(i, j - i), false, true});
        done = j;
    }
    if (runs.isEmpty())
        return StyledRuns::verbatim(phrase);
    if (done < phrase.size())
        runs.append(StyledRun{phrase.mid(done)});
    return runs;
}

StyledText stressingTarget(const QString& english, const std::optional<QString>& target)
{
    // An empty target is ruled out first because indexOf() finds an empty string at 0.
    const qsizetype at = target && !target->isEmpty() ? english.indexOf(*target, 0, Qt::CaseInsensitive) : -1;
    if (at < 0)
        return StyledRuns::verbatim(english);
    StyledText runs;
    if (at > 0)
        runs.append(StyledRun{english.left(at)});
    // Cut from the line, not the target, so "Take a Break" with target "break" keeps its capital.
    runs.append(StyledRun{english.mid(at, target->size()), true});
    if (at + target->size() < english.size())
        runs.append(StyledRun{english.mid(at + target->size())});
    return runs;
}

} // namespace vq::FindingsStack
