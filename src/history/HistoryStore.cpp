#include "history/HistoryStore.h"

#include "core/Shared.h"

namespace vq {

HistoryStore& HistoryStore::shared() { return SharedSlot<HistoryStore>::get(); }

} // namespace vq
