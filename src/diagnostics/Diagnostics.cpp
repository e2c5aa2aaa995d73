#include "diagnostics/Diagnostics.h"

#include "core/Shared.h"

namespace vq {

void Diagnostics::reportAudioStartFailure(const QList<AudioStartFailure>&, const std::optional<QString>&) {}

Diagnostics& Diagnostics::shared() { return SharedSlot<Diagnostics>::get(); }

void Diagnostics::installShared(std::shared_ptr<Diagnostics> diagnostics)
{
    SharedSlot<Diagnostics>::install(std::move(diagnostics));
}

} // namespace vq
