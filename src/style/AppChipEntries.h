#pragma once

#include "style/WritingStyle.h"

#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <optional>

namespace vq {

// One chip of a category's application row.
struct AppChipEntry {
    // Its identity in the row: the built-in row's first id (its name without ids), or the id the
    // person assigned.
    QString key;
    QString name;
    // The installed id whose icon the tile shows; none for a built-in application not installed.
    std::optional<QString> appId;
    quint32 color = 0; // 0xRRGGBB
    // Assigned by the person: only these can be taken out.
    bool own = false;
    bool operator==(const AppChipEntry&) const = default;
};

// The chips of a category: its featured built-in applications in table order (but those the
// person moved to another category), then the person's own applications for it in id order, each
// listed once.
class AppChipEntries {
public:
    // The monogram colour of a person's own application.
    static constexpr quint32 kOwnColor = 0x9AA09A;

    struct Links {
        std::function<bool(const QString& id)> isInstalled;
        std::function<QString(const QString& id)> nameOf;
    };

    static QList<AppChipEntry> of(StyleCategory category, const QMap<QString, StyleCategory>& assignments,
                                  const Links& links);
};

} // namespace vq
