#pragma once

#include "core/Clock.h"
#include "core/Task.h"
#include "update/UpdateRefusal.h"

#include <QIODevice>
#include <QUrl>

#include <functional>

namespace vq {

// One GET for self-update (the feed, an archive), written to `out` as it arrives, ended as soon
// as more than `maxBytes` came or `timeoutMs` passed. https only, or http to this machine.
class UpdateDownload {
public:
    struct Limits {
        qint64 maxBytes = 0;
        qint64 timeoutMs = 0;
    };

    // The bytes written so far, told while the download runs.
    using Progress = std::function<void(qint64 received)>;
    // How often at most the progress is told.
    static constexpr qint64 kProgressIntervalMs = 250;

    static bool isAllowedUrl(const QUrl& url);
    // Answers the number of bytes written; `progress` hears of them as they arrive, at most once
    // per interval on `clock` (the first interval from the request), never after the answer.
    static QCoro::Task<UpdateResult<qint64>> get(QUrl url, QIODevice* out, Limits limits, CancelToken token = {},
                                                 Clock& clock = Clock::shared(), Progress progress = {});
};

} // namespace vq
