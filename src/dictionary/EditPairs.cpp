/*
 * Turns a person's changes to pasted text into pairs of original and corrected wording. Both texts
 * are split into words, the common beginning and end are cut off, and a longest-common-subsequence
 * diff finds the changed runs in between. Each run is mapped back to character spans, and kept
 * only if it overlaps a copy of the pasted text, is short enough and changes more than
 * punctuation. Comparison uses normalised words, but the pairs quote the texts as they were.
 */
#include "dictionary/EditPairs.h"

#include "core/Characters.h"
#include "core/Encoding.h"

#include <algorithm>
#include <vector>

namespace vq {

QJsonObject EditPair::toJson() const
{
    Json::ObjectWriter write;
    write.required("original", original);
    write.required("corrected", corrected);
    write.optional("context", context);
    return write.finish();
}

namespace EditPairs {

namespace {

// Bounds the diff table: 1501 by 1501 two-byte cells are about 4.5 MB. It also keeps the match
// lengths well within quint16.
constexpr qsizetype kMaxMiddleTokens = 1500;
constexpr qsizetype kMaxPiece = 200;
constexpr qsizetype kMaxPairs = 20;
constexpr qsizetype kContextWindow = 200;

// Half-open token ranges, `a` in the first run and `b` in the second. One of them may be empty,
// for a pure insertion or deletion.
struct Hunk {
    qsizetype aFrom, aTo, bFrom, bTo;
};

// Longest-common-subsequence diff of two token runs: the runs of tokens between matches.
QList<Hunk> hunks(const QStringList& a, const QStringList& b)
{
    const qsizetype m = a.size(), n = b.size();
    std::vector<quint16> table(size_t((m + 1) * (n + 1)), 0);
    // cell(i, j) is the length of the longest match between a from i on and b from j on. The extra
    // row and column stay zero as the base, so filling runs backwards from the ends.
    const auto cell = [&](qsizetype i, qsizetype j) -> quint16& { return table[size_t(i * (n + 1) + j)]; };
    for (qsizetype i = m - 1; i >= 0; --i)
        for (qsizetype j = n - 1; j >= 0; --j)
            cell(i, j) = a[i] == b[j] ? quint16(cell(i + 1, j + 1) + 1) : std::max(cell(i + 1, j), cell(i, j + 1));

    QList<Hunk> out;
    // si and sj mark where the current unmatched run began. For "x y" against "x z", the match on
    // x moves them to 1, and the final close yields {1, 2, 1, 2}.
    qsizetype i = 0, j = 0, si = 0, sj = 0;
    const auto closePending = [&] {
        if (i != si || j != sj)
            out.append({si, i, sj, j});
    };
    while (i < m && j < n) {
        if (a[i] == b[j]) {
            closePending();
            ++i;
            ++j;
            si = i;
            sj = j;
        } else if (cell(i + 1, j) >= cell(i, j + 1)) {
            ++i;
        } else {
            ++j;
        }
    }
    // Whatever is left on either side after the walk belongs to the last run.
    i = m;
    j = n;
    closePending();
    return out;
}

bool isSentencePunctuation(QChar c)
{
    static const QString set = QStringLiteral(",;:!?\"\u201C\u201D\u00AB\u00BB()\u2026");
    return set.contains(c);
}

// The text an edit must change for it to be more than punctuation.
QString tidied(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (!isSentencePunctuation(c))
            out.append(c);
    // Only stops at the very end are dropped, since inner ones carry meaning: "Hi," and "Hi." both
    // become "Hi", but "U.S." becomes "U.S" and still differs from "US".
    while (out.endsWith(QLatin1Char('.')))
        out.chop(1);
    return out;
}

std::optional<QString> contextAround(const QString& text, Span piece)
{
    const QString middle = text.mid(piece.start, piece.end - piece.start);
    const qsizetype len = Characters::count(middle);
    if (len > kContextWindow - 1)
        return std::nullopt;
    const qsizetype budget = kContextWindow - len;
    const QString before = text.left(piece.start);
    const QString after = text.mid(piece.end);
    const qsizetype beforeLen = Characters::count(before), afterLen = Characters::count(after);
    // Each side gets half the budget, and what one side can't use goes to the other. With a
    // 20-character piece, 50 characters before and 500 after, the budget is 180: 50 are taken
    // before and 130 after.
    const qsizetype takeBefore = std::min(beforeLen, std::max(budget / 2, budget - afterLen));
    const qsizetype takeAfter = std::min(budget - takeBefore, afterLen);
    const QString context =
        (Characters::last(before, takeBefore) + middle + Characters::first(after, takeAfter)).trimmed();
    if (context.isEmpty())
        return std::nullopt;
    return context;
}

QStringList textsOf(const QString& text, const QList<Span>& spans, qsizetype from, qsizetype to)
{
    QStringList out;
    // Composed and decomposed accents compare equal after normalising. The spans keep indexing the
    // untouched text.
    for (qsizetype i = from; i < to; ++i)
        out.append(text.mid(spans[i].start, spans[i].end - spans[i].start).normalized(QString::NormalizationForm_C));
    return out;
}

} // namespace

QList<Span> tokens(const QString& text)
{
    QList<Span> out;
    qsizetype start = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isSpace()) {
            if (start >= 0)
                out.append({start, i});
            start = -1;
        } else if (start < 0) {
            start = i;
        }
    }
    if (start >= 0)
        out.append({start, text.size()});
    return out;
}

