#pragma once

// Plays a recording kept as a WAV file on the desktop's default output, one at a time. Main
// thread.

#include "core/Result.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace vq {

class AudioPlayer : public QObject {
    Q_OBJECT
public:
    enum class Error {
        unreadable, // missing, or cannot be read
        notWav, // not a PCM WAV this player plays
        noOutput // the output would not start
    };

    ~AudioPlayer() override = default;

    // Stops what plays and starts the file from its beginning. A file that cannot be played
    // fails at once, and nothing plays then.
    virtual Result<void, Error> play(const QString& path) = 0;
    // Stops playing; nothing when idle. `finished` is not emitted for a stop.
    virtual void stop() = 0;

    static AudioPlayer& shared();

Q_SIGNALS:
    // The recording played to its end, or the output failed while playing.
    void finished();
};

// The player of this desktop (platform/linux).
std::shared_ptr<AudioPlayer> makeAudioPlayer();

} // namespace vq
