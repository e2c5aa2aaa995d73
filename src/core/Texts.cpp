/*
 * Looks up texts by key in a compiled table and fills their placeholders. The constructor loads
 * the table, start() installs the shared object's translator in the application, and the
 * destructor takes it out again if the application still exists. has() and text() ask this
 * object's own translator and so work without start(), while substitute() needs no table at all.
 */
#include "core/Texts.h"

#include "core/Shared.h"

#include <QCoreApplication>

namespace vq {

Texts::Texts(const QString& tablePath) { m_loaded = m_translator.load(tablePath); }

Texts::~Texts()
{
    if (m_installed && QCoreApplication::instance())
        QCoreApplication::removeTranslator(&m_translator);
}

Texts& Texts::shared()
{
    return Shared<Texts>::get([] { return std::make_shared<Texts>(); });
}

void Texts::start()
{
    Texts& texts = shared();
    // Once installed, further calls do nothing. A call made before the application object exists
    // leaves the flag unset, so a later one can still install.
    if (!texts.m_installed && QCoreApplication::instance())
        texts.m_installed = QCoreApplication::installTranslator(&texts.m_translator);
}

bool Texts::has(const QString& key) const
{
    return !m_translator.translate(nullptr, key.toUtf8().constData()).isNull();
}

QString Texts::text(const QString& key) const
{
    const QString found = m_translator.translate(nullptr, key.toUtf8().constData());
    return found.isNull() ? key : found;
}

QString Texts::substitute(QStringView pattern, const QList<QString>& values)
{
    QString out;
    out.reserve(pattern.size());
    qsizetype next = 0; // the value the next unnumbered placeholder takes
    const qsizetype n = pattern.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = pattern[i];
        if (c != QLatin1Char('%') || i + 1 >= n) {
            out += c;
            ++i;
            continue;
        }
        if (pattern[i + 1] == QLatin1Char('%')) {
            out += QLatin1Char('%');
            i += 2;
            continue;
        }
        // Optional position "N$", then the conversion "@" or "lld".
        qsizetype j = i + 1;
        qsizetype position = -1;
        qsizetype digitsEnd = j;
        // At most three digits, so toInt() can't overflow; "%1234$@" has no "$" after "123" and is
        // kept as written.
        while (digitsEnd < n && pattern[digitsEnd].isDigit() && digitsEnd - j < 3)
            ++digitsEnd;
        if (digitsEnd > j && digitsEnd < n && pattern[digitsEnd] == QLatin1Char('$')) {
            const int number = pattern.mid(j, digitsEnd - j).toInt();
            position = number >= 1 ? number - 1 : -2; // "%0$@" names no value
            j = digitsEnd + 1;
        }
        qsizetype length = 0;
        if (j < n && pattern[j] == QLatin1Char('@'))
            length = 1;
        else if (pattern.mid(j, 3) == QLatin1String("lld"))
            length = 3;
        if (length == 0 || position == -2) {
            out += c; // not a placeholder: keep it as written
            ++i;
            continue;
        }
        // A numbered placeholder doesn't move the count: "%2$@ %@" with the values a and b gives
        // "b a".
        const qsizetype index = position >= 0 ? position : next++;
        if (index < values.size())
            out += values[index];
        else
            out += pattern.mid(i, j + length - i); // no value: the gap stays visible
        i = j + length;
    }
    return out;
}

} // namespace vq
