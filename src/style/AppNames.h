#pragma once

#include <QHash>
#include <QString>

namespace vq {

class AppCatalog;

// An application's name by its id, and whether its icon can be asked of the catalogue.
struct AppName {
    QString name;
    // Installed here: the catalogue knows the id (its icon may still be missing).
    bool installed = false;
    bool operator==(const AppName&) const = default;
};

// Names applications by id: an installed one by its entry's name, a well-known one by the
// table's name, any other by the last piece of its id. The first answer for an id is kept for
// the life of the object. Main thread.
class AppNames {
public:
    explicit AppNames(AppCatalog& catalog) : m_catalog(catalog) { }

    AppName lookup(const QString& id);

private:
    AppCatalog& m_catalog;
    QHash<QString, AppName> m_cache;
};

} // namespace vq
