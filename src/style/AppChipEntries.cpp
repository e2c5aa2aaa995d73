/*
 * Builds a category's chips in two passes, the featured table rows first and the person's
 * assignments second. The second pass can take out a chip of the first, so their order matters.
 */
#include "style/AppChipEntries.h"

#include "style/AppStyleTable.h"

namespace vq {

QList<AppChipEntry> AppChipEntries::of(StyleCategory category, const QMap<QString, StyleCategory>& assignments,
                                       const Links& links)
{
    QList<AppChipEntry> entries;
    for (const KnownApp& app : AppStyleTable::apps()) {
        if (app.category != category || !app.featured)
            continue;
        const std::optional<QString> installed = AppStyleTable::installedId(links.isInstalled, app);
        if (installed) {
            // A featured personal application assigned to work is left out of personal here, and
            // the loop below adds it to work.
            const auto moved = assignments.constFind(*installed);
            if (moved != assignments.constEnd() && *moved != category)
                continue;
        }
        entries.append({app.id(), app.name, installed, app.color, false});
    }
    // QMap keeps its keys in ascending order.
    for (auto it = assignments.constBegin(); it != assignments.constEnd(); ++it) {
        if (*it != category)
            continue;
        const QString& id = it.key();
        // An application assigned to the category it already had would show twice; the person's
        // entry replaces the built-in one and moves to the end.
        entries.removeIf([&](const AppChipEntry& e) { return e.appId == id; });
        entries.append({id, links.nameOf(id), id, kOwnColor, true});
    }
    return entries;
}

} // namespace vq
