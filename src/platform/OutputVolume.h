#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace vq {

// The volume of the default output as the channels of one device: 1.0 is the device's normal
// level; a value above it (an amplified output) is kept as it is.
struct ChannelVolumes {
    QList<double> channels;

    // The loudest channel: the volume a person sees.
    double level() const;
    // The same balance at another level (every channel scaled alike); all-zero channels go to
    // the level evenly.
    ChannelVolumes scaledTo(double level) const;
    bool operator==(const ChannelVolumes&) const = default;
};

// The default output's volume. Callable from any thread; failures are none or false.
class OutputVolume {
public:
    virtual ~OutputVolume() = default;

    // The default output device's identifier (its stable name on the sound server).
    virtual std::optional<QString> defaultOutput() = 0;
    virtual std::optional<ChannelVolumes> volume(const QString& device) = 0;
    virtual bool setVolume(const QString& device, const ChannelVolumes& volume) = 0;

    static OutputVolume& shared();
};

std::shared_ptr<OutputVolume> makeOutputVolume();

} // namespace vq
