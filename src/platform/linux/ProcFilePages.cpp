#include "platform/FilePages.h"

#include "platform/linux/FileMappings.h"

#include <QByteArrayView>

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

} // namespace

void giveBack() { FileMappings::drop(FileMappings::ownFileOwnPages(fontOrUnicodeData)); }

} // namespace vq::FilePages
