#include "core/QtMessages.h"

#include "core/LocalLog.h"
#include "core/Logger.h"
#include "core/ProcessEnd.h"

#include <QString>

#include <cstring>

namespace vq {

namespace {

LogLevel levelOf(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return LogLevel::debug;
    case QtInfoMsg: return LogLevel::info;
    case QtWarningMsg: return LogLevel::warning;
    case QtCriticalMsg: return LogLevel::error;
    case QtFatalMsg: return LogLevel::fault;
    }
    return LogLevel::warning;
}

QtMessageHandler g_previous = nullptr;
// A message raised while one is being logged (by the log itself) goes to Qt's own handler.
thread_local bool t_logging = false;

void handleQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (t_logging) {
        if (g_previous)
            g_previous(type, context, message);
        return;
    }
    t_logging = true;
    const char* category = context.category;
    const bool named = category && *category && std::strcmp(category, "default") != 0;
    const Logger logger(named ? QString::fromUtf8(category) : QStringLiteral("Qt"));
    logger.log(levelOf(type), LogLine(message));
    // Qt aborts after a fatal message: the local log must hold it first.
    if (type == QtFatalMsg)
        LocalLog::flushNow();
    // Qt's display plugin calls exit(1) right after this warning.
    if (type == QtWarningMsg && message.startsWith(QLatin1String("The X11 connection broke")))
        ProcessEnd::skipStaticTeardown(1);
    t_logging = false;
}

} // namespace

void installQtMessageHandler()
{
    QtMessageHandler previous = qInstallMessageHandler(handleQtMessage);
    if (previous != handleQtMessage)
        g_previous = previous;
}

} // namespace vq
