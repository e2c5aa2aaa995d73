#pragma once

#include "history/HistoryStore.h"

namespace vq::test {

// A history store's links with nothing in them: no archive, no languages, no statistics.
inline HistoryStore::Links historyLinks() { return {}; }

} // namespace vq::test
