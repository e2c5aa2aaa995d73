/*
 * One pattern serves both functions, so they agree on what a link is; brackets that don't fit it
 * stay as plain text.
 */
#include "kit/LinkedText.h"

#include <QRegularExpression>

namespace vq {

namespace {

const QRegularExpression& link()
{
    static const QRegularExpression pattern(QStringLiteral("\\[([^\\]]+)\\]\\(([^)\\s]+)\\)"));
    return pattern;
}

} // namespace

QString linkedText(const QString& text, const QColor& tint)
{
    QString out;
    qsizetype at = 0;
    for (auto it = link().globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += text.mid(at, m.capturedStart() - at).toHtmlEscaped();
        // The three-argument arg() fills all places in one pass, so a "%3" inside an address is
        // not replaced in turn.
        out += QStringLiteral("<a href=\"%1\" style=\"color:%2; text-decoration:none\">%3</a>")
                   .arg(m.captured(2).toHtmlEscaped(), tint.name(), m.captured(1).toHtmlEscaped());
        at = m.capturedEnd();
    }
    return out + text.mid(at).toHtmlEscaped();
}

QString linkedTextWords(const QString& text)
{
    QString out = text;
    return out.replace(link(), QStringLiteral("\\1"));
}

} // namespace vq
