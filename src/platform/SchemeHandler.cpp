#include "platform/SchemeHandler.h"

namespace vq {

QString SchemeHandler::execLine(const QString& executable)
{
    // Inside double quotes, `"`, `` ` ``, `$` and `\` take a backslash; a `%` is written twice.
    QString quoted;
    for (const QChar c : executable) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += QLatin1Char('\\');
        if (c == u'%')
            quoted += QLatin1Char('%');
        quoted += c;
    }
    QString line = QLatin1Char('"') + quoted + QStringLiteral("\" %u");
    // The file's own string escapes: every backslash is written twice.
    line.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return line;
}

} // namespace vq
