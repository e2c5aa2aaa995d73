/*
 * Looks up interface texts with qtTrId and, for keys that carry values, turns the values into
 * strings and has Texts::substitute fill them in; whole numbers become plain digits without locale
 * grouping.
 */
#include "core/Localized.h"

#include <QCoreApplication>

namespace vq {

QString localized(const char* key) { return qtTrId(key); }

QString localized(const QString& key) { return qtTrId(key.toUtf8().constData()); }

QString localized(const char* key, const QString& value) { return Texts::substitute(qtTrId(key), {value}); }

QString localized(const char* key, qint64 number) { return Texts::substitute(qtTrId(key), {QString::number(number)}); }

QString localized(const QString& key, const QList<TextArg>& values)
{
    QList<QString> texts;
    texts.reserve(values.size());
    for (const TextArg& v : values)
        texts.append(v.text());
    return Texts::substitute(localized(key), texts);
}

} // namespace vq
