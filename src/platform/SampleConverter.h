#pragma once

#include "platform/AudioCapture.h"

#include <QByteArray>

#include <memory>
#include <optional>
#include <vector>

namespace vq {

// Converts captured audio of one format to 16 kHz mono signed 16-bit little-endian PCM: channel 0
// is kept, resampled when its rate differs. Keeps the resampler's state from buffer to buffer, so
// one converter serves a whole capture of its format.
class SampleConverter {
public:
    static constexpr double kTargetRate = 16000.0;

    explicit SampleConverter(const AudioFormat& from);
    ~SampleConverter();
    SampleConverter(const SampleConverter&) = delete;
    SampleConverter& operator=(const SampleConverter&) = delete;

    // False when no converter could be made for the format.
    bool isValid() const;
    const AudioFormat& inputFormat() const { return m_from; }

    // Appends the converted PCM of `buffer` (of the input format) to `out`: at most
    // `capacityFrames` frames per step, until the whole buffer is consumed. Answers the error
    // text on failure, leaving `out` as it was.
    std::optional<QString> convert(const AudioBuffer& buffer, qsizetype capacityFrames, QByteArray& out);

private:
    struct Resampler;
    AudioFormat m_from;
    std::unique_ptr<Resampler> m_resampler; // none when the rate is already the target's
    bool m_valid = false;
    std::vector<float> m_channel0;
};

} // namespace vq
