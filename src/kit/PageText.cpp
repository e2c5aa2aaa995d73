/*
 * Turns light markup into styled text in one pass: two flags hold whether a colour or bold run is
 * open, and a mark flips its flag.
 */
#include "kit/PageText.h"

#include "core/Localized.h"
#include "kit/FrameTokens.h"

namespace vq {

QString PageText::accentedMarkup(const QString& text, const QColor& accent)
{
    QString out;
    bool emphasis = false;
    bool strong = false;
    // name() gives #RRGGBB, so any alpha in `accent` is dropped.
    const QString open = QStringLiteral("<font color=\"%1\">").arg(accent.name());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Tested before the single marks, or a pair would open and close an emphasis.
        if (c == QLatin1Char('*') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('*')) {
            out += strong ? QStringLiteral("</b>") : QStringLiteral("<b>");
            strong = !strong;
            ++i;
        } else if (c == QLatin1Char('*') || c == QLatin1Char('_')) {
            // Asterisk and underscore share this flag.
            out += emphasis ? QStringLiteral("</font>") : open;
            emphasis = !emphasis;
        } else {
            out += QString(c).toHtmlEscaped();
        }
    }
    // An unclosed mark ends with the text.
    if (emphasis)
        out += QStringLiteral("</font>");
    if (strong)
        out += QStringLiteral("</b>");
    return out;
}

QString PageText::accented(const QString& key) { return accentedMarkup(localized(key), FrameTokens::accent()); }

} // namespace vq
