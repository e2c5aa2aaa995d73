#include "history/HistoryStore.h"

#include "core/Shared.h"

namespace vq {

HistoryStore& HistoryStore::shared() { return Shared<HistoryStore>::get(); }

} // namespace vq
