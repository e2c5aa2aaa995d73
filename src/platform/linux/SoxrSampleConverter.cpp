/*
 * Turns float audio into 16-bit PCM at kTargetRate, keeping only the first channel of each frame.
 * The constructor picks the path: at an equal rate convert() scales and rounds the samples itself,
 * otherwise a soxr stream does both jobs. That stream keeps state between calls, so buffers must
 * arrive in order, and a call's output may lag behind its input.
 */
#include "platform/SampleConverter.h"

#include <soxr.h>

#include <algorithm>
#include <bit>
#include <cmath>

namespace vq {

static_assert(std::endian::native == std::endian::little, "the PCM is written in host order");

struct SampleConverter::Resampler {
    soxr_t soxr = nullptr;
    ~Resampler()
    {
        if (soxr)
            soxr_delete(soxr);
    }
};

SampleConverter::SampleConverter(const AudioFormat& from) : m_from(from)
{
    // Written as a negation so that a NaN rate is refused too. Each early return here leaves
    // m_valid false, which makes convert() answer with an error.
    if (!(from.sampleRate > 0) || from.channels <= 0)
        return;
    if (from.sampleRate != kTargetRate) {
        soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_INT16_I);
        io.flags |= SOXR_NO_DITHER; // the same input always gives the same PCM
        // 16-bit precision is all a 16-bit result can hold.
        const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_MQ, 0);
        soxr_error_t error = nullptr;
        soxr_t soxr = soxr_create(from.sampleRate, kTargetRate, 1, &error, &io, &quality, nullptr);
        if (error || !soxr)
            return;
        m_resampler = std::make_unique<Resampler>();
        m_resampler->soxr = soxr;
    }
    m_valid = true;
}

SampleConverter::~SampleConverter() = default;

bool SampleConverter::isValid() const { return m_valid; }

std::optional<QString> SampleConverter::convert(const AudioBuffer& buffer, qsizetype capacityFrames, QByteArray& out)
{
    if (!m_valid)
        return QStringLiteral("no converter for %1").arg(m_from.description());
    if (!(buffer.format == m_from))
        return QStringLiteral("buffer format %1 differs from the converter's %2")
            .arg(buffer.format.description(), m_from.description());
    if (buffer.frames <= 0)
        return std::nullopt;

    m_channel0.resize(size_t(buffer.frames));
    // Samples are interleaved: in stereo, frame 3 takes its first channel from index 6.
    for (qsizetype i = 0; i < buffer.frames; ++i)
        m_channel0[size_t(i)] = buffer.samples[i * buffer.format.channels];

    if (!m_resampler) {
        const qsizetype start = out.size();
        out.resize(start + buffer.frames * 2);
        auto* pcm = reinterpret_cast<qint16*>(out.data() + start);
        for (qsizetype i = 0; i < buffer.frames; ++i) {
            // Full scale 1.0 becomes 32768, one too many for 16 bits, and is clamped to 32767; 0.5
            // becomes 16384. NaN passes through the clamp and is turned into silence before
            // rounding.
            const float v = std::clamp(m_channel0[size_t(i)] * 32768.0f, -32768.0f, 32767.0f);
            pcm[i] = qint16(std::lrintf(std::isnan(v) ? 0.0f : v));
        }
        return std::nullopt;
    }

    const qsizetype start = out.size();
    // At least 16 frames of room, so that a zero or negative capacity still lets the resampler
    // move on.
    const size_t capacity = size_t(std::max<qsizetype>(capacityFrames, 16));
    size_t consumed = 0;
    const size_t total = m_channel0.size();
    // The resampler may take part of the input per step when the output space is short.
    for (int step = 0; step < 64; ++step) {
        const qsizetype at = out.size();
        out.resize(at + qsizetype(capacity) * 2);
        size_t used = 0, made = 0;
        soxr_error_t error = soxr_process(m_resampler->soxr, m_channel0.data() + consumed, total - consumed, &used,
                                          out.data() + at, capacity, &made);
        out.resize(at + qsizetype(made) * 2);
        if (error) {
            // Takes back what this call appended; the bytes the caller already had stay.
            out.resize(start);
            return QString::fromUtf8(error);
        }
        consumed += used;
        // A completely filled piece may mean more output is waiting, so the loop goes round again
        // even when the input is used up.
        if (consumed >= total && made < capacity)
            break;
    }
    return std::nullopt;
}

} // namespace vq
