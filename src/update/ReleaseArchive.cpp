/*
 * Checks a release archive's detached signature with libsodium and passes the reading of its
 * contents to a separately loaded library. unpack() and statedVersion() check no signature
 * themselves, so a caller that needs one must call verify() first, as UpdateEngine::stage() does.
 * Both look up their function in the same shared module and turn a failed load into a refusal.
 */
#include "update/ReleaseArchive.h"

#include "update/ArchiveModule.h"
#include "update/ArchivePaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sodium.h>

namespace vq {

bool ReleaseArchive::pathStaysInside(const QString& entryPath) { return ArchivePaths::pathStaysInside(entryPath); }

bool ReleaseArchive::linkStaysInside(const QString& linkPath, const QString& target)
{
    return ArchivePaths::linkStaysInside(linkPath, target);
}

UpdateResult<void> ReleaseArchive::verify(const QString& path, const QString& signatureBase64,
                                          const QByteArray& publicKey)
{
    // Calling this each time is fine: it returns 1 when the library is already initialised, and a
    // negative value just on failure.
    if (sodium_init() < 0)
        return refused(QStringLiteral("the signature cannot be checked"));
    // The verify call below takes bare pointers and reads fixed lengths, so the key's and the
    // signature's sizes must be settled before it.
    if (publicKey.size() != crypto_sign_PUBLICKEYBYTES)
        return refused(QStringLiteral("the update key is not a 32-byte public key"));
    const auto decoded = QByteArray::fromBase64Encoding(signatureBase64.toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != crypto_sign_BYTES)
        return refused(QStringLiteral("the archive's signature is missing or malformed"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refused(QStringLiteral("the downloaded archive cannot be read"));
    const qint64 size = file.size();
    // Mapping lets the whole file be checked without copying it into memory. An empty file cannot
    // be mapped, so it goes in as length 0 with a pointer to one static byte. The mapping lasts
    // until `file` is destroyed on return.
    const uchar* bytes = size > 0 ? file.map(0, size) : nullptr;
    if (size > 0 && !bytes)
        return refused(QStringLiteral("the downloaded archive cannot be read"));
    static const uchar empty = 0;
    const int verdict = crypto_sign_verify_detached(reinterpret_cast<const uchar*>(decoded.decoded.constData()),
                                                    bytes ? bytes : &empty, quint64(size),
                                                    reinterpret_cast<const uchar*>(publicKey.constData()));
    if (verdict != 0)
        return refused(QStringLiteral("the signature does not match"));
    return {};
}

UpdateResult<void> ReleaseArchive::unpack(const QString& path, const QString& destination)
{
    return unpack(path, destination, standardReader());
}

UpdateResult<void> ReleaseArchive::unpack(const QString& path, const QString& destination, LazyModule& reader)
{
    // mkpath() also succeeds when the folder already exists, so emptiness needs its own test
    // below.
    if (!QDir().mkpath(destination))
        return refused(QStringLiteral("the version's folder cannot be made"));
    // Entries are written by full path below the folder's real path, so no link of the folder's
    // own path trips the library's check against writing through links.
    const QString root = QFileInfo(destination).canonicalFilePath();
    // The empty path is tested first because QDir takes it as the working directory.
    if (root.isEmpty() || !QDir(root).isEmpty())
        return refused(QStringLiteral("the version's folder is not empty"));
    const auto unpackInto = reader.function<ArchiveModule::Unpack>(ArchiveModule::kUnpack);
    if (!unpackInto)
        return refused(QStringLiteral("the archive reader could not be loaded: ") + unpackInto.error());
    QString why;
    if (!(*unpackInto)(path, root, &why))
        return refused(why);
    return {};
}

UpdateResult<QString> ReleaseArchive::statedVersion(const QString& path)
{
    return statedVersion(path, standardReader());
}

UpdateResult<QString> ReleaseArchive::statedVersion(const QString& path, LazyModule& reader)
{
    const auto read = reader.function<ArchiveModule::StatedVersion>(ArchiveModule::kStatedVersion);
    if (!read)
        return refused(QStringLiteral("the archive reader could not be loaded: ") + read.error());
    QString version;
    QString why;
    if (!(*read)(path, &version, &why))
        return refused(why);
    return version;
}

LazyModule& ReleaseArchive::standardReader()
{
    // Constructed on the first call and kept for the program's life, so unpacking and reading a
    // version share one module.
    static LazyModule module(QString::fromLatin1(ArchiveModule::kName));
    return module;
}

} // namespace vq
