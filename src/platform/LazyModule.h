#pragma once

// A heavy part of the program built as a library of its own, beside the program, and loaded the
// first time it is needed: a process that never needs it maps none of its pages (nor those of
// the libraries it links). The build puts these libraries in its lib/voxquill folder and an
// install in <prefix>/lib/voxquill, beside bin/.

#include "core/Result.h"

#include <QLibrary>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <memory>

namespace vq {

class LazyModule {
public:
    // `name`: the library's file name without its ".so" ("voxquill-phone"); `folders`: where it
    // is looked for, in order (none: the standard folders, as they are at the first load, when
    // the program's folder is known).
    explicit LazyModule(QString name, QStringList folders = {});

    // The program's folder's ../lib/voxquill (an installed copy, or a program of the build's
    // bin/ or bench/ folder), then the build's own lib/voxquill (its tests).
    static QStringList standardFolders();

    // The function named `symbol` of the library, of type `F`, loading the library on the first
    // call; why not, when the library cannot be loaded or lacks it ("voxquill-phone.so is not
    // installed (looked for ...)"). A failed load is not tried again. Any thread.
    template <class F>
    Result<F, QString> function(const char* symbol)
    {
        Result<QFunctionPointer, QString> found = resolve(symbol);
        if (!found)
            return std::move(found).error();
        return reinterpret_cast<F>(*found);
    }

private:
    Result<QFunctionPointer, QString> resolve(const char* symbol);
    Result<QLibrary*, QString> load();

    const QString m_name;
    const QStringList m_folders;
    QMutex m_mutex;
    std::unique_ptr<QLibrary> m_library; // loaded, once it is
    QString m_failure; // why it could not be, once it was tried
};

} // namespace vq
