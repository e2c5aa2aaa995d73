#pragma once

#include "platform/LazyModule.h"
#include "update/UpdateRefusal.h"

#include <QByteArray>
#include <QString>

namespace vq {

// A downloaded release: a .tar.gz or .tar.zst with a detached Ed25519 signature over the whole
// file. Nothing is unpacked before the signature holds. Archives are read by a library of their
// own, loaded the first time one is (ArchiveModule); where it cannot be, that is the refusal.
class ReleaseArchive {
public:
    static constexpr int kPublicKeyBytes = 32;

    // Checks `signatureBase64` over the whole file at `path` with the raw 32-byte `publicKey`.
    static UpdateResult<void> verify(const QString& path, const QString& signatureBase64, const QByteArray& publicKey);

    // Unpacks into `destination` (a new, empty folder made here). Refuses, leaving the partly
    // unpacked folder to the caller, any entry that could write outside it: absolute paths, ".."
    // parts, links pointing outside the tree, devices, FIFOs and sockets, setuid or setgid files,
    // and anything reached through a link already unpacked.
    static UpdateResult<void> unpack(const QString& path, const QString& destination);

    // The version the archive's VERSION file states (trimmed), read without unpacking anything.
    static UpdateResult<QString> statedVersion(const QString& path);

    // The same with the archive reader's library from `reader` instead of the program's.
    static UpdateResult<void> unpack(const QString& path, const QString& destination, LazyModule& reader);
    static UpdateResult<QString> statedVersion(const QString& path, LazyModule& reader);

    // The rules for an entry's path, and for a link's target read from the folder holding the
    // link: false when it is empty, absolute, or steps outside the tree (an entry's path may
    // hold no ".." at all).
    static bool pathStaysInside(const QString& entryPath);
    static bool linkStaysInside(const QString& linkPath, const QString& target);

private:
    static LazyModule& standardReader();
};

} // namespace vq
