/*
 * Sends log lines to the systemd journal, or to the standard error log when the journal's socket
 * is not there. makeSystemLog() makes that choice once, at its call, and a log made earlier does
 * not change over.
 */
#include "platform/SystemJournal.h"

#include <QFileInfo>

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
    // Reached only by a value outside the enumerators, which is then logged as information.
    return LOG_INFO;
}

class JournalLog final : public SystemLog {
public:
    bool isEnabled(LogLevel level) const override { return level != LogLevel::debug || m_debug; }
    void write(LogLevel level, const QString& subsystem, const QString& category, const QString& text) override
    {
        // Each field is a printf format followed by its argument, and the closing nullptr ends the
        // list. The toUtf8() temporaries live until the call returns.
        sd_journal_send("MESSAGE=%s", text.toUtf8().constData(), "PRIORITY=%d", priorityOf(level),
                        "SYSLOG_IDENTIFIER=voxquill", "VOXQUILL_SUBSYSTEM=%s", subsystem.toUtf8().constData(),
                        "VOXQUILL_CATEGORY=%s", category.toUtf8().constData(), nullptr);
    }

private:
    bool m_debug = systemLogDebugWanted();
};

} // namespace

std::shared_ptr<SystemLog> makeSystemLog()
{
    if (QFileInfo::exists(QStringLiteral("/run/systemd/journal/socket")))
        return std::make_shared<JournalLog>();
    return makeStandardErrorLog();
}

} // namespace vq
