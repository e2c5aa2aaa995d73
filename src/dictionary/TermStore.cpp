#include "dictionary/TermStore.h"

#include "core/Shared.h"

namespace vq {

TermStore& TermStore::shared() { return Shared<TermStore>::get(); }

} // namespace vq
