#pragma once

#include "core/Clock.h"
#include "core/Task.h"
#include "update/UpdateRefusal.h"

#include <QIODevice>
#include <QUrl>

namespace vq {

// One GET for self-update (the feed, an archive), written to `out` as it arrives, ended as soon
// as more than `maxBytes` came or `timeoutMs` passed. https only, or http to this machine.
class UpdateDownload {
public:
    struct Limits {
        qint64 maxBytes = 0;
        qint64 timeoutMs = 0;
    };

    static bool isAllowedUrl(const QUrl& url);
    // Answers the number of bytes written.
    static QCoro::Task<UpdateResult<qint64>> get(QUrl url, QIODevice* out, Limits limits, CancelToken token = {},
                                                 Clock& clock = Clock::shared());
};

} // namespace vq
