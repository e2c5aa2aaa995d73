/*
 * Turns a sample text and its marked words into HTML: highlights finds the spans, and richText
 * merges them and escapes the text run by run.
 */
#include "style/StyleCardText.h"

#include <algorithm>

namespace vq::StyleCardText {

QList<Span> highlights(const QString& text, const QStringList& marks)
{
    QList<Span> spans;
    for (const QString& mark : marks) {
        if (mark.isEmpty())
            continue;
        const qsizetype at = text.indexOf(mark, 0, Qt::CaseSensitive);
        if (at >= 0)
            spans.append({at, mark.size()});
    }
    return spans;
}

namespace {

QString escaped(const QString& piece)
{
    // Escaping comes first, or the brackets of the inserted line breaks would be escaped as well.
    return piece.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
}

} // namespace

QString richText(const QString& text, const QStringList& marks, const QString& colour)
{
    // A character belongs to a highlight when any span covers it; overlapping marks merge.
    QList<bool> lit(text.size(), false);
    // For "abcd" with the marks "ab" and "bc", the spans cover 0 to 1 and 1 to 2, giving one lit
    // run "abc" and a plain "d".
    for (const Span& span : highlights(text, marks))
        std::fill(lit.begin() + span.start, lit.begin() + span.start + span.length, true);
    QString html;
    qsizetype i = 0;
    while (i < text.size()) {
        qsizetype end = i;
        while (end < text.size() && lit[end] == lit[i])
            ++end;
        const QString piece = escaped(text.mid(i, end - i));
        // Both arguments go into one arg call, so a "%1" within the sample text isn't taken for a
        // placeholder.
        html += lit[i] ? QStringLiteral("<span style=\"background-color:%1\">%2</span>").arg(colour, piece) : piece;
        i = end;
    }
    return html;
}

} // namespace vq::StyleCardText
