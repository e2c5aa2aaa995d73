#pragma once

#include "platform/AudioPlayer.h"

#include <QFileInfo>
#include <QStringList>

namespace vq::test {

// Plays nothing: keeps what it was told. A file that does not exist fails as unreadable;
// `finish()` plays the current recording to its end.
class FakeAudioPlayer final : public AudioPlayer {
public:
    Result<void, Error> play(const QString& path) override
    {
        stop();
        plays.append(path);
        if (!QFileInfo(path).isFile())
            return Error::unreadable;
        current = path;
        return {};
    }
    void stop() override
    {
        if (!current.isEmpty())
            ++stops;
        current.clear();
    }
    void finish()
    {
        current.clear();
        Q_EMIT finished();
    }

    QStringList plays; // every path asked for, in order
    QString current; // what plays now, or empty
    int stops = 0; // recordings stopped while playing
};

} // namespace vq::test
