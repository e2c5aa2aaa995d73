#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace vq {

// The excerpt of the recent log that goes with a feedback report: the newest 800 ordinary lines
// and the newest 40 heartbeat lines (the recorder's "[diag] heartbeat" lines, which would crowd
// out everything else during a long take), in time order.
namespace ReportLog {

inline constexpr int kOrdinaryLines = 800;
inline constexpr int kHeartbeatLines = 40;

// One line of the log and whether it is a heartbeat line.
using Line = QPair<bool, QString>;

// Chooses the excerpt's lines from `lines`, oldest first; answers them oldest first.
QStringList pick(const QList<Line>& lines);
// Whether a log message is a heartbeat line.
bool isHeartbeat(QStringView message);
// The excerpt of the local log's last `windowSeconds`: lines without their date, joined by "\n".
// Reads the file: never on the main thread.
QString recent(double windowSeconds);
// The same from given lines (each "<time> [Category] <message>").
QString excerptOf(const QStringList& lines);

} // namespace ReportLog

} // namespace vq
