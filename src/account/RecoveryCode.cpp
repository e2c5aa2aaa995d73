/*
 * Cleans up a typed recovery code, and both the grouping and the completeness check work on that
 * cleaned form, so they agree on what counts.
 */
#include "account/RecoveryCode.h"

#include <QStringList>

namespace vq {

namespace {

// The code points of a text (letters outside the basic plane count once).
QList<uint> codePoints(const QString& text) { return text.toUcs4(); }

} // namespace

QString RecoveryCode::normalized(const QString& text)
{
    QString out;
    // Upper-casing first lets the replacements catch small letters too: "ol-i5 b" becomes "0115B".
    for (const uint c : codePoints(text.toUpper())) {
        if (c == 'O')
            out += QLatin1Char('0');
        else if (c == 'I' || c == 'L')
            out += QLatin1Char('1');
        else if (c != ' ' && c != '-' && QChar::isLetterOrNumber(char32_t(c)))
            out += QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
    }
    return out;
}

QString RecoveryCode::grouped(const QString& text)
{
    const QList<uint> code = codePoints(normalized(text));
    QStringList runs;
    // Ten characters give runs of 4, 4 and 2; an empty code gives an empty text.
    for (qsizetype at = 0; at < code.size(); at += 4) {
        const QList<uint> run = code.mid(at, 4);
        runs << QString::fromUcs4(reinterpret_cast<const char32_t*>(run.constData()), run.size());
    }
    return runs.join(QLatin1Char('-'));
}

// Spaces and hyphens don't count towards the length, so a grouped code passes as well.
bool RecoveryCode::isComplete(const QString& text) { return codePoints(normalized(text)).size() == kLength; }

} // namespace vq
