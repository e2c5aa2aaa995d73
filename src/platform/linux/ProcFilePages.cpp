#include "platform/FilePages.h"

#include "platform/linux/FileMappings.h"

#include <QByteArrayView>
#include <QFile>
#include <QHash>

#include <dlfcn.h>

namespace vq::FilePages {

namespace {

// Font files by their extension, and ICU's data library.
bool fontOrUnicodeData(QByteArrayView path)
{
    const QByteArrayView name = path.sliced(path.lastIndexOf('/') + 1);
    for (const char* extension : {".ttf", ".otf", ".ttc", ".otc", ".pfb", ".pfa", ".woff", ".woff2"})
        if (name.size() > qsizetype(qstrlen(extension)) &&
            name.last(qsizetype(qstrlen(extension))).compare(extension, Qt::CaseInsensitive) == 0)
            return true;
    return name.startsWith("libicudata.so");
}

// The running executable, as the process's mappings name it.
QByteArray executablePath() { return QFile::encodeName(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))); }

// The executable, and the libraries of its own (a test build links its ranks as shared libraries).
bool programFile(QByteArrayView path, QByteArrayView executable)
{
    if (!executable.isEmpty() && path == executable)
        return true;
    return path.sliced(path.lastIndexOf('/') + 1).startsWith("libvoxquill_");
}

// A shared library by its file name ("libQt6Network.so.6.4.2", "libgio-2.0.so.0.7400.6").
bool sharedLibrary(QByteArrayView path)
{
    const QByteArrayView name = path.sliced(path.lastIndexOf('/') + 1);
    return name.endsWith(".so") || name.contains(".so.");
}

// The shared libraries loaded now, each kept loaded from now on for the process's life, so that
// none is unloaded between reading the mappings and the drop: its range could by then hold other
// memory, which the drop would clear. A file the loader did not load (a library only mapped as
// data) is not kept, and not dropped.
class KeptLibraries {
public:
    bool keep(QByteArrayView path)
    {
        const QByteArray key = path.toByteArray();
        if (const auto found = m_kept.constFind(key); found != m_kept.cend())
            return *found;
        // Only a library loaded already answers; marked never to be unloaded, it stays mapped
        // when its last user closes it.
        void* handle = dlopen(key.constData(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
        if (handle)
            dlclose(handle);
        m_kept.insert(key, handle != nullptr);
        return handle != nullptr;
    }
    bool kept(QByteArrayView path) const { return m_kept.value(path.toByteArray()); }

private:
    QHash<QByteArray, bool> m_kept;
};

} // namespace

void giveBack()
{
    const QByteArray executable = executablePath();
    const auto ownFile = [&](QByteArrayView path) { return fontOrUnicodeData(path) || programFile(path, executable); };
    // The libraries are kept loaded first, then the mappings are read again: only a range read
    // once its library can no longer go is dropped.
    KeptLibraries libraries;
    FileMappings::ownFileOwnPages(
        [&](QByteArrayView path) { return !ownFile(path) && sharedLibrary(path) && libraries.keep(path); });
    FileMappings::drop(FileMappings::ownFileOwnPages(
        [&](QByteArrayView path) { return ownFile(path) || (sharedLibrary(path) && libraries.kept(path)); }));
}

} // namespace vq::FilePages
