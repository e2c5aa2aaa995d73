/*
 * Works out a device's level from its channels and rescales them with the balance kept.
 */
#include "platform/OutputVolume.h"

#include "core/Shared.h"

#include <algorithm>

namespace vq {

double ChannelVolumes::level() const
{
    return channels.isEmpty() ? 0.0 : *std::max_element(channels.begin(), channels.end());
}

ChannelVolumes ChannelVolumes::scaledTo(double target) const
{
    ChannelVolumes out = *this;
    const double now = level();
    // Channels 0.5 and 0.25 scaled to 0.8 become 0.8 and 0.4; silence has no ratio to divide by.
    for (double& c : out.channels)
        c = now > 0 ? c * (target / now) : target;
    return out;
}

OutputVolume& OutputVolume::shared() { return Shared<OutputVolume>::get(makeOutputVolume); }

} // namespace vq
