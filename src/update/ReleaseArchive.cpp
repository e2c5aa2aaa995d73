#include "update/ReleaseArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <archive.h>
#include <archive_entry.h>
#include <sodium.h>
#include <sys/stat.h>

#include <memory>

namespace vq {

namespace {

using Reader = std::shared_ptr<archive>;
struct DiskFree {
    void operator()(archive* a) const { archive_write_free(a); }
};

UpdateRefusal refused(const QString& why) { return UpdateRefusal{why}; }

QString libraryError(archive* a)
{
    const char* text = archive_error_string(a);
    return text ? QString::fromUtf8(text) : QStringLiteral("unknown error");
}

QString entryKind(mode_t type)
{
    switch (type) {
    case AE_IFCHR:
    case AE_IFBLK: return QStringLiteral("a device");
    case AE_IFIFO: return QStringLiteral("a FIFO");
    case AE_IFSOCK: return QStringLiteral("a socket");
    default: return QStringLiteral("an unknown kind of file");
    }
}

UpdateResult<void> checkEntry(archive_entry* entry, const QString& name)
{
    if (!ReleaseArchive::pathStaysInside(name))
        return refused(QStringLiteral("an entry would be written outside the version's folder: %1").arg(name));
    // A hard link names a file unpacked before it, by its path in the archive.
    if (const char* hard = archive_entry_hardlink(entry)) {
        if (!ReleaseArchive::pathStaysInside(QString::fromUtf8(hard)))
            return refused(QStringLiteral("a link points outside the version's folder: %1").arg(name));
        return {};
    }
    const mode_t type = archive_entry_filetype(entry);
    if (type != AE_IFREG && type != AE_IFDIR && type != AE_IFLNK)
        return refused(QStringLiteral("the archive holds %1: %2").arg(entryKind(type), name));
    if (archive_entry_mode(entry) & (S_ISUID | S_ISGID))
        return refused(QStringLiteral("the archive holds a setuid or setgid file: %1").arg(name));
    if (type == AE_IFLNK) {
        const char* raw = archive_entry_symlink_utf8(entry) ? archive_entry_symlink_utf8(entry)
                                                            : archive_entry_symlink(entry);
        if (!ReleaseArchive::linkStaysInside(name, QString::fromUtf8(raw ? raw : "")))
            return refused(QStringLiteral("a link points outside the version's folder: %1").arg(name));
    }
    return {};
}

// A reader of .tar.gz and .tar.zst files.
UpdateResult<Reader> openReader(const QString& path)
{
    Reader in(archive_read_new(), archive_read_free);
    archive_read_support_format_tar(in.get());
    archive_read_support_filter_gzip(in.get());
    archive_read_support_filter_zstd(in.get());
    if (archive_read_open_filename(in.get(), QFile::encodeName(path).constData(), 64 * 1024) != ARCHIVE_OK)
        return refused(QStringLiteral("the archive cannot be opened: %1").arg(libraryError(in.get())));
    return in;
}

} // namespace

bool ReleaseArchive::pathStaysInside(const QString& entryPath)
{
    return !entryPath.isEmpty() && !entryPath.startsWith(u'/') && !entryPath.split(u'/').contains(QStringLiteral(".."));
}

bool ReleaseArchive::linkStaysInside(const QString& linkPath, const QString& target)
{
    if (!pathStaysInside(linkPath) || target.isEmpty() || target.startsWith(u'/'))
        return false;
    int depth = 0;
    const QStringList folder = linkPath.split(u'/');
    for (qsizetype i = 0; i + 1 < folder.size(); ++i)
        depth += folder[i].isEmpty() || folder[i] == u"." ? 0 : 1;
    for (const QString& part : target.split(u'/')) {
        if (part.isEmpty() || part == u".")
            continue;
        depth += part == u".." ? -1 : 1;
        if (depth < 0)
            return false;
    }
    return true;
}

UpdateResult<QString> ReleaseArchive::statedVersion(const QString& path)
{
    UpdateResult<Reader> opened = openReader(path);
    if (!opened)
        return opened.error();
    const Reader in = std::move(opened).value();
    archive_entry* entry = nullptr;
    while (archive_read_next_header(in.get(), &entry) == ARCHIVE_OK) {
        const char* raw = archive_entry_pathname(entry);
        const QString name = QString::fromUtf8(raw ? raw : "");
        if ((name == u"VERSION" || name == u"./VERSION") && archive_entry_filetype(entry) == AE_IFREG &&
            archive_entry_size(entry) <= 256) {
            QByteArray text(256, '\0');
            const la_ssize_t n = archive_read_data(in.get(), text.data(), size_t(text.size()));
            if (n < 0)
                break;
            text.truncate(qsizetype(n));
            return QString::fromUtf8(text).trimmed();
        }
    }
    return refused(QStringLiteral("the archive has no VERSION file"));
}

UpdateResult<void> ReleaseArchive::verify(const QString& path, const QString& signatureBase64,
                                          const QByteArray& publicKey)
{
    if (sodium_init() < 0)
        return refused(QStringLiteral("the signature cannot be checked"));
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
    if (!QDir().mkpath(destination))
        return refused(QStringLiteral("the version's folder cannot be made"));
    // Entries are written by full path below the folder's real path, so no link of the folder's
    // own path trips the library's check against writing through links.
    const QString root = QFileInfo(destination).canonicalFilePath();
    if (root.isEmpty() || !QDir(root).isEmpty())
        return refused(QStringLiteral("the version's folder is not empty"));

    UpdateResult<Reader> opened = openReader(path);
    if (!opened)
        return opened.error();
    const Reader in = std::move(opened).value();

    std::unique_ptr<archive, DiskFree> out(archive_write_disk_new());
    archive_write_disk_set_options(
        out.get(), ARCHIVE_EXTRACT_SECURE_SYMLINKS | ARCHIVE_EXTRACT_SECURE_NODOTDOT | ARCHIVE_EXTRACT_NO_OVERWRITE);

    int entries = 0;
    for (;;) {
        archive_entry* entry = nullptr;
        const int r = archive_read_next_header(in.get(), &entry);
        if (r == ARCHIVE_EOF)
            break;
        if (r != ARCHIVE_OK)
            return refused(QStringLiteral("the archive is damaged: %1").arg(libraryError(in.get())));
        const char* raw = archive_entry_pathname_utf8(entry) ? archive_entry_pathname_utf8(entry)
                                                             : archive_entry_pathname(entry);
        const QString name = QString::fromUtf8(raw ? raw : "");
        if (UpdateResult<void> ok = checkEntry(entry, name); !ok)
            return ok;
        archive_entry_copy_pathname(entry, QFile::encodeName(root + u'/' + name).constData());
        if (const char* hard = archive_entry_hardlink(entry))
            archive_entry_copy_hardlink(entry, QFile::encodeName(root + u'/' + QString::fromUtf8(hard)).constData());
        // Only the permission bits, never the owner.
        archive_entry_set_perm(entry, archive_entry_perm(entry) & 0777);
        if (archive_write_header(out.get(), entry) != ARCHIVE_OK)
            return refused(QStringLiteral("%1 cannot be unpacked: %2").arg(name, libraryError(out.get())));
        if (archive_entry_size(entry) > 0) {
            const void* block = nullptr;
            size_t size = 0;
            la_int64_t offset = 0;
            int rb;
            while ((rb = archive_read_data_block(in.get(), &block, &size, &offset)) == ARCHIVE_OK) {
                if (archive_write_data_block(out.get(), block, size, offset) != ARCHIVE_OK)
                    return refused(QStringLiteral("%1 cannot be written: %2").arg(name, libraryError(out.get())));
            }
            if (rb != ARCHIVE_EOF)
                return refused(QStringLiteral("the archive is damaged: %1").arg(libraryError(in.get())));
        }
        if (archive_write_finish_entry(out.get()) != ARCHIVE_OK)
            return refused(QStringLiteral("%1 cannot be written: %2").arg(name, libraryError(out.get())));
        ++entries;
    }
    if (archive_write_close(out.get()) != ARCHIVE_OK)
        return refused(QStringLiteral("the unpacked files cannot be finished: %1").arg(libraryError(out.get())));
    if (entries == 0)
        return refused(QStringLiteral("the archive is empty"));
    return {};
}

} // namespace vq
