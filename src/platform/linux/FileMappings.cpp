#include "platform/linux/FileMappings.h"

#include <QFile>

#include <optional>

#include <sys/mman.h>

namespace vq::FileMappings {

namespace {

// A mapping's first line: "start-end perms offset device inode path".
struct Mapping {
    Range range;
    bool writable = true;
    QByteArray path;
    qint64 residentKb = 0;
    qint64 privateCopiesKb = -1;
};

std::optional<Mapping> mappingOf(QByteArrayView line)
{
    const qsizetype dash = line.indexOf('-');
    const qsizetype space = line.indexOf(' ');
    if (dash <= 0 || space < dash || line.size() < space + 5)
        return std::nullopt;
    bool startRead = false;
    bool endRead = false;
    Mapping m;
    m.range.start = line.first(dash).toULongLong(&startRead, 16);
    m.range.end = line.sliced(dash + 1, space - dash - 1).toULongLong(&endRead, 16);
    if (!startRead || !endRead)
        return std::nullopt;
    m.writable = line.at(space + 2) != '-';
    // The path follows the inode; it may hold spaces.
    const qsizetype at = line.indexOf('/');
    if (at >= 0)
        m.path = line.sliced(at).trimmed().toByteArray();
    return m;
}

// The kB of a field line ("Rss:    120 kB"), or none when the line is not that field.
std::optional<qint64> fieldKb(QByteArrayView line, QByteArrayView field)
{
    if (!line.startsWith(field))
        return std::nullopt;
    QByteArrayView value = line.sliced(field.size()).trimmed();
    if (const qsizetype unit = value.indexOf(' '); unit >= 0)
        value = value.first(unit);
    bool read = false;
    const qint64 kb = value.toLongLong(&read);
    return read ? std::optional<qint64>(kb) : std::nullopt;
}

} // namespace

QList<Range> fileOwnPages(QIODevice& smaps, const Wanted& wanted)
{
    QList<Range> ranges;
    std::optional<Mapping> current;
    const auto close = [&] {
        if (current && !current->writable && current->privateCopiesKb == 0 && current->residentKb > 0 &&
            !current->path.isEmpty() && wanted(current->path))
            ranges.append(current->range);
        current.reset();
    };
    // Line by line into one buffer: the text of a large process runs to a megabyte.
    char buffer[8192];
    bool cut = false;
    for (qint64 n; (n = smaps.readLine(buffer, sizeof buffer)) > 0;) {
        const QByteArrayView line(buffer, n);
        const bool whole = line.endsWith('\n');
        // The rest of a line longer than the buffer is no line of its own.
        if (std::exchange(cut, !whole))
            continue;
        // A field line starts with its name and a colon; a mapping's line with its hex range.
        const qsizetype colon = line.indexOf(':');
        const qsizetype space = line.indexOf(' ');
        if (colon < 0 || (space >= 0 && space < colon)) {
            close();
            if (whole)
                current = mappingOf(line);
            continue;
        }
        if (!current)
            continue;
        if (const std::optional<qint64> kb = fieldKb(line, "Rss:"))
            current->residentKb = *kb;
        else if (const std::optional<qint64> copies = fieldKb(line, "Anonymous:"))
            current->privateCopiesKb = *copies;
    }
    close();
    return ranges;
}

QList<Range> ownFileOwnPages(const Wanted& wanted)
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return {};
    return fileOwnPages(smaps, wanted);
}

int drop(const QList<Range>& ranges)
{
    int dropped = 0;
    for (const Range& r : ranges)
        if (r.end > r.start && madvise(reinterpret_cast<void*>(r.start), r.end - r.start, MADV_DONTNEED) == 0)
            ++dropped;
    return dropped;
}

} // namespace vq::FileMappings
