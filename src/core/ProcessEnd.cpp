#include "core/ProcessEnd.h"

#include "core/LocalLog.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <unistd.h>

namespace vq::ProcessEnd {

namespace {

// A fixed table: onEnd() may be called before any allocator-backed container is safe to use.
constexpr int kMaxWork = 8;
std::array<std::atomic<void (*)()>, kMaxWork> g_work{};
std::atomic<int> g_count{0};
std::atomic<int> g_exitCode{0};
std::atomic<bool> g_armed{false};

void endThroughNow() { now(g_exitCode.load()); }

} // namespace

void onEnd(void (*work)())
{
    const int slot = g_count.fetch_add(1);
    if (slot < kMaxWork)
        g_work[static_cast<size_t>(slot)].store(work);
    std::atexit(work);
}

void now(int code)
{
    for (int i = std::min(g_count.load(), kMaxWork) - 1; i >= 0; --i) {
        if (void (*work)() = g_work[static_cast<size_t>(i)].exchange(nullptr))
            work();
    }
    LocalLog::flushNow();
    ::_exit(code);
}

void skipStaticTeardown(int code)
{
    g_exitCode.store(code);
    // Registered last, so it runs first among the exit handlers.
    if (!g_armed.exchange(true))
        std::atexit(&endThroughNow);
}

} // namespace vq::ProcessEnd
