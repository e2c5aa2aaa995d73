/*
 * Plays one WAVE recording at a time on the default audio output. play() first drops whatever is
 * still playing, reads the whole file into memory, has parseWav split it into a format and raw
 * samples, and lets a QAudioSink pull those samples from an in-memory QBuffer. When the sink runs
 * dry or fails, its state signal leads through a queued call to end(), which tears both objects
 * down and emits finished(). A plain stop() ends playback without that signal.
 */
#include "platform/AudioPlayer.h"

#include "core/Logger.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QFile>
#include <QMediaDevices>
#include <QtEndian>

namespace vq {

namespace {

struct Wav {
    QAudioFormat format;
    QByteArray pcm;
};

// The PCM of a RIFF WAVE file with 16-bit or float samples; nothing for anything else.
std::optional<Wav> parseWav(const QByteArray& bytes)
{
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return std::nullopt;
    std::optional<QAudioFormat> format;
    qsizetype at = 12;
    // Each chunk is a four-byte name, a little-endian size and a body. With a 16-byte "fmt " chunk
    // at 12, its body starts at 20 and the next chunk at 36; a "data" chunk there has its samples
    // from 44.
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(bytes.constData() + at + 4);
        const qsizetype body = at + 8;
        if (size > quint32(bytes.size() - body)) {
            // A recording cut short keeps what it has of its data.
            if (id != "data" || !format)
                return std::nullopt;
        }
        const qsizetype length = std::min<qsizetype>(size, bytes.size() - body);
        if (id == "fmt " && length >= 16) {
            const auto* p = bytes.constData() + body;
            const quint16 tag = qFromLittleEndian<quint16>(p);
            const quint16 channels = qFromLittleEndian<quint16>(p + 2);
            const quint32 rate = qFromLittleEndian<quint32>(p + 4);
            const quint16 bits = qFromLittleEndian<quint16>(p + 14);
            QAudioFormat f;
            f.setChannelCount(channels);
            f.setSampleRate(int(rate));
            // In the WAVE format tag 1 is integer PCM and tag 3 is IEEE float. The width must
            // match as well, so 24-bit PCM is refused.
            if (tag == 1 && bits == 16)
                f.setSampleFormat(QAudioFormat::Int16);
            else if (tag == 3 && bits == 32)
                f.setSampleFormat(QAudioFormat::Float);
            else
                return std::nullopt;
            if (channels == 0 || channels > 2 || rate == 0 || rate > 192'000)
                return std::nullopt;
            format = f;
        } else if (id == "data") {
            if (!format)
                return std::nullopt;
            return Wav{*format, bytes.mid(body, length)};
        }
        // Chunks are padded to an even length and the stored size leaves the pad byte out: a
        // 5-byte body moves on by 6.
        at = body + length + (length & 1);
    }
    return std::nullopt;
}

// Qt Multimedia's audio output, which talks to PulseAudio on this desktop.
class QtAudioPlayer final : public AudioPlayer {
public:
    Result<void, Error> play(const QString& path) override
    {
        stop();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return Error::unreadable;
        std::optional<Wav> wav = parseWav(file.readAll());
        if (!wav)
            return Error::notWav;
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) {
            m_log.error("No audio output to play a recording on");
            return Error::noOutput;
        }
        m_buffer = std::make_unique<QBuffer>();
        m_buffer->setData(std::move(wav->pcm));
        m_buffer->open(QIODevice::ReadOnly);
        m_sink = std::make_unique<QAudioSink>(device, wav->format);
        QObject::connect(m_sink.get(), &QAudioSink::stateChanged, this, [this](QAudio::State state) {
            if (state == QAudio::IdleState ||
                (state == QAudio::StoppedState && m_sink && m_sink->error() != QAudio::NoError)) {
                // Ended outside the slot: the sink is not deleted inside its own signal.
                QMetaObject::invokeMethod(
                    this, [this, sink = m_sink.get()] { end(sink); }, Qt::QueuedConnection);
            }
        });
        m_sink->start(m_buffer.get());
        if (m_sink->error() != QAudio::NoError) {
            m_log.error("Could not start playing a recording");
            stop();
            return Error::noOutput;
        }
        return {};
    }

    void stop() override
    {
        if (m_sink) {
            // Disconnected before stopping, so that the state change caused here cannot queue
            // another end().
            m_sink->disconnect(this);
            m_sink->stop();
        }
        // The sink reads from the buffer through a bare pointer, so the sink has to go first.
        m_sink.reset();
        m_buffer.reset();
    }

    ~QtAudioPlayer() override { stop(); }

private:
    void end(QAudioSink* sink)
    {
        // This call was queued, so stop() or a new play() may have replaced the sink since. The
        // old pointer is only compared, never dereferenced.
        if (sink != m_sink.get())
            return;
        stop();
        Q_EMIT finished();
    }

    Logger m_log{QStringLiteral("AudioPlayer")};
    std::unique_ptr<QBuffer> m_buffer;
    std::unique_ptr<QAudioSink> m_sink;
};

} // namespace

std::shared_ptr<AudioPlayer> makeAudioPlayer() { return std::make_shared<QtAudioPlayer>(); }

} // namespace vq
