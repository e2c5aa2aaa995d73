#include "platform/Pasteboard.h"

#include "core/Shared.h"

namespace vq {

Pasteboard& Pasteboard::shared() { return Shared<Pasteboard>::get(makePasteboard); }

void Pasteboard::installShared(std::shared_ptr<Pasteboard> pasteboard)
{
    Shared<Pasteboard>::install(std::move(pasteboard));
}

} // namespace vq
