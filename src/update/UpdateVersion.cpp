/*
 * Turns version text into a list of numbers and compares two such lists from the left, with the
 * shorter one padded by zeros.
 */
#include "update/UpdateVersion.h"

namespace vq {

namespace {

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

qint64 leadingNumber(const QString& piece)
{
    qsizetype n = 0;
    while (n < piece.size() && isAsciiDigit(piece[n]))
        ++n;
    bool ok = false;
    // A piece with no leading digits and a number too large for qint64 both fail to convert and
    // count as 0.
    const qint64 value = piece.left(n).toLongLong(&ok);
    return ok ? value : 0;
}

} // namespace

QList<qint64> UpdateVersion::parts(const QString& version)
{
    QString rest = version.trimmed();
    rest = rest.left(rest.indexOf(u'+') < 0 ? rest.size() : rest.indexOf(u'+'));
    rest = rest.left(rest.indexOf(u'-') < 0 ? rest.size() : rest.indexOf(u'-'));
    if (rest.isEmpty() || !rest.front().isDigit())
        return {};
    QList<qint64> numbers;
    // Empty pieces are dropped, so "1..2" gives [1, 2].
    for (const QString& piece : rest.split(u'.', Qt::SkipEmptyParts))
        numbers.append(leadingNumber(piece));
    return numbers;
}

bool UpdateVersion::isNewer(const QString& version, const QStringList& running)
{
    const QList<qint64> mine = parts(version);
    if (mine.isEmpty() || running.isEmpty())
        return false;
    for (const QString& r : running) {
        const QList<qint64> theirs = parts(r);
        const qsizetype n = std::max(mine.size(), theirs.size());
        bool beaten = false;
        // "1.2" against "1.2.0" runs out of parts without a larger one and is not newer; "1.10"
        // beats "1.9" at 10 against 9.
        for (qsizetype i = 0; i < n && !beaten; ++i) {
            const qint64 a = i < mine.size() ? mine[i] : 0;
            const qint64 b = i < theirs.size() ? theirs[i] : 0;
            if (a < b)
                return false;
            beaten = a > b;
        }
        if (!beaten)
            return false;
    }
    return true;
}

} // namespace vq
