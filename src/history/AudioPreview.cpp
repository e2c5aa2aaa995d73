/*
 * Tracks which entry's recording the player is playing; each change goes through setPlaying, so
 * the signal fires only when the entry really differs.
 */
#include "history/AudioPreview.h"

#include "platform/AudioPlayer.h"

namespace vq {

AudioPreview::AudioPreview(AudioPlayer& player) : m_player(player)
{
    // Whichever recording reached its end, the preview is idle again.
    connect(&m_player, &AudioPlayer::finished, this, [this] { setPlaying(std::nullopt); });
}

AudioPreview::~AudioPreview()
{
    if (m_playing)
        m_player.stop();
}

void AudioPreview::toggle(const QUuid& id, const QString& path)
{
    if (m_playing == id) {
        stop();
        return;
    }
    // Going idle first means a failed play leaves no entry marked.
    stop();
    if (m_player.play(path))
        setPlaying(id);
}

void AudioPreview::stop()
{
    m_player.stop();
    setPlaying(std::nullopt);
}

void AudioPreview::setPlaying(std::optional<QUuid> id)
{
    if (m_playing == id)
        return;
    m_playing = id;
    Q_EMIT playingChanged();
}

} // namespace vq
