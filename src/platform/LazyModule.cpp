/*
 * Finds a shared library in a list of folders on first use and looks up functions in it. Each
 * lookup goes through resolve(), which holds the mutex while load() finds the library or repeats
 * the stored outcome. Success is remembered in m_library and failure as text in m_failure, so the
 * folders are searched at most once.
 */
#include "platform/LazyModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace vq {

LazyModule::LazyModule(QString name, QStringList folders) : m_name(std::move(name)), m_folders(std::move(folders)) { }

QStringList LazyModule::standardFolders()
{
    QStringList folders;
    // applicationDirPath() needs the application object. cleanPath() turns
    // /opt/bin/../lib/voxquill into /opt/lib/voxquill, so removeDuplicates(), which compares text,
    // can match it with the build's folder.
    if (QCoreApplication::instance())
        folders << QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/voxquill"));
#ifdef VQ_BUILD_MODULE_DIR
    folders << QStringLiteral(VQ_BUILD_MODULE_DIR);
#endif
    folders.removeDuplicates();
    return folders;
}

// The caller must hold m_mutex, since both remembered outcomes are read and written here.
Result<QLibrary*, QString> LazyModule::load()
{
    if (m_library)
        return m_library.get();
    if (!m_failure.isEmpty())
        return m_failure;
    const QString file = m_name + QStringLiteral(".so");
    QStringList tried;
    for (const QString& folder : m_folders.isEmpty() ? standardFolders() : m_folders) {
        const QString path = QDir(folder).filePath(file);
        if (!QFileInfo::exists(path)) {
            tried << path;
            continue;
        }
        auto library = std::make_unique<QLibrary>(path);
        // A file that exists but fails to load ends the search; later folders are not tried.
        if (!library->load()) {
            m_failure = library->errorString();
            return m_failure;
        }
        m_library = std::move(library);
        return m_library.get();
    }
    m_failure = QStringLiteral("%1 is not installed (looked for %2)").arg(file, tried.join(QStringLiteral(", ")));
    return m_failure;
}

Result<QFunctionPointer, QString> LazyModule::resolve(const char* symbol)
{
    const QMutexLocker lock(&m_mutex);
    Result<QLibrary*, QString> library = load();
    if (!library)
        return std::move(library).error();
    if (const QFunctionPointer f = (*library)->resolve(symbol))
        return f;
    // Not stored in m_failure: the library stays usable for other symbols.
    return QStringLiteral("%1 has no %2").arg((*library)->fileName(), QString::fromLatin1(symbol));
}

} // namespace vq
