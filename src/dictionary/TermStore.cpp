#include "dictionary/TermStore.h"

#include "core/Shared.h"

namespace vq {

TermStore& TermStore::shared() { return SharedSlot<TermStore>::get(); }

} // namespace vq
