/*
 * Builds, measures and shortens the celebration line as a list of weighted runs. The sentence is
 * marked character by character, then grouped into runs; elided() rebuilds candidate lists from
 * slices of those runs and measures each until it finds the longest that fits. Both paths add text
 * through append(), which keeps neighbouring runs different in weight and leaves out empty ones.
 */
#include "pill/celebration/CelebrationText.h"

#include "kit/TextMeasure.h"

#include <QTextBoundaryFinder>

namespace vq {

namespace {

// Appends `text` in the given weight, joining it to the last run when that has the same weight.
void append(QList<TextRun>& runs, const QString& text, bool emphasised)
{
    if (text.isEmpty())
        return;
    if (!runs.isEmpty() && runs.last().emphasised == emphasised)
        runs.last().text += text;
    else
        runs.append({text, emphasised});
}

// The runs' characters from `from` up to `to`, in their weights.
void appendSlice(QList<TextRun>& into, const QList<TextRun>& runs, qsizetype from, qsizetype to)
{
    // `at` is the current run's offset in the joined text. With runs of 4 and 6 characters, the
    // slice 2 to 7 takes 2 to 4 from the first and 0 to 3 from the second.
    qsizetype at = 0;
    for (const TextRun& run : runs) {
        const qsizetype start = std::max(from, at);
        const qsizetype end = std::min(to, at + run.text.size());
        if (start < end)
            append(into, run.text.mid(start - at, end - start), run.emphasised);
        at += run.text.size();
    }
}

// Where each grapheme starts, and the text's end.
QList<qsizetype> graphemeBounds(const QString& text)
{
    // Position 0 is added before the finder is asked, and -1 from the finder ends the loop. Empty
    // text gives the single bound 0.
    QList<qsizetype> bounds;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = 0; at >= 0; at = finder.toNextBoundary())
        bounds.append(at);
    if (bounds.isEmpty() || bounds.last() != text.size())
        bounds.append(text.size());
    return bounds;
}

} // namespace

QList<TextRun> CelebrationText::runs(const QString& sentence, const QStringList& pieces)
{
    // One flag per UTF-16 unit, so pieces that overlap or touch merge into one emphasised run.
    QList<bool> emphasised(sentence.size(), false);
    for (const QString& piece : pieces) {
        if (piece.isEmpty())
            continue;
        const qsizetype at = sentence.indexOf(piece);
        if (at < 0)
            continue;
        for (qsizetype i = at; i < at + piece.size(); ++i)
            emphasised[i] = true;
    }
    QList<TextRun> runs;
    qsizetype start = 0;
    for (qsizetype i = 1; i <= sentence.size(); ++i) {
        // The end of the sentence closes the last run; it is tested first so emphasised[i] is not
        // read past the end.
        if (i == sentence.size() || emphasised[i] != emphasised[start]) {
            append(runs, sentence.mid(start, i - start), emphasised[start]);
            start = i;
        }
    }
    return runs;
}

double CelebrationText::width(const QList<TextRun>& runs)
{
    const TextMeasure& measure = TextMeasure::shared();
    double width = 0;
    for (const TextRun& run : runs)
        width += measure.width(run.text, kPoints, run.emphasised ? FontWeight::semibold : FontWeight::medium);
    return width;
}

QString CelebrationText::text(const QList<TextRun>& runs)
{
    QString text;
    for (const TextRun& run : runs)
        text += run.text;
    return text;
}

QList<TextRun> CelebrationText::elided(const QList<TextRun>& runs, double room)
{
    if (width(runs) <= room)
        return runs;
    const QList<qsizetype> bounds = graphemeBounds(text(runs));
    const qsizetype graphemes = bounds.size() - 1;
    // Keeping 5 graphemes takes 3 from the front and 2 from the back. Cutting at the bounds never
    // splits a grapheme.
    const auto keeping = [&](qsizetype kept) {
        const qsizetype front = (kept + 1) / 2;
        const qsizetype back = kept / 2;
        QList<TextRun> cut;
        appendSlice(cut, runs, 0, bounds[front]);
        append(cut, QString(QChar(0x2026)), false);
        appendSlice(cut, runs, bounds[graphemes - back], bounds[graphemes]);
        return cut;
    };
    // The most graphemes that fit with the ellipsis; the ellipsis alone when none do.
    qsizetype fits = 0;
    // A bisection: `over` is a count taken as too wide, `fits` one that fits or 0. With 10
    // graphemes it tries 5 first, then 7 or 2.
    qsizetype over = graphemes;
    while (over - fits > 1) {
        const qsizetype mid = (fits + over) / 2;
        if (width(keeping(mid)) <= room)
            fits = mid;
        else
            over = mid;
    }
    return keeping(fits);
}

} // namespace vq
