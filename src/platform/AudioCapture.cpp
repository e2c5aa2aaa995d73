/*
 * Formats audio values as text and reaches the shared capture routes through Shared, with
 * makeAudioCapture and makeAudioDevices as makers.
 */
#include "platform/AudioCapture.h"

#include "core/Shared.h"

namespace vq {

QString AudioFormat::description() const
{
    // Zero decimals round the rate to whole hertz, so 44100.0 reads "44100".
    return QStringLiteral("%1 ch, %2 Hz, float32").arg(channels).arg(sampleRate, 0, 'f', 0);
}

const char* QueueFailure::stepName(Step step)
{
    switch (step) {
    case Step::create: return "create";
    case Step::device: return "device";
    case Step::start: return "start";
    }
    return "create";
}

AudioCapture& AudioCapture::shared() { return Shared<AudioCapture>::get(makeAudioCapture); }

AudioDevices& AudioDevices::shared() { return Shared<AudioDevices>::get(makeAudioDevices); }

} // namespace vq
