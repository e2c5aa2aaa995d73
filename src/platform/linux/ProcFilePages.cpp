#include "platform/FilePages.h"

#include "platform/linux/FileMappings.h"

#include <QByteArrayView>
#include <QFile>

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

} // namespace

void giveBack()
{
    const QByteArray executable = executablePath();
    FileMappings::drop(FileMappings::ownFileOwnPages(
        [&](QByteArrayView path) { return fontOrUnicodeData(path) || programFile(path, executable); }));
}

} // namespace vq::FilePages
