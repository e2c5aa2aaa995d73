#pragma once

#include "core/Clock.h"
#include "core/Task.h"
#include "update/InstallRoot.h"
#include "update/UpdateDownload.h"
#include "update/UpdateFeed.h"
#include "update/UpdateRefusal.h"

#include <QByteArray>
#include <QSet>
#include <QStringList>
#include <QUrl>

namespace vq {

// Fetches the update feed, downloads the newest eligible archive, checks its signature before
// anything is unpacked, unpacks it beside the running version and switches `current` to it.
class UpdateEngine {
public:
    static constexpr qint64 kFeedMaxBytes = 1024 * 1024;
    static constexpr qint64 kFeedTimeoutMs = 15'000;
    static constexpr qint64 kArchiveMaxBytes = 512LL * 1024 * 1024;
    static constexpr qint64 kArchiveTimeoutMs = 30 * 60'000;

    struct Setup {
        QString root; // the install root (versions/, current)
        QUrl feed;
        QByteArray publicKey; // raw 32 bytes
        QStringList running; // the running build's versions
        QString downloads; // where archives wait to be checked (made 0700)
        UpdateFeed::Machine machine;
        QSet<QString> channels;
    };

    // The feed's fixed place on the service's web origin.
    static QUrl feedUrl(const QUrl& origin);
    // The public key built into this binary (base64 of 32 bytes, set when the build was
    // configured); empty when updates are not configured.
    static QByteArray builtInPublicKey();
    // $XDG_CACHE_HOME/Voxquill/updates.
    static QString defaultDownloads();

    explicit UpdateEngine(Setup setup, Clock& clock = Clock::shared()) : m_setup(std::move(setup)), m_clock(clock) { }

    const Setup& setup() const { return m_setup; }

    // The newest item of the feed this machine may install (whether newer or not).
    QCoro::Task<UpdateResult<UpdateFeed::Item>> latest(CancelToken token = {});
    // Downloads, checks and unpacks `item` into versions/<v>, telling `progress` the bytes
    // downloaded as they come; answers <v>, ready to switch to. A versions/<v> an earlier run
    // left there is used only once it is replaced by this checked download.
    QCoro::Task<UpdateResult<QString>> stage(UpdateFeed::Item item, CancelToken token = {},
                                             UpdateDownload::Progress progress = {});
    // latest() and, when it is newer than the running build, stage().
    QCoro::Task<UpdateResult<QString>> checkAndStage(CancelToken token = {});
    // Points `current` at a staged version.
    UpdateResult<void> switchTo(const QString& version) const;

private:
    Setup m_setup;
    Clock& m_clock;
};

} // namespace vq
