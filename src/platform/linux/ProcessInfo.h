#pragma once

#include <QString>

#include <optional>

namespace vq::linuxdesktop {

// The start time of a process in clock ticks since boot (/proc/<pid>/stat, field 22), or nothing
// when there is no such process. With the pid, it names one process for its whole life.
std::optional<quint64> processStartTime(qint64 pid);

// The Flatpak application id of a sandboxed process (its /.flatpak-info), or nothing.
std::optional<QString> flatpakId(qint64 pid);

// The start time as read from the text of a stat file (exposed for tests: the command name in
// parentheses may itself hold spaces and parentheses).
std::optional<quint64> startTimeFromStat(const QByteArray& stat);

} // namespace vq::linuxdesktop
