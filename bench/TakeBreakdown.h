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
#include <cstring>
#include <optional>
#include <vector>

namespace vq::bench {

struct TakeStamps {
    qint64 keyUpSentWallMs = 0; // just before xdotool was asked to let go of the key
    qint64 keyUpWallMs = 0; // once it had (where the bench's timing starts)
    qint64 readBackWallMs = 0;
};

// The stages, in road order, and the text of the log line that marks each; a stage with `after`
// is the first such line after the line of the stage of that index (our own reads of the clipboard
// come before the write).
struct Stage {
    const char* name;
    const char* marker;
    int after = -1;
};
inline constexpr Stage kStages[] = {
    {"key-up seen", "finishing take ("},
    {"capture stopped", "Recording stopped, "},
    {"handed off", "recording handed off: "},
    {"answered", "] info: Transcribed "},
    {"filed", "take filed in the history before its paste"},
    {"clipboard written", ": clipboard written, the chord follows in "},
    {"paste chord posted", " posted to "},
    {"clipboard asked for", "] info: clipboard: ", 5},
    {"paste outcome", " (field: "},
};
// In the line of the clipboard's first request after the write: how long our main thread was
// awake before it met the request, the most the request can have waited for us.
inline constexpr const char* kAwakeMarker = "(main thread awake ";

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
// when the log has no such line between the key-up and five seconds after the read-back. Last, the
// most the target's first request for the clipboard waited for our main thread.
inline std::vector<std::optional<qint64>> stagesOf(const QByteArray& log, const TakeStamps& take)
{
    std::vector<std::optional<qint64>> out(std::size(kStages));
    std::optional<qint64> awake;
    for (const QByteArray& line : log.split('\n')) {
        const std::optional<qint64> at = stampOf(line);
        // The stamps are whole milliseconds: a line of the key-up's own millisecond counts.
        if (!at || *at < take.keyUpSentWallMs - 1 || *at > take.readBackWallMs + 5000)
            continue;
        for (size_t i = 0; i < std::size(kStages); ++i) {
            const int after = kStages[i].after;
            if (out[i] || !line.contains(kStages[i].marker) || (after >= 0 && !out[size_t(after)]))
                continue;
            out[i] = *at - take.keyUpWallMs;
            if (const qsizetype a = line.indexOf(kAwakeMarker); a >= 0 && after >= 0) {
                const QByteArray rest = line.mid(a + qsizetype(std::strlen(kAwakeMarker)));
                bool ok = false;
                const double ms = rest.left(rest.indexOf(' ')).toDouble(&ok);
                if (ok)
                    awake = qint64(ms + 0.5);
            }
        }
    }
    out.push_back(take.readBackWallMs - take.keyUpWallMs);
    out.push_back(awake);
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
    std::printf(" | read back | our wait for the request\n");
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
    // The chord's road to the words, split where our part ends: the target asks for the clipboard
    // (its key handling and the server's), then reads and shows it (its own and the reader's); our
    // main thread's only part is the request's wait for it.
    const auto column = [&](size_t c) {
        std::vector<std::optional<qint64>> out;
        for (const auto& row : rows)
            out.push_back(row[c]);
        return out;
    };
    const auto between = [&](size_t from, size_t to) {
        std::vector<std::optional<qint64>> out;
        for (const auto& row : rows)
            out.push_back(row[from] && row[to] ? std::optional(*row[to] - *row[from]) : std::nullopt);
        return medianOf(out);
    };
    const size_t chord = 6, asked = 7, readBack = std::size(kStages);
    std::printf("chord to read back (median ms):");
    printCell(between(chord, readBack));
    std::printf("; chord to the target's request:");
    printCell(between(chord, asked));
    std::printf("; request to read back:");
    printCell(between(asked, readBack));
    std::printf("; of which ours, the request's wait for our main thread, at most:");
    printCell(medianOf(column(readBack + 1)));
    std::printf("\n");
}

} // namespace vq::bench
