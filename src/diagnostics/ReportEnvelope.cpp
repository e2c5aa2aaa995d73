/*
 * Builds the JSON body of a diagnostics report and the texts that go into it. current() gathers
 * what stays the same for the run, and body() adds the kind and detail of one report. The detail
 * is itself JSON text, usually made by compact(), and is escaped as a string value inside the
 * outer object.
 */
#include "diagnostics/ReportEnvelope.h"

#include "core/Encoding.h"
#include "service/Env.h"

#include <QDateTime>
#include <QDir>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include <sys/utsname.h>

namespace vq {

ReportEnvelope ReportEnvelope::current(const QString& installId)
{
    ReportEnvelope envelope;
    envelope.installId = installId;
    envelope.appVersion = Env::appVersion();
    envelope.osVersion = DiagnosticText::osVersion();
    return envelope;
}

QByteArray ReportEnvelope::body(const QString& kind, const QString& detail) const
{
    Json::ObjectWriter object;
    object.required("installId", installId)
        .required("kind", kind)
        .required("appVersion", appVersion)
        .required("buildType", buildType)
        .required("osVersion", osVersion)
        .required("detail", detail);
    return QJsonDocument(object.finish()).toJson(QJsonDocument::Compact);
}

namespace DiagnosticText {

QString osVersion()
{
    utsname name{};
    if (uname(&name) != 0)
        return QStringLiteral("0.0.0");
    // "6.1.0-18-amd64": the leading numbers only, padded to three.
    static const QRegularExpression numbers(QStringLiteral("^(\\d+)(?:\\.(\\d+))?(?:\\.(\\d+))?"));
    const QRegularExpressionMatch match = numbers.match(QString::fromLocal8Bit(name.release));
    if (!match.hasMatch())
        return QStringLiteral("0.0.0");
    QStringList parts;
    for (int i = 1; i <= 3; ++i) {
        const QString part = match.captured(i);
        // Going through a number drops leading zeros, so "08" becomes "8".
        parts << (part.isEmpty() ? QStringLiteral("0") : QString::number(part.toLongLong()));
    }
    return parts.join(QLatin1Char('.'));
}

QString withoutHome(QString text)
{
    const QString home = QDir::homePath();
    // A home of "/" would turn every slash into "~".
    if (home.isEmpty() || home == QLatin1String("/"))
        return text;
    return text.replace(home, QStringLiteral("~"));
}

QString firstCharacters(const QString& text, qsizetype limit)
{
    if (text.size() <= limit)
        return text; // a character is at least one UTF-16 unit
    // Counts grapheme clusters, so a cut never splits a surrogate pair or parts a letter from its
    // combining accent: "e" plus an accent is two units but one character.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    qsizetype at = 0;
    while (count < limit) {
        const qsizetype next = finder.toNextBoundary();
        // No boundary is left: the text has more units than `limit` but not more characters, so it
        // is returned whole.
        if (next < 0)
            return text;
        at = next;
        ++count;
    }
    return text.left(at);
}

QString compact(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString isoSeconds(qint64 wallMs)
{
    // The milliseconds are dropped, not rounded: 1999 gives 1970-01-01T00:00:01Z.
    return QDateTime::fromMSecsSinceEpoch(wallMs, Qt::UTC).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ"));
}

} // namespace DiagnosticText

} // namespace vq
