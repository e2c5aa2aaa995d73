#include "platform/SystemLog.h"

#include "core/Shared.h"

#include <QFileInfo>

#include <cstdio>
#include <mutex>

#include <syslog.h>
#include <systemd/sd-journal.h>

namespace vq {

namespace {

int priorityOf(LogLevel level)
{
    switch (level) {
    case LogLevel::debug: return LOG_DEBUG;
    case LogLevel::info: return LOG_INFO;
    case LogLevel::notice: return LOG_NOTICE;
    case LogLevel::warning: return LOG_WARNING;
    case LogLevel::error: return LOG_ERR;
    case LogLevel::fault: return LOG_CRIT;
    }
    return LOG_INFO;
}

const char* wordOf(LogLevel level)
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

// Debug messages are kept out of the system log unless asked for, as the system logger does.
bool debugWanted() { return qEnvironmentVariableIntValue("VOXQUILL_LOG_DEBUG") != 0; }

class JournalLog final : public SystemLog {
public:
    bool isEnabled(LogLevel level) const override { return level != LogLevel::debug || m_debug; }
    void write(LogLevel level, const QString& subsystem, const QString& category,
               const QString& text) override
    {
        sd_journal_send("MESSAGE=%s", text.toUtf8().constData(), "PRIORITY=%d", priorityOf(level),
                        "SYSLOG_IDENTIFIER=voxquill", "VOXQUILL_SUBSYSTEM=%s",
                        subsystem.toUtf8().constData(), "VOXQUILL_CATEGORY=%s",
                        category.toUtf8().constData(), nullptr);
    }

private:
    bool m_debug = debugWanted();
};

class StderrLog final : public SystemLog {
public:
    bool isEnabled(LogLevel level) const override { return level != LogLevel::debug || m_debug; }
    void write(LogLevel level, const QString&, const QString& category, const QString& text) override
    {
        const QByteArray line = QStringLiteral("voxquill [%1] %2: %3\n")
                                    .arg(category, QLatin1String(wordOf(level)), text)
                                    .toUtf8();
        std::lock_guard lock(m_mutex);
        std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    }

private:
    bool m_debug = debugWanted();
    std::mutex m_mutex;
};

} // namespace

std::shared_ptr<SystemLog> makeSystemLog()
{
    if (QFileInfo::exists(QStringLiteral("/run/systemd/journal/socket")))
        return std::make_shared<JournalLog>();
    return std::make_shared<StderrLog>();
}

SystemLog& SystemLog::shared() { return SharedSlot<SystemLog>::get(makeSystemLog); }

void SystemLog::installShared(std::shared_ptr<SystemLog> log) { SharedSlot<SystemLog>::install(std::move(log)); }

} // namespace vq
