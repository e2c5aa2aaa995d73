#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace vq {

// The local log file, $XDG_STATE_HOME/Voxquill/voxquill.log, with one older generation beside it
// (voxquill.log.1). All file work runs on the queue "com.voxquill.local-log", so a caller never
// waits for the disk.
namespace LocalLog {

// Rotation happens at a reopen when the file is larger than this.
inline constexpr qint64 kRotateAboveBytes = 8'388'608;
// The file is reopened (and its size checked) after more than this went through one handle.
inline constexpr qint64 kReopenAboveBytes = 262'144;
// recentLines() reads at most this much of the end of the file.
inline constexpr qint64 kRecentTailBytes = 2'097'152;

// Queues the launch line ("---- launch <version>, pid <pid>") and returns at once.
void start();
// Queues one line stamped with `atWallMs` (ms since 1970) and returns at once. The level word is
// left out for "notice".
void line(const QString& category, const QString& levelWord, const QString& message, qint64 atWallMs);
// Waits until every queued line is written and synchronised with the disk. Never call it from
// the log's own queue.
void flushNow();
// The lines of the current file stamped within the last `windowSeconds`, each without its date.
QStringList recentLines(double windowSeconds);
// The file's location.
QUrl fileURL();
// The version written in the launch line: the application's version, else "?".
QString launchLine();

// Flushes and closes the file and forgets its location, so the next line opens it afresh under
// the current state folder (tests; a changed XDG_STATE_HOME).
void reset();

} // namespace LocalLog

} // namespace vq
