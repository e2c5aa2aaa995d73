/*
 * Indexes the desktop entry files found under a list of folders and looks applications up by id or
 * window class. A refresh parses each file and fills three tables: one holds the entries by id,
 * the other two map lower-case ids and window classes to those ids. Lookups read only the tables,
 * so changes on disk show up after the next refresh. Folder order sets precedence.
 */
#include "platform/linux/DesktopEntries.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLocale>

namespace vq::linuxdesktop {

namespace {

// Entry files are small; anything larger is not one.
constexpr qint64 kMaxEntryBytes = 256 * 1024;

} // namespace

// Scans the folders straight away, so lookups work as soon as the object exists.
DesktopEntries::DesktopEntries(QStringList folders) : m_folders(std::move(folders)) { refresh(); }

// The person's own folder comes first, so its entries win in refresh. With both variables unset or
// empty, the result is ~/.local/share/applications, /usr/local/share/applications and
// /usr/share/applications.
QStringList DesktopEntries::applicationFolders()
{
    QStringList folders;
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (dataHome.isEmpty())
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    folders << dataHome + QStringLiteral("/applications");
    QString dataDirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dataDirs.isEmpty())
        dataDirs = QStringLiteral("/usr/local/share:/usr/share");
    for (const QString& dir : dataDirs.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        folders << dir + QStringLiteral("/applications");
    return folders;
}

// Gives nothing for a file that is too large, can't be opened, isn't an application or is marked
// hidden. NoDisplay doesn't reject an entry; it is only recorded.
std::optional<DesktopEntry> DesktopEntries::read(const QString& path, const QString& id)
{
    QFile file(path);
    if (file.size() > kMaxEntryBytes || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString language = QLocale().name(); // "de_DE"
    const QString shortLanguage = language.section(QLatin1Char('_'), 0, 0); // "de"
    DesktopEntry entry{id, {}, {}, {}, false};
    // Names are collected apart and chosen after the loop, because the lines may come in any
    // order.
    QString localName;
    QString shortLocalName;
    QString type;
    bool hidden = false;
    bool inMainGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            inMainGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        // Other groups, such as those for actions, can have their own Name and Icon keys, which
        // would overwrite the application's.
        if (!inMainGroup)
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Skips lines with no equals sign or with nothing before it. Only the first sign splits,
        // so "Icon=a=b" yields the value "a=b".
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (key == QLatin1String("Name"))
            entry.name = value;
        else if (key == QStringLiteral("Name[%1]").arg(language))
            localName = value;
        else if (key == QStringLiteral("Name[%1]").arg(shortLanguage))
            shortLocalName = value;
        else if (key == QLatin1String("StartupWMClass"))
            entry.startupWmClass = value;
        else if (key == QLatin1String("Icon"))
            entry.icon = value;
        else if (key == QLatin1String("NoDisplay"))
            entry.noDisplay = value == QLatin1String("true");
        else if (key == QLatin1String("Type"))
            type = value;
        else if (key == QLatin1String("Hidden"))
            hidden = value == QLatin1String("true");
    }
    if (type != QLatin1String("Application") || hidden)
        return std::nullopt;
    // For de_DE, Name[de_DE] is preferred, then Name[de], then the plain Name.
    if (!localName.isEmpty())
        entry.name = localName;
    else if (!shortLocalName.isEmpty())
        entry.name = shortLocalName;
    return entry;
}

void DesktopEntries::refresh()
{
    // The three tables are cleared together because the last two hold ids that must exist in the
    // first.
    m_byId.clear();
    m_idByLowerId.clear();
    m_idByWmClass.clear();
    for (const QString& folder : std::as_const(m_folders)) {
        const QDir root(folder);
        QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // "kde/foo.desktop" has the id "kde-foo".
            QString id = root.relativeFilePath(path);
            // Drops the eight characters of ".desktop".
            id.chop(8);
            id.replace(QLatin1Char('/'), QLatin1Char('-'));
            if (m_byId.contains(id))
                continue; // an earlier folder's entry wins
            const std::optional<DesktopEntry> entry = read(path, id);
            if (!entry)
                continue;
            m_byId.insert(id, *entry);
            m_idByLowerId.insert(id.toLower(), id);
            // The first entry to claim a window class keeps it, so later folders can't take it
            // over.
            if (!entry->startupWmClass.isEmpty() && !m_idByWmClass.contains(entry->startupWmClass.toLower()))
                m_idByWmClass.insert(entry->startupWmClass.toLower(), id);
        }
    }
}

std::optional<DesktopEntry> DesktopEntries::byId(const QString& id) const
{
    // Case matters here, unlike in byWindowClass.
    const auto it = m_byId.constFind(id);
    if (it == m_byId.constEnd())
        return std::nullopt;
    return *it;
}

// Tries declared window classes for both names before falling back to ids, so a declared match on
// the instance beats an id match on the class. With class "Foo" and instance "bar", an entry
// declaring StartupWMClass=bar is returned even if an entry with id "foo" exists.
std::optional<DesktopEntry> DesktopEntries::byWindowClass(const QString& windowClass, const QString& instance) const
{
    for (const QString& key : {windowClass, instance}) {
        if (key.isEmpty())
            continue;
        if (const auto it = m_idByWmClass.constFind(key.toLower()); it != m_idByWmClass.constEnd())
            return byId(*it);
    }
    for (const QString& key : {windowClass, instance}) {
        if (key.isEmpty())
            continue;
        if (const auto it = m_idByLowerId.constFind(key.toLower()); it != m_idByLowerId.constEnd())
            return byId(*it);
    }
    return std::nullopt;
}

} // namespace vq::linuxdesktop