QList<EditPair> pairs(const QString& baseline, const QString& final, const QString& pasted)
{
    QList<EditPair> out;
    // An empty paste must stop here: it would be found at each position without moving the search
    // below forward.
    if (baseline == final || pasted.isEmpty())
        return out;
    QList<Span> occurrences;
    for (qsizetype from = 0; from < baseline.size();) {
        const qsizetype at = baseline.indexOf(pasted, from);
        if (at < 0)
            break;
        occurrences.append({at, at + pasted.size()});
        from = at + pasted.size();
    }
    if (occurrences.isEmpty())
        return out;

    const QList<Span> b = tokens(baseline), f = tokens(final);
    const QStringList bText = textsOf(baseline, b, 0, b.size()), fText = textsOf(final, f, 0, f.size());
    const qsizetype countB = b.size(), countF = f.size();
    qsizetype p = 0;
    while (p < countB && p < countF && bText[p] == fText[p])
        ++p;
    qsizetype s = 0;
    // The suffix may use only what the prefix left, or a repeated word would count twice: "a a" to
    // "a" gives p = 1 and s = 0.
    while (s < std::min(countB - p, countF - p) && bText[countB - 1 - s] == fText[countF - 1 - s])
        ++s;
    const qsizetype middleB = countB - s - p, middleF = countF - s - p;
    // Two empty middles mean that only spacing or normalisation differed.
    if ((middleB == 0 && middleF == 0) || middleB > kMaxMiddleTokens || middleF > kMaxMiddleTokens)
        return out;

    for (Hunk h : hunks(bText.mid(p, middleB), fText.mid(p, middleF))) {
        qsizetype k = h.aFrom + p, l = h.aTo + p, m = h.bFrom + p, z = h.bTo + p;
        // For "call Ann" to "call Mary Ann" the original range is empty, so both step back one
        // word and the pair is "call" to "call Mary". At the very start the next word serves
        // instead: "Ann" to "Dear Ann".
        if (k == l || m == z) {
            // Anchor an insertion or deletion on an unchanged neighbouring word.
            if (k < 1 || m < 1) {
                if (l >= countB || z >= countF)
                    continue;
                ++l;
                ++z;
            } else {
                --k;
                --m;
            }
        }
        // Both ranges now hold at least one token, so l - 1 and z - 1 are valid.
        const Span original{b[k].start, b[l - 1].end};
        const Span corrected{f[m].start, f[z - 1].end};
        const bool touchesPaste = std::any_of(occurrences.begin(), occurrences.end(), [&](const Span& o) {
            return original.start < o.end && o.start < original.end;
        });
        if (!touchesPaste)
            continue;
        const QString from = baseline.mid(original.start, original.end - original.start);
        const QString to = final.mid(corrected.start, corrected.end - corrected.start);
        if (Characters::count(from) > kMaxPiece || Characters::count(to) > kMaxPiece)
            continue;
        if (tidied(from) == tidied(to))
            continue;
        // The context comes from the final text, so it surrounds the corrected wording, not the
        // original.
        out.append({from, to, contextAround(final, corrected)});
        if (out.size() == kMaxPairs)
            return out;
    }
    return out;
}

} // namespace EditPairs

} // namespace vq
