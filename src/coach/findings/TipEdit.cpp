/*
 * Reduces a correction to the one stretch of words that changed. tokens() gives lower-cased words
 * with their ranges, and between() strips the words both texts share at the start and the end,
 * keeping the middle if it is short enough.
 */
#include "coach/findings/TipEdit.h"

#include <algorithm>

namespace vq {

QList<TipEdit::Token> TipEdit::tokens(const QString& text)
{
    QList<Token> list;
    const std::vector<TextPieces::Character> chars = TextPieces::characters(text);
    for (const auto& run : TextPieces::spacedRuns(chars)) {
        const auto trimmed = TextPieces::withoutEndPunctuation(chars, run);
        if (trimmed.first == trimmed.second)
            continue;
        const TextRange range = TextPieces::span(chars, trimmed);
        list.append({range, range.of(text).toLower()});
    }
    return list;
}

std::optional<TipEdit> TipEdit::between(const QString& before, const QString& after)
{
    const QList<Token> b = tokens(before);
    const QList<Token> a = tokens(after);
    QStringList rest;
    for (const Token& t : a)
        rest.append(t.key);
    // Each match is used up, so "go go" is not covered by a single "go". If every old word turns
    // up again, in whatever order, words were only added or moved and there is no edit.
    const bool allFound = std::all_of(b.begin(), b.end(), [&](const Token& t) { return rest.removeOne(t.key); });
    if (allFound)
        return std::nullopt;

    const qsizetype shorter = std::min(b.size(), a.size());
    qsizetype p = 0;
    while (p < shorter && b[p].key == a[p].key)
        ++p;
    qsizetype s = 0;
    // The bound keeps the tail from counting words the head already took: for "go go" to "go", p
    // is 1 and s stays 0, so the second "go" is the span.
    while (s < shorter - p && b[b.size() - 1 - s].key == a[a.size() - 1 - s].key)
        ++s;
    const qsizetype k = b.size() - p - s;
    const qsizetype h = a.size() - p - s;
    // "he go home" to "he goes home" has p 1 and s 1, which leaves k and h at 1.
    if (k < 1 || k > 4 || h > 4)
        return std::nullopt;

    TipEdit edit;
    edit.span = {b[p].range.start, b[p + k - 1].range.end};
    // With no new words the fix is an empty range marking the place: after the last shared word at
    // the start, else before the first word.
    if (h >= 1)
        edit.fix = {a[p].range.start, a[p + h - 1].range.end};
    else if (p > 0)
        edit.fix = {a[p - 1].range.end, a[p - 1].range.end};
    else if (!a.isEmpty())
        edit.fix = {a[0].range.start, a[0].range.start};
    edit.replacement = edit.fix.of(after);
    return edit;
}

} // namespace vq
