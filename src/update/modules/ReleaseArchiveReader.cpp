// The library of ArchiveModule: libarchive's reader of release archives, and its writer of the
// unpacked files.
#include "update/ArchiveModule.h"
#include "update/ArchivePaths.h"

#include <QFile>

#include <archive.h>
#include <archive_entry.h>
#include <sys/stat.h>

#include <memory>
#include <optional>
#include <variant>

namespace {

// Why an entry or an archive is refused; nothing when it is not.
using Refusal = std::optional<QString>;

QString refused(const QString& why) { return why; }

using Reader = std::shared_ptr<archive>;
struct DiskFree {
    void operator()(archive* a) const { archive_write_free(a); }
};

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

// Judges an entry by its header, before any of it is written. The name is checked first; a hard
// link is then judged by its target alone, the rest by type, mode bits and, for a symbolic link,
// its target.
Refusal checkEntry(archive_entry* entry, const QString& name)
{
    if (!vq::ArchivePaths::pathStaysInside(name))
        return refused(QStringLiteral("an entry would be written outside the version's folder: %1").arg(name));
    // A hard link names a file unpacked before it, by its path in the archive.
    if (const char* hard = archive_entry_hardlink(entry)) {
        if (!vq::ArchivePaths::pathStaysInside(QString::fromUtf8(hard)))
            return refused(QStringLiteral("a link points outside the version's folder: %1").arg(name));
        return std::nullopt;
    }
    const mode_t type = archive_entry_filetype(entry);
    if (type != AE_IFREG && type != AE_IFDIR && type != AE_IFLNK)
        return refused(QStringLiteral("the archive holds %1: %2").arg(entryKind(type), name));
    // unpack() masks modes with 0777 anyway; here these bits refuse the whole archive instead of
    // being dropped, on folders as well as files.
    if (archive_entry_mode(entry) & (S_ISUID | S_ISGID))
        return refused(QStringLiteral("the archive holds a setuid or setgid file: %1").arg(name));
    if (type == AE_IFLNK) {
        // The UTF-8 form fits the decoding below; the plain one serves when there is none. The
        // entry's name goes along because a relative target counts from the link's own folder.
        const char* raw = archive_entry_symlink_utf8(entry) ? archive_entry_symlink_utf8(entry)
                                                            : archive_entry_symlink(entry);
        if (!vq::ArchivePaths::linkStaysInside(name, QString::fromUtf8(raw ? raw : "")))
            return refused(QStringLiteral("a link points outside the version's folder: %1").arg(name));
    }
    return std::nullopt;
}

// A reader of .tar.gz and .tar.zst files.
std::variant<Reader, QString> openReader(const QString& path)
{
    Reader in(archive_read_new(), archive_read_free);
    archive_read_support_format_tar(in.get());
    archive_read_support_filter_gzip(in.get());
    archive_read_support_filter_zstd(in.get());
    if (archive_read_open_filename(in.get(), QFile::encodeName(path).constData(), 64 * 1024) != ARCHIVE_OK)
        return QStringLiteral("the archive cannot be opened: %1").arg(libraryError(in.get()));
    return in;
}

} // namespace

