#pragma once

#include <QString>

#include <memory>

namespace vq {

enum class LogLevel {
    debug,
    info,
    notice,
    warning,
    error,
    fault
};

// The word a level is written with ("debug", "info", "notice", "warning", "error", "fault").
const char* levelWord(LogLevel level);

// Where log lines go besides the local file: the desktop's system log. The shell installs the
// machine's own (platform/SystemJournal.h); until then, and in tools, lines go to standard error.
class SystemLog {
public:
    virtual ~SystemLog() = default;
    virtual bool isEnabled(LogLevel level) const = 0;
    virtual void write(LogLevel level, const QString& subsystem, const QString& category, const QString& text) = 0;

    static SystemLog& shared();
};

// Lines on standard error, one per call ("voxquill [Category] level: text").
std::shared_ptr<SystemLog> makeStandardErrorLog();

// Debug lines are kept out of the system log unless VOXQUILL_LOG_DEBUG asks for them.
bool systemLogDebugWanted();

} // namespace vq
