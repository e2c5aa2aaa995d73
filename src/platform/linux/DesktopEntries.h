#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vq::linuxdesktop {

// One installed application entry (a .desktop file of type Application).
struct DesktopEntry {
    QString id; // the file name without ".desktop" (subfolders joined with "-")
    QString name; // Name, in the interface language where the entry has it
    QString startupWmClass;
    QString icon; // Icon: a theme icon name or an absolute file path, as written
    bool noDisplay = false; // NoDisplay: kept out of application menus
};

// The .desktop entries of the XDG application folders ($XDG_DATA_HOME/applications first, then
// each of $XDG_DATA_DIRS), an earlier folder hiding a later entry with the same id. Read once;
// `refresh()` reads them again.
class DesktopEntries {
public:
    explicit DesktopEntries(QStringList folders = applicationFolders());

    std::optional<DesktopEntry> byId(const QString& id) const;
    // The entry whose StartupWMClass is the window class (compared without case), else the entry
    // whose id is the class or the instance name (without case).
    std::optional<DesktopEntry> byWindowClass(const QString& windowClass, const QString& instance) const;
    // Every entry found, in no particular order.
    QList<DesktopEntry> all() const { return m_byId.values(); }
    void refresh();

    static QStringList applicationFolders();
    const QStringList& folders() const { return m_folders; }
    // One entry file, or nothing when it is not a visible application entry.
    static std::optional<DesktopEntry> read(const QString& path, const QString& id);

private:
    QStringList m_folders;
    QHash<QString, DesktopEntry> m_byId;
    QHash<QString, QString> m_idByLowerId;
    QHash<QString, QString> m_idByWmClass;
};

} // namespace vq::linuxdesktop
