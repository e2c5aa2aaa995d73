#pragma once

#include "core/Result.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace vq::Files {

enum class Error {
    cannotCreateFolder,
    cannotOpen,
    cannotWrite,
    cannotCommit,
    cannotRead,
    notFound,
    cannotFlush,
    // The file system is full (or the person's quota is used up): nothing was replaced.
    noSpace
};

// Plain English for the log ("the file could not be written").
QString describe(Error error);

// Creates `path` and its parents with mode 0700; true when it exists afterwards.
bool makePrivateDir(const QString& path);
// Writes `bytes` to `path` through a temporary file in the same folder, flushed and renamed over
// the old file, so a reader sees the old or the new content, never a mix. The file is 0600.
Result<void, Error> writeAtomically(const QString& path, const QByteArray& bytes);
// As writeAtomically, without waiting for the disk: when it returns the new file is in place for
// every reader, and `flush` (usually from a DiskFlusher's thread) makes it durable afterwards.
Result<void, Error> writeAtomicallyUnflushed(const QString& path, const QByteArray& bytes);
// Waits until the file's content and its name in its folder are on the disk; notFound when the
// file is gone (nothing left to keep).
Result<void, Error> flush(const QString& path);
// Reads a whole file; notFound when it does not exist.
Result<QByteArray, Error> readAll(const QString& path);
// Moves an unreadable file aside (to "<path>.corrupt-<stamp>") so it is never overwritten
// silently. Returns the new path, or nothing when the move failed.
std::optional<QString> moveAside(const QString& path);
// Keeps `bytes`, a file's content that is only partly readable, beside it under the name
// moveAside would give, before the readable part is written back over it. Returns that path, or
// nothing when it could not be written.
std::optional<QString> copyAside(const QString& path, const QByteArray& bytes);

} // namespace vq::Files
