#pragma once

#include <QObject>
#include <QString>
#include <QUuid>

#include <optional>

namespace vq {

class AudioPlayer;

// Plays the recording of one history entry at a time: starting another stops the one playing,
// and the playing entry's own button stops it. Main thread.
class AudioPreview : public QObject {
    Q_OBJECT
public:
    explicit AudioPreview(AudioPlayer& player);
    ~AudioPreview() override;

    // The entry whose recording plays; absent while idle.
    const std::optional<QUuid>& playing() const { return m_playing; }

    // Stops the entry when it plays; otherwise stops whatever plays and starts the file at
    // `path`. A file that cannot be played leaves the preview idle, with no message.
    void toggle(const QUuid& id, const QString& path);
    void stop();

Q_SIGNALS:
    void playingChanged();

private:
    void setPlaying(std::optional<QUuid> id);

    AudioPlayer& m_player;
    std::optional<QUuid> m_playing;
};

} // namespace vq