// Reads entry headers until the VERSION file turns up, unpacking nothing. *version is set only on
// true and *refusal only on false.
extern "C" Q_DECL_EXPORT bool vq_archive_stated_version(const QString& path, QString* version, QString* refusal)
{
    // An extern "C" name carries no parameter types, so this stops the build if the signature
    // drifts from the one ArchiveModule declares.
    static_assert(std::is_same_v<decltype(&vq_archive_stated_version), vq::ArchiveModule::StatedVersion>);
    std::variant<Reader, QString> opened = openReader(path);
    if (auto* failed = std::get_if<QString>(&opened)) {
        *refusal = *failed;
        return false;
    }
    const Reader in = std::get<Reader>(std::move(opened));
    archive_entry* entry = nullptr;
    while (archive_read_next_header(in.get(), &entry) == ARCHIVE_OK) {
        const char* raw = archive_entry_pathname(entry);
        const QString name = QString::fromUtf8(raw ? raw : "");
        // Tar files made from "." put "./" before their names, so both spellings count. The limit
        // matches the buffer: 256 bytes are read whole, a file of 257 is passed over.
        if ((name == u"VERSION" || name == u"./VERSION") && archive_entry_filetype(entry) == AE_IFREG &&
            archive_entry_size(entry) <= 256) {
            QByteArray text(256, '\0');
            const la_ssize_t n = archive_read_data(in.get(), text.data(), size_t(text.size()));
            if (n < 0)
                break;
            // Drops the unused zero bytes: "2.0.1" with a newline leaves 6 of the 256, and
            // trimmed() takes the newline.
            text.truncate(qsizetype(n));
            *version = QString::fromUtf8(text).trimmed();
            return true;
        }
    }
    *refusal = QStringLiteral("the archive has no VERSION file");
    return false;
}

namespace {

// Sends each entry from the reader to the disk writer in archive order: header, data, finish. The
// first refusal or error ends the run, and files written by then stay in place.
Refusal unpack(const QString& path, const QString& root)
{
    std::variant<Reader, QString> opened = openReader(path);
    if (auto* failed = std::get_if<QString>(&opened))
        return *failed;
    const Reader in = std::get<Reader>(std::move(opened));

    std::unique_ptr<archive, DiskFree> out(archive_write_disk_new());
    // The writer backs up checkEntry(): it does not go through symbolic links or take ".." in a
    // path, and it leaves files already there as they are.
    archive_write_disk_set_options(
        out.get(), ARCHIVE_EXTRACT_SECURE_SYMLINKS | ARCHIVE_EXTRACT_SECURE_NODOTDOT | ARCHIVE_EXTRACT_NO_OVERWRITE);

    int entries = 0;
    for (;;) {
        archive_entry* entry = nullptr;
        const int r = archive_read_next_header(in.get(), &entry);
        if (r == ARCHIVE_EOF)
            break;
        // A mere warning from the library also counts as damage.
        if (r != ARCHIVE_OK)
            return refused(QStringLiteral("the archive is damaged: %1").arg(libraryError(in.get())));
        const char* raw = archive_entry_pathname_utf8(entry) ? archive_entry_pathname_utf8(entry)
                                                             : archive_entry_pathname(entry);
        const QString name = QString::fromUtf8(raw ? raw : "");
        if (Refusal refusal = checkEntry(entry, name))
            return refusal;
        // Added only after the check, which needs the name as the archive has it: "bin/a" under
        // "/r" becomes "/r/bin/a".
        archive_entry_copy_pathname(entry, QFile::encodeName(root + u'/' + name).constData());
        // A hard link's target is a path in the archive too and gets the same prefix; a symbolic
        // link's target stays as it is.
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
            // The block belongs to the reader and lasts until its next call, so it is written at
            // once, at its own offset, which keeps the gaps of sparse files.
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
    // Some work on folders waits until the writer closes, so this can fail after every entry
    // succeeded.
    if (archive_write_close(out.get()) != ARCHIVE_OK)
        return refused(QStringLiteral("the unpacked files cannot be finished: %1").arg(libraryError(out.get())));
    if (entries == 0)
        return refused(QStringLiteral("the archive is empty"));
    return std::nullopt;
}

} // namespace

extern "C" Q_DECL_EXPORT bool vq_archive_unpack(const QString& path, const QString& root, QString* refusal)
{
    static_assert(std::is_same_v<decltype(&vq_archive_unpack), vq::ArchiveModule::Unpack>);
    Refusal why = unpack(path, root);
    if (why)
        *refusal = *std::move(why);
    // Moving the text out leaves the optional filled, so this is still false after a refusal.
    return !why;
}
