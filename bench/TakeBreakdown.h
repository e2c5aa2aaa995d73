#pragma once

// Where the time of one take goes, read from the application's own log: each stage is the first
// line of its kind written after key-up, in milliseconds from key-up (the log stamps to the
// millisecond, in local time). The last stage is the bench's own read-back.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace vq::bench {

struct TakeStamps {
    qint64 keyUpSentWallMs = 0; // just before xdotool was asked to let go of the key
    qint64 keyUpWallMs = 0; // once it had (where the bench's timing starts)
    qint64 readBackWallMs = 0;
};

// The stages, in road order, and the text of the log line that marks each.
struct Stage {
    const char* name;
    const char* marker;
};
inline constexpr Stage kStages[] = {
    {"key-up seen", "finishing take ("},
    {"capture stopped", "Recording stopped, "},
    {"handed off", "recording handed off: "},
    {"answered", "] info: Transcribed "},
    {"filed", "take filed in the history before its paste"},
    {"clipboard written", ": clipboard written, the chord follows in "},
    {"paste chord posted", " posted to "},
    {"paste outcome", " (field: "},
};

// A log line's wall time in ms since 1970, or none when the line carries no stamp.
inline std::optional<qint64> stampOf(const QByteArray& line)
{
    const qsizetype space = line.indexOf(' ');
    if (space <= 0)
        return std::nullopt;
    const QDateTime at = QDateTime::fromString(QString::fromLatin1(line.left(space)),
                                               QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    if (!at.isValid())
        return std::nullopt;
    return at.toMSecsSinceEpoch();
}

// Milliseconds from key-up to each stage of `take` (a stage can come a little before the bench's
// key-up: the application may see the key go up before xdotool ends), then the read-back; none
// when the log has no such line between the key-up and five seconds after the read-back.
inline std::vector<std::optional<qint64>> stagesOf(const QByteArray& log, const TakeStamps& take)
{
    std::vector<std::optional<qint64>> out(std::size(kStages));
    for (const QByteArray& line : log.split('\n')) {
        const std::optional<qint64> at = stampOf(line);
        // The stamps are whole milliseconds: a line of the key-up's own millisecond counts.
        if (!at || *at < take.keyUpSentWallMs - 1 || *at > take.readBackWallMs + 5000)
            continue;
        for (size_t i = 0; i < std::size(kStages); ++i)
            if (!out[i] && line.contains(kStages[i].marker))
                out[i] = *at - take.keyUpWallMs;
    }
    out.push_back(take.readBackWallMs - take.keyUpWallMs);
    return out;
}

inline std::optional<qint64> medianOf(const std::vector<std::optional<qint64>>& column)
{
    std::vector<qint64> v;
    for (const auto& x : column)
        if (x)
            v.push_back(*x);
    if (v.empty())
        return std::nullopt;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

inline void printCell(const std::optional<qint64>& ms)
{
    if (ms)
        std::printf(" %6lld", static_cast<long long>(*ms));
    else
        std::printf(" %6s", "-");
}

// Prints one row per take and the medians: ms from key-up to each stage.
inline void printBreakdown(const QByteArray& log, const std::vector<TakeStamps>& takes)
{
    if (takes.empty())
        return;
    std::vector<std::vector<std::optional<qint64>>> rows;
    for (const TakeStamps& t : takes)
        rows.push_back(stagesOf(log, t));
    std::printf("ms from key-up:");
    for (const Stage& s : kStages)
        std::printf(" | %s", s.name);
    std::printf(" | read back\n");
    for (size_t r = 0; r < rows.size(); ++r) {
        std::printf("take %zu:", r + 1);
        for (const auto& v : rows[r])
            printCell(v);
        std::printf("\n");
    }
    std::printf("median:");
    for (size_t c = 0; c < rows.front().size(); ++c) {
        std::vector<std::optional<qint64>> column;
        for (const auto& row : rows)
            column.push_back(row[c]);
        printCell(medianOf(column));
    }
    std::printf("\n");
}

} // namespace vq::bench
