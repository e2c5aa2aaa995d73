#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace vq::linuxdesktop {

// One installed application entry (a .desktop file of type Application).
struct DesktopEntry {
    QString id; // the file name without ".desktop" (subfolders joined with "-")
    QString name; // Name, in the interface language where the entry has it
    QString startupWmClass;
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
    void refresh();

    static QStringList applicationFolders();
    // One entry file, or nothing when it is not a visible application entry.
    static std::optional<DesktopEntry> read(const QString& path, const QString& id);

private:
    QStringList m_folders;
    QHash<QString, DesktopEntry> m_byId;
    QHash<QString, QString> m_idByLowerId;
    QHash<QString, QString> m_idByWmClass;
};

} // namespace vq::linuxdesktop
