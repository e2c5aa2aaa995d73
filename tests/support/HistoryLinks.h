#pragma once

#include "core/Clock.h"
#include "history/HistoryStore.h"

namespace vq::test {

// A history store's links with nothing but its clock: no archive, no languages, no statistics.
inline HistoryStore::Links historyLinks(Clock& clock)
{
    HistoryStore::Links links;
    links.now = [&clock] { return clock.now(); };
    return links;
}

} // namespace vq::test
