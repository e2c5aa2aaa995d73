#pragma once

#include <QByteArrayView>
#include <QList>

#include <functional>

class QIODevice;

namespace vq::FileMappings {

// An address range of the process's mappings.
struct Range {
    quintptr start = 0;
    quintptr end = 0;
    bool operator==(const Range&) const = default;
};

using Wanted = std::function<bool(QByteArrayView path)>;

// The mappings read from `smaps` (the text of /proc/<pid>/smaps, read line by line) of a file
// `wanted` names whose resident pages are all the file's own: mapped without write access and
// holding no private copy of a page (a read-only segment the loader wrote relocations into holds
// some). Dropping such a range loses nothing: every page reads back from the file.
QList<Range> fileOwnPages(QIODevice& smaps, const Wanted& wanted);
// The same of this process's own mappings; none when they cannot be read.
QList<Range> ownFileOwnPages(const Wanted& wanted);

// Drops this process's resident pages of `ranges`; answers how many ranges were dropped.
int drop(const QList<Range>& ranges);

} // namespace vq::FileMappings
