/*
 * Guards one take's bytes, drained mark, peak and input name with a single mutex, which each
 * method holds for its whole body. Appending moves the end of the buffer, and drainNew() hands out
 * what lies between the mark and that end, so repeated drains give each byte once. The mutex is
 * not recursive, so these methods must not call one another.
 */
#include "audio/SampleBuffer.h"

namespace vq {

void SampleBuffer::append(const char* data, qsizetype bytes, std::optional<float> rms)
{
    std::lock_guard lock(m_lock);
    m_samples.append(data, bytes);
    if (rms && *rms > m_peak)
        m_peak = *rms;
}

void SampleBuffer::raisePeak(float rms)
{
    std::lock_guard lock(m_lock);
    if (rms > m_peak)
        m_peak = rms;
}

QByteArray SampleBuffer::drainNew()
{
    std::lock_guard lock(m_lock);
    // With 1000 bytes and the mark at 600, the last 400 go out and the mark moves to 1000.
    QByteArray slice = m_samples.mid(m_drained);
    m_drained = m_samples.size();
    return slice;
}

QByteArray SampleBuffer::takeAll()
{
    std::lock_guard lock(m_lock);
    QByteArray all;
    // Hands the storage over without copying the bytes; the peak stays readable.
    all.swap(m_samples);
    m_drained = 0;
    return all;
}

void SampleBuffer::clear()
{
    std::lock_guard lock(m_lock);
    m_samples.clear();
    m_drained = 0;
}

void SampleBuffer::resetForTake()
{
    std::lock_guard lock(m_lock);
    m_samples.clear();
    m_drained = 0;
    m_peak = 0;
}

qsizetype SampleBuffer::size() const
{
    std::lock_guard lock(m_lock);
    return m_samples.size();
}

float SampleBuffer::peak() const
{
    std::lock_guard lock(m_lock);
    return m_peak;
}

std::pair<qsizetype, float> SampleBuffer::sizeAndPeak() const
{
    // One lock for both, so size and peak belong to the same moment.
    std::lock_guard lock(m_lock);
    return {m_samples.size(), m_peak};
}

qsizetype SampleBuffer::drainedMark() const
{
    std::lock_guard lock(m_lock);
    return m_drained;
}

void SampleBuffer::setInputName(std::optional<QString> name)
{
    std::lock_guard lock(m_lock);
    m_inputName = std::move(name);
}

std::optional<QString> SampleBuffer::inputName() const
{
    std::lock_guard lock(m_lock);
    return m_inputName;
}

} // namespace vq
