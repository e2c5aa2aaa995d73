#pragma once

#include <QString>

#include <memory>
#include <optional>

namespace vq {

// A sound server's index of a device. Indexes start at 0, so "no device" is always an absent
// value, never 0.
using AudioDeviceIndex = quint32;

// The default output as the diagnostics describe it.
struct OutputDescription {
    QString name;
    quint32 sampleRate = 0;
};

// The machine's audio devices as the recorder needs them: asked anew at every call, each failure
// of the sound server turning into a neutral answer (none). Callable from any thread; never logs.
class AudioDevices {
public:
    virtual ~AudioDevices() = default;

    // The current default input device.
    virtual std::optional<AudioDeviceIndex> defaultInput() = 0;
    // The live input device with this identifier (its stable name on the sound server).
    virtual std::optional<AudioDeviceIndex> deviceID(const QString& uid) = 0;
    // The identifier of a live input device.
    virtual std::optional<QString> uid(AudioDeviceIndex device) = 0;
    // The display name of a live input device (none when it has none or cannot be read).
    virtual std::optional<QString> name(AudioDeviceIndex device) = 0;
    // The default output device's name and sample rate.
    virtual std::optional<OutputDescription> defaultOutput() = 0;

    static AudioDevices& shared();
};

// The devices of this machine's sound server.
std::shared_ptr<AudioDevices> makeAudioDevices();

} // namespace vq
