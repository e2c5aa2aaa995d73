/*
 * Cuts a log down to an excerpt with separate allowances for heartbeat and ordinary lines.
 * excerptOf() marks each line, pick() chooses, and the kept lines are joined in their old order.
 */
#include "diagnostics/ReportLog.h"

#include "core/LocalLog.h"

#include <algorithm>

namespace vq::ReportLog {

QStringList pick(const QList<Line>& lines)
{
    int heartbeats = kHeartbeatLines;
    int ordinary = kOrdinaryLines;
    QStringList taken;
    // Walks from the newest line back, so the allowances go to the latest lines; of 50 heartbeats
    // the oldest 10 are dropped. The reversal below restores time order.
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        int& allowance = it->first ? heartbeats : ordinary;
        if (allowance <= 0)
            continue; // older lines of the other sort may still be taken
        --allowance;
        taken << it->second;
    }
    std::reverse(taken.begin(), taken.end());
    return taken;
}

bool isHeartbeat(QStringView message) { return message.startsWith(QLatin1String("[diag] heartbeat")); }

QString excerptOf(const QStringList& lines)
{
    QList<Line> pairs;
    pairs.reserve(lines.size());
    for (const QString& line : lines) {
        // The first "] " closes the category; the heartbeat mark has a bracket of its own further
        // on. A line without one is tested whole.
        const qsizetype end = line.indexOf(QLatin1String("] "));
        const QStringView message = end < 0 ? QStringView(line) : QStringView(line).mid(end + 2);
        pairs.append({isHeartbeat(message), line});
    }
    return pick(pairs).join(QLatin1Char('\n'));
}

QString recent(double windowSeconds) { return excerptOf(LocalLog::recentLines(windowSeconds)); }

} // namespace vq::ReportLog
