#pragma once

#include <QString>

#include <memory>

namespace vq {

enum class LogLevel { debug, info, notice, warning, error, fault };

// The desktop's system log. The Linux form is the systemd journal (subsystem and category as
// fields), or standard error where no journal runs.
class SystemLog {
public:
    virtual ~SystemLog() = default;
    virtual bool isEnabled(LogLevel level) const = 0;
    virtual void write(LogLevel level, const QString& subsystem, const QString& category,
                       const QString& text) = 0;

    static SystemLog& shared();
    static void installShared(std::shared_ptr<SystemLog> log);
};

// Makes the system log of this machine: the journal when its socket exists, else standard error.
std::shared_ptr<SystemLog> makeSystemLog();

} // namespace vq
