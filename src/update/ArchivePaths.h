#pragma once

// The rules for the paths of a release archive's entries, shared by the program and the archive
// reader's library (ArchiveModule).

#include <QString>
#include <QStringList>

namespace vq::ArchivePaths {

// An entry's path: false when it is empty, absolute, or holds "..".
inline bool pathStaysInside(const QString& entryPath)
{
    return !entryPath.isEmpty() && !entryPath.startsWith(u'/') && !entryPath.split(u'/').contains(QStringLiteral(".."));
}

// A link's target, read from the folder holding the link at `linkPath`: false when it is empty,
// absolute, or steps outside the tree.
inline bool linkStaysInside(const QString& linkPath, const QString& target)
{
    if (!pathStaysInside(linkPath) || target.isEmpty() || target.startsWith(u'/'))
        return false;
    int depth = 0;
    const QStringList folder = linkPath.split(u'/');
    for (qsizetype i = 0; i + 1 < folder.size(); ++i)
        depth += folder[i].isEmpty() || folder[i] == u"." ? 0 : 1;
    for (const QString& part : target.split(u'/')) {
        if (part.isEmpty() || part == u".")
            continue;
        depth += part == u".." ? -1 : 1;
        if (depth < 0)
            return false;
    }
    return true;
}

} // namespace vq::ArchivePaths
