#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vq {

// The numeric rule for "newer than the running build": build metadata ("+45") and pre-release
// suffixes ("-beta") are ignored, a version that does not start with a digit is never newer, and
// a newer version beats every running version.
class UpdateVersion {
public:
    static bool isNewer(const QString& version, const QStringList& running);
    // The numbers of a version: "2.0.1+45" gives [2, 0, 1], "3.x.7" [3, 0, 7], "" [].
    static QList<qint64> parts(const QString& version);
};

} // namespace vq
