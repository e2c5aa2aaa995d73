/*
 * Builds in memory what an update test serves: tar archives packed by libarchive, the RSS feed
 * that lists them, and a libsodium key pair to sign them. A test lists ArchiveEntry values, packs
 * them with makeArchive, signs the packed bytes with KeyPair::sign and puts signature and length
 * into a FeedItem for feedOf. The signature covers the compressed bytes, so an archive has to be
 * final before it is signed. Paths, lengths and signatures are passed on as given, which is how a
 * test makes a bad release.
 */
#pragma once

// Release archives and key pairs made by a test: well-formed ones and the hostile kinds the
// unpacker must refuse.
#include <QByteArray>
#include <QDir>
#include <QList>
#include <QString>

#include <archive.h>
#include <archive_entry.h>
#include <sodium.h>
#include <sys/stat.h>

namespace vq::test {

// A folder of the test's own below its HOME (every test process has a HOME of its own), made
// at once; never an empty path.
struct TestFolder {
    // mkpath also succeeds when the folder is there, so a second TestFolder in the process shares
    // the first one's path and files.
    TestFolder() { QDir().mkpath(m_path); }
    const QString& path() const { return m_path; }

private:
    QString m_path = QDir::homePath() + QStringLiteral("/update-test");
};

struct ArchiveEntry {
    QString path;
    QByteArray content;
    mode_t type = AE_IFREG;
    int mode = 0644;
    QString linkTarget; // symlinks
    // When set, makeArchive writes a hard link of size 0 and leaves content out.
    QString hardlinkTarget;

    static ArchiveEntry file(QString path, QByteArray content, int mode = 0644)
    {
        return {std::move(path), std::move(content), AE_IFREG, mode, {}, {}};
    }
    static ArchiveEntry dir(QString path) { return {std::move(path), {}, AE_IFDIR, 0755, {}, {}}; }
    static ArchiveEntry link(QString path, QString target)
    {
        return {std::move(path), {}, AE_IFLNK, 0777, std::move(target), {}};
    }
    static ArchiveEntry hardlink(QString path, QString target)
    {
        return {std::move(path), {}, AE_IFREG, 0644, {}, std::move(target)};
    }
    static ArchiveEntry special(QString path, mode_t type) { return {std::move(path), {}, type, 0644, {}, {}}; }
};

enum class Compression {
    gzip,
    zstd
};

// A tar archive of `entries`, compressed.
inline QByteArray makeArchive(const QList<ArchiveEntry>& entries, Compression compression = Compression::gzip)
{
    // libarchive writes into this fixed buffer and does not grow it, so the compressed archive has
    // to fit in 4 MiB.
    QByteArray bytes(4 * 1024 * 1024, '\0');
    size_t used = 0;
    archive* a = archive_write_new();
    archive_write_set_format_pax_restricted(a);
    if (compression == Compression::gzip)
        archive_write_add_filter_gzip(a);
    else
        archive_write_add_filter_zstd(a);
    archive_write_open_memory(a, bytes.data(), size_t(bytes.size()), &used);
    for (const ArchiveEntry& e : entries) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, e.path.toUtf8().constData());
        archive_entry_set_filetype(entry, e.type);
        archive_entry_set_perm(entry, e.mode);
        if (e.type == AE_IFLNK)
            archive_entry_set_symlink(entry, e.linkTarget.toUtf8().constData());
        if (!e.hardlinkTarget.isEmpty())
            archive_entry_set_hardlink(entry, e.hardlinkTarget.toUtf8().constData());
        // A tar header comes before its data and states the size, so the size is settled here;
        // links, folders and special files get 0.
        const bool withData = e.type == AE_IFREG && e.hardlinkTarget.isEmpty();
        archive_entry_set_size(entry, withData ? e.content.size() : 0);
        archive_write_header(a, entry);
        if (withData)
            archive_write_data(a, e.content.constData(), size_t(e.content.size()));
        archive_entry_free(entry);
    }
    // Closing flushes the compressor and the end of the archive into the buffer, so used is final
    // only now and the truncation has to come after.
    archive_write_close(a);
    archive_write_free(a);
    bytes.truncate(qsizetype(used));
    return bytes;
}

// The files of a release of `version`: bin/voxquill, a resource and VERSION.
inline QList<ArchiveEntry> releaseEntries(const QString& version, const QString& stated = {})
{
    // Only VERSION follows stated: for 2.0 stated as 0.9 the script still prints 2.0. A null
    // stated means the version itself, an empty one gives a blank line.
    return {ArchiveEntry::dir("bin"),
            ArchiveEntry::file("bin/voxquill", "#!/bin/sh\necho " + version.toUtf8() + "\n", 0755),
            ArchiveEntry::file("share/readme.txt", "hello"),
            ArchiveEntry::file("VERSION", (stated.isNull() ? version : stated).toUtf8() + "\n")};
}

// One release as the feed lists it.
struct FeedItem {
    QString version;
    QString url;
    qint64 length = 0;
    QString signature;
};

// The values go in unescaped, so they must hold no quote, ampersand or angle bracket.
inline QByteArray feedOf(const QList<FeedItem>& items)
{
    QByteArray xml = "<?xml version=\"1.0\"?>\n<rss version=\"2.0\"><channel>";
    for (const FeedItem& i : items) {
        xml += "<item><sparkle:version>" + i.version.toUtf8() + "</sparkle:version><enclosure url=\"" + i.url.toUtf8() +
            "\" length=\"" + QByteArray::number(i.length) + "\" signature=\"" + i.signature.toLatin1() +
            "\" type=\"application/gzip\"/></item>";
    }
    return xml + "</channel></rss>";
}

struct KeyPair {
    QByteArray publicKey;
    QByteArray secretKey;

    static KeyPair make()
    {
        // sodium_init returns 1 when it already ran, so only a negative result is a failure; the
        // pair then has empty keys.
        if (sodium_init() < 0)
            return {};
        KeyPair k;
        k.publicKey.resize(crypto_sign_PUBLICKEYBYTES);
        k.secretKey.resize(crypto_sign_SECRETKEYBYTES);
        crypto_sign_keypair(reinterpret_cast<unsigned char*>(k.publicKey.data()),
                            reinterpret_cast<unsigned char*>(k.secretKey.data()));
        return k;
    }
    // The detached signature over `bytes`, base64.
    QString sign(const QByteArray& bytes) const
    {
        QByteArray signature(crypto_sign_BYTES, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                             reinterpret_cast<const unsigned char*>(bytes.constData()), quint64(bytes.size()),
                             reinterpret_cast<const unsigned char*>(secretKey.constData()));
        return QString::fromLatin1(signature.toBase64());
    }
};

} // namespace vq::test
