#pragma once

#include <QByteArray>
#include <QString>

#include <mutex>
#include <optional>
#include <utility>

namespace vq {

// The PCM of the current take with its drained mark, its peak RMS and the name of the input it
// comes from, behind one lock held only for short copies. Capture threads append; the take
// controller drains from its own thread.
class SampleBuffer {
public:
    // Appends bytes; raises the peak to `rms` when given and larger.
    void append(const char* data, qsizetype bytes, std::optional<float> rms = std::nullopt);
    void raisePeak(float rms);
    // The bytes after the drained mark; moves the mark to the end.
    QByteArray drainNew();
    // The whole buffer; leaves it empty with the mark at 0.
    QByteArray takeAll();
    // Empties the buffer and the mark; the peak stays.
    void clear();
    // Empties everything for a new take.
    void resetForTake();

    qsizetype size() const;
    float peak() const;
    std::pair<qsizetype, float> sizeAndPeak() const;
    qsizetype drainedMark() const;

    void setInputName(std::optional<QString> name);
    std::optional<QString> inputName() const;

private:
    mutable std::mutex m_lock;
    QByteArray m_samples;
    qsizetype m_drained = 0;
    float m_peak = 0;
    std::optional<QString> m_inputName;
};

} // namespace vq
