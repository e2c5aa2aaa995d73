// The desktop facilities that units of the fuzz build refer to but the decoders never use: the
// build has no desktop, so each answers nothing.

#include "platform/OutputVolume.h"

namespace vq {

namespace {

class NoOutput final : public OutputVolume {
public:
    std::optional<QString> defaultOutput() override { return std::nullopt; }
    std::optional<ChannelVolumes> volume(const QString&) override { return std::nullopt; }
    bool setVolume(const QString&, const ChannelVolumes&) override { return false; }
};

} // namespace

std::shared_ptr<OutputVolume> makeOutputVolume() { return std::make_shared<NoOutput>(); }

} // namespace vq
