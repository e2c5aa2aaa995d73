#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace vq {

// What one delivered take carries about its dictate key's release grace: the key, the window
// applied, the gaps of the presses caught, cut and nearly missed since the last report, and the
// learned grace's end. Passed unchanged to the transcription request.
struct ReleaseGraceReport {
    QString key;
    qint64 graceMs = 0;
    QList<qint64> caught;
    QList<qint64> cuts;
    QList<qint64> nearMisses;
    std::optional<QDateTime> expiresAt;

    bool operator==(const ReleaseGraceReport&) const = default;
};

} // namespace vq
