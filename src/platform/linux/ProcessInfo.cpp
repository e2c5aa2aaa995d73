#include "platform/linux/ProcessInfo.h"

#include <QFile>
#include <QList>

namespace vq::linuxdesktop {

std::optional<quint64> startTimeFromStat(const QByteArray& stat)
{
    // "pid (comm) state ppid ...": the command may hold anything, so fields count from the last ')'.
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0)
        return std::nullopt;
    const QList<QByteArray> fields = stat.mid(close + 1).simplified().split(' ');
    // After the command: state is field 3, start time field 22, so the 20th here (index 19).
    if (fields.size() < 20)
        return std::nullopt;
    bool ok = false;
    const quint64 start = fields.at(19).toULongLong(&ok);
    return ok ? std::optional<quint64>(start) : std::nullopt;
}

std::optional<quint64> processStartTime(qint64 pid)
{
    if (pid <= 0)
        return std::nullopt;
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return startTimeFromStat(file.read(4096));
}

std::optional<QString> flatpakId(qint64 pid)
{
    if (pid <= 0)
        return std::nullopt;
    QFile file(QStringLiteral("/proc/%1/root/.flatpak-info").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    bool inApplication = false;
    for (const QByteArray& raw : file.read(64 * 1024).split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith('['))
            inApplication = line == "[Application]";
        else if (inApplication && line.startsWith("name="))
            return QString::fromUtf8(line.mid(5)).trimmed();
    }
    return std::nullopt;
}

} // namespace vq::linuxdesktop
