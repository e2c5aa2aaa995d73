#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace vq {

// The fixed part of every report to "api/v1/diagnostics": six strings, the last of which is the
// report's own detail, a JSON text sent as a string value.
struct ReportEnvelope {
    QString installId;
    QString appVersion;
    QString buildType = QStringLiteral("release");
    QString osVersion;

    // The envelope of this build on this system for `installId`.
    static ReportEnvelope current(const QString& installId);
    // The compact JSON body of one report.
    QByteArray body(const QString& kind, const QString& detail) const;
};

// Texts of the reports: what leaves the machine never names the person's home folder, and a
// JSON detail is always written compactly.
namespace DiagnosticText {
// The running kernel's version as major.minor.patch ("6.1.0"); "0.0.0" when it cannot be read.
QString osVersion();
// `text` with every occurrence of the home folder's path replaced by "~".
QString withoutHome(QString text);
// The first `limit` user-perceived characters of `text` (all of it when it is not longer).
QString firstCharacters(const QString& text, qsizetype limit);
// Compact UTF-8 JSON text of an object.
QString compact(const QJsonObject& object);
// A wall-clock time (ms since 1970) as ISO-8601 in UTC with whole seconds: 2025-03-01T09:15:02Z.
QString isoSeconds(qint64 wallMs);
} // namespace DiagnosticText

} // namespace vq
