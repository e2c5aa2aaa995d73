/*
 * The constructor points both the environment and Qt's icon lookup at the folder, and the
 * destructor puts the old values back. Both are shared by the whole process, so code that looks
 * for applications or icons must run while the fixture lives. Entries and icons can be added under
 * share() during that time, whereas picture() writes to whatever path it is given.
 */
#pragma once

// A temporary XDG data folder holding .desktop entries and a tiny hicolor icon theme, named by
// XDG_DATA_DIRS for the test's scope.

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>

#include <cstdlib>

namespace vq::test {

class AppFixture {
public:
    AppFixture()
    {
        m_oldDataDirs = qgetenv("XDG_DATA_DIRS");
        QDir(share()).mkpath(QStringLiteral("applications"));
        QDir(share()).mkpath(QStringLiteral("icons/hicolor/48x48/apps"));
        // Qt looks only in the folders a theme's index lists, so 48x48/apps has to be named here
        // for themeIcon() to have any effect.
        write(QStringLiteral("icons/hicolor/index.theme"),
              "[Icon Theme]\nName=Hicolor\nDirectories=48x48/apps\n\n"
              "[48x48/apps]\nSize=48\nType=Fixed\n");
        qputenv("XDG_DATA_DIRS", share().toUtf8());
        m_oldSearchPaths = QIcon::themeSearchPaths();
        m_oldTheme = QIcon::themeName();
        // Replaces the list instead of adding to it, so themes in the system's folders can't
        // supply an icon the test didn't write.
        QIcon::setThemeSearchPaths({share() + QStringLiteral("/icons")});
        QIcon::setThemeName(QStringLiteral("hicolor"));
    }
    ~AppFixture()
    {
        qputenv("XDG_DATA_DIRS", m_oldDataDirs);
        QIcon::setThemeSearchPaths(m_oldSearchPaths);
        QIcon::setThemeName(m_oldTheme);
    }

    QString share() const { return m_dir.path() + QStringLiteral("/share"); }

    // An application entry "<id>.desktop" with these lines after its group and type.
    void entry(const QString& id, const QString& name, const QByteArray& more = {}) const
    {
        write(QStringLiteral("applications/") + id + QStringLiteral(".desktop"),
              "[Desktop Entry]\nType=Application\nName=" + name.toUtf8() + "\nExec=/bin/false\n" + more);
    }
    // A theme icon of one colour, 48 by 48.
    void themeIcon(const QString& name, QColor colour) const
    {
        picture(share() + QStringLiteral("/icons/hicolor/48x48/apps/") + name + QStringLiteral(".png"), colour);
    }
    static void picture(const QString& path, QColor colour)
    {
        QImage image(48, 48, QImage::Format_ARGB32);
        image.fill(colour);
        image.save(path);
    }

private:
    // The target's folder must exist already, as QFile doesn't create it; an existing file is
    // overwritten.
    void write(const QString& relative, const QByteArray& text) const
    {
        QFile file(share() + QLatin1Char('/') + relative);
        if (file.open(QIODevice::WriteOnly))
            file.write(text);
    }

    QTemporaryDir m_dir;
    QByteArray m_oldDataDirs;
    QStringList m_oldSearchPaths;
    QString m_oldTheme;
};

} // namespace vq::test
