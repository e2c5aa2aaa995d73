/*
 * Provides the process-wide system log, made on the first call of shared() as a writer to standard
 * error unless another one was installed before.
 */
#include "core/SystemLog.h"

#include "core/Shared.h"

#include <cstdio>
#include <mutex>

namespace vq {

const char* levelWord(LogLevel level)
{
    switch (level) {
    case LogLevel::debug: return "debug";
    case LogLevel::info: return "info";
    case LogLevel::notice: return "notice";
    case LogLevel::warning: return "warning";
    case LogLevel::error: return "error";
    case LogLevel::fault: return "fault";
    }
    return "info";
}

bool systemLogDebugWanted() { return qEnvironmentVariableIntValue("VOXQUILL_LOG_DEBUG") != 0; }

namespace {

class StandardErrorLog final : public SystemLog {
public:
    bool isEnabled(LogLevel level) const override { return level != LogLevel::debug || m_debug; }
    void write(LogLevel level, const QString&, const QString& category, const QString& text) override
    {
        // The three-value arg() fills every place in one pass, so a "%1" inside the category or
        // text stays as written. Building the line before locking keeps the mutex held for the
        // write alone.
        const QByteArray line =
            QStringLiteral("voxquill [%1] %2: %3\n").arg(category, QLatin1String(levelWord(level)), text).toUtf8();
        std::lock_guard lock(m_mutex);
        std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    }

private:
    // Read once, when the log is made.
    bool m_debug = systemLogDebugWanted();
    std::mutex m_mutex;
};

} // namespace

std::shared_ptr<SystemLog> makeStandardErrorLog() { return std::make_shared<StandardErrorLog>(); }

SystemLog& SystemLog::shared() { return Shared<SystemLog>::get(makeStandardErrorLog); }

} // namespace vq
