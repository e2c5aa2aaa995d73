/*
 * Takes an update from the feed to an unpacked version on disk. latest() picks an item, stage()
 * downloads, verifies and unpacks it, and checkAndStage() chains the two. None of them changes
 * which version starts: the caller does that with switchTo() once staging has succeeded. Refusals
 * are handed back as values, while cancelling a download leaves as an exception.
 */
#include "update/UpdateEngine.h"

#include "core/Files.h"
#include "core/Paths.h"
#include "update/ReleaseArchive.h"
#include "update/UpdateDownload.h"
#include "update/UpdateVersion.h"
#include "update/VersionComparator.h"

#include <QBuffer>
#include <QFile>

namespace vq {

QUrl UpdateEngine::feedUrl(const QUrl& origin)
{
    // The leading slash replaces the origin's whole path instead of extending it.
    return origin.resolved(QUrl(QStringLiteral("/updates/linux/feed.xml")));
}

QByteArray UpdateEngine::builtInPublicKey()
{
#ifdef VQ_UPDATE_PUBLIC_KEY
    const auto decoded = QByteArray::fromBase64Encoding(QByteArrayLiteral(VQ_UPDATE_PUBLIC_KEY),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (decoded && decoded.decoded.size() == ReleaseArchive::kPublicKeyBytes)
        return decoded.decoded;
#endif
    // Without a usable built-in key the answer is empty, and verify() refuses it for its length.
    return {};
}

QString UpdateEngine::defaultDownloads() { return Paths::cacheDir() + QStringLiteral("/updates"); }

QCoro::Task<UpdateResult<UpdateFeed::Item>> UpdateEngine::latest(CancelToken token)
{
    QByteArray feed;
    QBuffer buffer(&feed);
    buffer.open(QIODevice::WriteOnly);
    const UpdateResult<qint64> got = co_await UpdateDownload::get(m_setup.feed, &buffer,
                                                                  {kFeedMaxBytes, kFeedTimeoutMs}, token, m_clock);
    if (!got)
        co_return refused(QStringLiteral("the feed cannot be read: %1").arg(got.error().why));
    const std::optional<UpdateFeed::Item> item = UpdateFeed::newestItem(feed, m_setup.channels, m_setup.machine,
                                                                        &VersionComparator::compare);
    if (!item)
        co_return refused(QStringLiteral("the feed offers no version for this machine"));
    co_return *item;
}

QCoro::Task<UpdateResult<QString>> UpdateEngine::stage(UpdateFeed::Item item, CancelToken token,
                                                       UpdateDownload::Progress progress)
{
    const QString version = item.version.value_or(QString());
    // The version becomes part of a file name below, so it is checked first. A missing version has
    // become an empty string, which fails here.
    if (!InstallRoot::isSafeVersionName(version))
        co_return refused(QStringLiteral("the feed names an unusable version"));
    // InstallRoot::stage() tests this again; testing here saves a useless download.
    if (!UpdateVersion::isNewer(version, m_setup.running))
        co_return refused(QStringLiteral("%1 is not newer than the running version").arg(version));
    // The length is also the download's size limit further down, so it must be positive and
    // bounded.
    if (item.length <= 0 || item.length > kArchiveMaxBytes)
        co_return refused(QStringLiteral("the feed gives no usable length for %1").arg(version));
    if (item.signature.isEmpty())
        co_return refused(QStringLiteral("the feed gives no signature for %1").arg(version));
    // A relative address resolves against the feed's. An empty one would resolve to the feed
    // itself, hence the extra test below.
    const QUrl url = m_setup.feed.resolved(QUrl(item.url));
    if (item.url.isEmpty() || !UpdateDownload::isAllowedUrl(url))
        co_return refused(QStringLiteral("the archive's address is not an https address"));
    if (!Files::makePrivateDir(m_setup.downloads))
        co_return refused(QStringLiteral("the download folder cannot be made"));

    const QString archivePath = m_setup.downloads + u'/' + version + QStringLiteral(".archive");
    // NewOnly fails on an existing file, so a leftover download has to go first.
    QFile::remove(archivePath);
    // Deletes the download on every way out, including a refusal or a cancelled wait. It is
    // declared before `archive`, so the file is closed before its removal.
    struct Cleanup {
        QString path;
        ~Cleanup() { QFile::remove(path); }
    } cleanup{archivePath};
    QFile archive(archivePath);
    if (!archive.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        co_return refused(QStringLiteral("the download cannot be saved"));
    const UpdateResult<qint64> got = co_await UpdateDownload::get(url, &archive, {item.length, kArchiveTimeoutMs},
                                                                  token, m_clock, std::move(progress));
    // Flushes buffered bytes, since verify() opens the file anew by its path.
    archive.close();
    if (!got)
        co_return refused(QStringLiteral("the archive cannot be downloaded: %1").arg(got.error().why));
    // The download is limited from above only; a body shorter than the feed's length is refused
    // here.
    if (*got != item.length)
        co_return refused(QStringLiteral("the archive is not the size the feed gives"));
    // Must come before InstallRoot::stage(), which unpacks without looking at the signature.
    if (UpdateResult<void> signedOk = ReleaseArchive::verify(archivePath, item.signature, m_setup.publicKey); !signedOk)
        co_return signedOk.error();
    if (UpdateResult<void> staged = InstallRoot(m_setup.root).stage(archivePath, version, m_setup.running); !staged)
        co_return staged.error();
    co_return version;
}

QCoro::Task<UpdateResult<QString>> UpdateEngine::checkAndStage(CancelToken token)
{
    UpdateResult<UpdateFeed::Item> item = co_await latest(token);
    // A refusal from the feed is passed on unchanged, and nothing is downloaded.
    if (!item)
        co_return item.error();
    co_return co_await stage(std::move(item).value(), token);
}

UpdateResult<void> UpdateEngine::switchTo(const QString& version) const
{
    return InstallRoot(m_setup.root).switchTo(version);
}

} // namespace vq
