#pragma once

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace vq::AudioLevel {

// The level shown for a buffer's RMS: 0 at an RMS of 0.0001 or less, 1 from about 0.1995
// (10^-0.7) up, logarithmic between.
inline float forRMS(float rms)
{
    const float level = (std::log10(std::max(rms, 0.0001f)) + 4.0f) / 3.3f;
    if (std::isnan(level))
        return 0.0f;
    return std::clamp(level, 0.0f, 1.0f);
}

// RMS of 16-bit samples taken as fractions of 32768.
inline float rmsOfInt16(const qint16* samples, qsizetype count)
{
    if (count <= 0)
        return 0.0f;
    double sum = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const double v = double(samples[i]) / 32768.0;
        sum += v * v;
    }
    return float(std::sqrt(sum / double(count)));
}

// RMS of every `stride`-th float sample (one channel of interleaved frames).
inline float rmsOfFloats(const float* samples, qsizetype frames, int stride)
{
    if (frames <= 0)
        return 0.0f;
    double sum = 0;
    for (qsizetype i = 0; i < frames; ++i) {
        const double v = samples[i * stride];
        sum += v * v;
    }
    return float(std::sqrt(sum / double(frames)));
}

} // namespace vq::AudioLevel
