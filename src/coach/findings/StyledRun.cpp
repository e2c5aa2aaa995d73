/*
 * Turns styled runs into what a view can draw: markup for Qt's styled text, or words cut into
 * pieces for a view that wraps them itself. For markup, each run is escaped before its tags go
 * round it, so the text cannot add tags of its own. Both forms of words() end in the same cutter,
 * which closes a piece at the end of a run and a word at white space.
 */
#include "coach/findings/StyledRun.h"

namespace vq::StyledRuns {

namespace {

// Escaped, with line breaks as <br> and every space after another as a no-break space, so that
// the styled-text renderer neither reads markup in it nor folds its white space.
QString escaped(const QString& text)
{
    QString out;
    out.reserve(text.size() + 8);
    QChar previous;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '&': out += QLatin1String("&amp;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\n': out += QLatin1String("<br>"); break;
        // Three spaces become a plain one and two no-break ones: the width stays and the line can
        // still wrap at the first.
        case ' ': out += previous == u' ' ? QStringLiteral("&nbsp;") : QStringLiteral(" "); break;
        default: out += c;
        }
        previous = c;
    }
    return out;
}

} // namespace

StyledText verbatim(const QString& text)
{
    if (text.isEmpty())
        return {};
    return {StyledRun{text}};
}

QString plain(const StyledText& runs)
{
    QString out;
    for (const StyledRun& run : runs)
        out += run.text;
    return out;
}

QString markup(const StyledText& runs, const QColor& strong)
{
    QString out;
    for (const StyledRun& run : runs) {
        QString piece = escaped(run.text);
        if (run.underline)
            piece = QLatin1String("<u>") + piece + QLatin1String("</u>");
        // Tags are wrapped from the inside out, underline, then bold, then colour, so they close
        // in the right order. A default QColor is invalid and leaves strong text in the view's own
        // colour.
        if (run.strong) {
            piece = QLatin1String("<b>") + piece + QLatin1String("</b>");
            if (strong.isValid())
                piece = QLatin1String("<font color=\"") + strong.name(QColor::HexArgb) + QLatin1String("\">") + piece +
                    QLatin1String("</font>");
        }
        out += piece;
    }
    return out;
}

// `pieces` gathers the current word across runs, `piece` one run's share of it. A strong "un"
// followed by a plain "do it" gives a first word of two pieces, "un" and "do", with a space after
// it, then the word "it" without one.
QVariantList words(const QList<Styled>& runs)
{
    QVariantList words;
    QVariantList pieces;
    const auto endWord = [&](bool space) {
        if (pieces.isEmpty()) {
            // A space before any word, or a second one: the word before keeps its one space.
            if (space && !words.isEmpty()) {
                // toMap gives a copy, so the changed map has to be written back into the list.
                QVariantMap last = words.constLast().toMap();
                last.insert(QStringLiteral("space"), true);
                words.last() = last;
            }
            return;
        }
        words.append(QVariantMap{{QStringLiteral("pieces"), pieces}, {QStringLiteral("space"), space}});
        pieces.clear();
    };
    for (const Styled& run : runs) {
        QString piece;
        const auto flush = [&] {
            if (piece.isEmpty())
                return;
            QVariantMap map = run.style;
            // Inserted after the style is copied, so the run's text wins over a style entry of the
            // same name.
            map.insert(QStringLiteral("text"), piece);
            pieces.append(map);
            piece.clear();
        };
        for (const QChar c : run.text) {
            // Line breaks and tabs count as spaces too, so unlike in markup() a line break is not
            // kept here.
            if (c.isSpace()) {
                flush();
                endWord(true);
            } else {
                piece += c;
            }
        }
        // The end of a run closes the piece but not the word, so a style change inside a word does
        // not split it.
        flush();
    }
    // Closes a word that reaches the end of the text; after trailing white space there is nothing
    // left to close.
    endWord(false);
    return words;
}

QVariantList words(const StyledText& runs)
{
    QList<Styled> styled;
    for (const StyledRun& run : runs)
        styled.append(
            {run.text, {{QStringLiteral("strong"), run.strong}, {QStringLiteral("underline"), run.underline}}});
    return words(styled);
}

} // namespace vq::StyledRuns
