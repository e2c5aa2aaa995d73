/*
 * Compares phrases word by word, using keys that ignore case and the punctuation at a word's ends.
 * distil() splits a finding's alternatives into a common start and the differing rests; keywords()
 * marks what a phrase adds to the words said. Both answer through the ranges kept beside the keys,
 * so the original spelling and punctuation survive.
 */
#include "coach/AlsoNatural.h"

#include <algorithm>
#include <vector>

namespace vq::AlsoNatural {

namespace {

struct Word {
    TextRange range; // the whole run, punctuation included
    QString key; // lower case without the punctuation at its ends; may be empty
};

QList<Word> words(const QString& text)
{
    QList<Word> list;
    const std::vector<TextPieces::Character> chars = TextPieces::characters(text);
    for (const auto& run : TextPieces::spacedRuns(chars)) {
        const auto trimmed = TextPieces::withoutEndPunctuation(chars, run);
        // A run of punctuation alone trims to nothing and gets an empty key, but stays in the list
        // as a word.
        const QString key = trimmed.first < trimmed.second ? TextPieces::span(chars, trimmed).of(text).toLower()
                                                           : QString();
        list.append({TextPieces::span(chars, run), key});
    }
    return list;
}

} // namespace

std::optional<Distilled> distil(const QString& after, const QStringList& alternatives)
{
    const QList<Word> w = words(after);
    if (alternatives.isEmpty() || w.isEmpty())
        return std::nullopt;
    qsizetype c = w.size();
    QList<QList<Word>> all;
    for (const QString& alternative : alternatives) {
        const QList<Word> v = words(alternative);
        qsizetype m = 0;
        while (m < std::min(v.size(), w.size()) && v[m].key == w[m].key)
            ++m;
        c = std::min({c, m, v.size() - 1});
        all.append(v);
    }
    if (c < 1)
        return std::nullopt;
    Distilled d;
    d.shared = after.left(w[c - 1].range.end);
    for (qsizetype i = 0; i < alternatives.size(); ++i)
        d.rests.append(alternatives[i].mid(all[i][c].range.start));
    return d;
}

QList<TextRange> keywords(const QString& phrase, const QString& said)
{
    const QList<Word> p = words(phrase);
    QStringList s;
    for (const Word& word : words(said))
        s.append(word.key);
    if (p.isEmpty() || s.isEmpty())
        return {};
    const auto rows = std::size_t(p.size()) + 1;
    const auto cols = std::size_t(s.size()) + 1;
    std::vector<int> table(rows * cols, 0);
    const auto at = [&](qsizetype i, qsizetype j) -> int& { return table[std::size_t(i) * cols + std::size_t(j)]; };
    // Filled from the end: at(i, j) is the length of the longest common subsequence of the phrase
    // from word i and the said words from j. The extra row and column stay zero, for nothing left
    // to compare.
    for (qsizetype i = p.size() - 1; i >= 0; --i)
        for (qsizetype j = s.size() - 1; j >= 0; --j)
            at(i, j) = p[i].key == s[j] ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));

    std::vector<bool> shared(std::size_t(p.size()), false);
    for (qsizetype i = 0, j = 0; i < p.size() && j < s.size();) {
        if (p[i].key == s[j]) {
            shared[std::size_t(i)] = true;
            ++i;
            ++j;
        } else if (at(i + 1, j) < at(i, j + 1)) {
            ++j;
        } else {
            ++i;
        }
    }
    const auto unsaid = qsizetype(std::count(shared.begin(), shared.end(), false));
    // Exactly half new still counts: 2 new words of 4 are marked, 2 of 3 are not.
    if (unsaid == 0 || p.size() < 2 * unsaid)
        return {};
    QList<TextRange> ranges;
    for (qsizetype i = 0; i < p.size(); ++i) {
        if (shared[std::size_t(i)])
            continue;
        if (i > 0 && !shared[std::size_t(i - 1)] && !ranges.isEmpty())
            ranges.last().end = p[i].range.end;
        else
            ranges.append(p[i].range);
    }
    return ranges;
}

} // namespace vq::AlsoNatural
