/*
 * Lists the installed applications from their desktop entries and renders their icons. Each public
 * method starts at entries(), which loads the entries on first use and at the same moment works
 * out the folders icon files may come from, so fileIcon() relies on entries() having run. icon()
 * takes one of two ways, a picture file for an absolute path or the icon theme for a bare name,
 * and both end in sized().
 */
#include "core/Shared.h"
#include "platform/AppCatalog.h"
#include "platform/linux/DesktopEntries.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QPixmap>

#include <algorithm>

namespace vq {

namespace {

// Picture files an entry may name by path; anything bigger is not an icon.
constexpr qint64 kMaxIconFileBytes = 4 * 1024 * 1024;

// The folders that hold the application folders ("/usr/share" for "/usr/share/applications"),
// by their real paths: an icon named by path is read only from inside one of them.
QStringList dataFolders(const QStringList& applicationFolders)
{
    QStringList folders;
    for (const QString& folder : applicationFolders) {
        const QString real = QFileInfo(QFileInfo(folder).absolutePath()).canonicalFilePath();
        // An unresolvable folder gives an empty path. Adding it would leave just "/", which every
        // absolute path starts with. The closing slash keeps "/usr/share" from also matching
        // "/usr/shared/a.png".
        if (!real.isEmpty())
            folders.append(real + QLatin1Char('/'));
    }
    return folders;
}

QImage sized(const QImage& image, QSize size)
{
    if (image.isNull() || image.size() == size)
        return image;
    // The picture is fitted, not stretched: 64x32 asked for at 48x48 comes out as 48x24.
    return image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

class XdgAppCatalog final : public AppCatalog {
public:
    QList<InstalledApp> apps() override
    {
        QList<InstalledApp> list;
        for (const linuxdesktop::DesktopEntry& entry : entries().all())
            if (!entry.noDisplay)
                list.append({entry.id, entry.name});
        QCollator collator;
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        std::sort(list.begin(), list.end(), [&](const InstalledApp& a, const InstalledApp& b) {
            const int order = collator.compare(a.name, b.name);
            // Equal names fall back to the id, so their order is the same at each call.
            return order != 0 ? order < 0 : a.id < b.id;
        });
        return list;
    }

    std::optional<InstalledApp> byId(const QString& id) override
    {
        // Unlike apps(), this also finds entries marked noDisplay.
        const auto entry = entries().byId(id);
        if (!entry)
            return std::nullopt;
        return InstalledApp{entry->id, entry->name};
    }

    QImage icon(const QString& id, QSize size) override
    {
        const auto entry = entries().byId(id);
        if (!entry || entry->icon.isEmpty() || size.isEmpty())
            return {};
        const QString& name = entry->icon;
        if (QDir::isAbsolutePath(name))
            return sized(fileIcon(name), size);
        // What is left here is a relative path, which has no folder to be resolved against.
        if (name.contains(QLatin1Char('/')))
            return {};
        // The name is tried whole first: "editor.png" is looked up as it stands and only then as
        // "editor".
        QIcon icon = QIcon::fromTheme(name);
        // Some entries name a theme icon with its file's extension.
        if (icon.isNull())
            for (const char* ext : {".png", ".svg", ".xpm"})
                if (name.endsWith(QLatin1String(ext)))
                    icon = QIcon::fromTheme(name.chopped(int(qstrlen(ext))));
        if (icon.isNull())
            return {};
        return sized(icon.pixmap(size).toImage(), size);
    }

private:
    linuxdesktop::DesktopEntries& entries()
    {
        if (!m_entries) {
            m_entries.emplace();
            m_dataFolders = dataFolders(m_entries->folders());
        }
        return *m_entries;
    }

    QImage fileIcon(const QString& path) const
    {
        const QFileInfo info(path);
        const QString real = info.canonicalFilePath();
        if (real.isEmpty() || !info.isFile() || info.size() > kMaxIconFileBytes)
            return {};
        // The resolved path is both tested and opened, so a link inside a data folder that leads
        // outside it yields no picture.
        const bool inside = std::any_of(m_dataFolders.begin(), m_dataFolders.end(),
                                        [&](const QString& folder) { return real.startsWith(folder); });
        return inside ? QImage(real) : QImage();
    }

    std::optional<linuxdesktop::DesktopEntries> m_entries;
    QStringList m_dataFolders;
};

} // namespace

std::shared_ptr<AppCatalog> makeAppCatalog() { return std::make_shared<XdgAppCatalog>(); }

AppCatalog& AppCatalog::shared() { return Shared<AppCatalog>::get(makeAppCatalog); }

} // namespace vq
