#include "core/Shared.h"

#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <vector>

namespace vq {

namespace {

struct Registry {
    std::mutex mutex;
    std::vector<void (*)()> filled; // in the order the slots got their instance
};

// Never destroyed: slots are filled and emptied until the very end of the process.
Registry& registry()
{
    static auto* r = new Registry;
    return *r;
}

void forget(std::vector<void (*)()>& list, void (*reset)())
{
    list.erase(std::remove(list.begin(), list.end(), reset), list.end());
}

} // namespace

namespace detail {

void sharedSlotFilled(void (*reset)())
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    forget(r.filled, reset);
    r.filled.push_back(reset);
}

void sharedSlotEmptied(void (*reset)())
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    forget(r.filled, reset);
}

void sharedInstanceMissing(const std::type_info& type)
{
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    const char* name = status == 0 && readable ? readable : type.name();
    // On standard error whatever log is installed (a test's records its lines), then through
    // the message handler into the log, which aborts.
    std::fprintf(stderr, "%s::shared() was used before the shell installed one\n", name);
    qFatal("%s::shared() was used before the shell installed one", name);
    std::abort();
}

} // namespace detail

void endSharedInstances()
{
    // A destructor that makes an instance again is answered by ending that one too; the bound
    // only keeps two instances that make each other from going round for ever.
    for (int ended = 0; ended < 10'000; ++ended) {
        void (*reset)() = nullptr;
        {
            Registry& r = registry();
            std::lock_guard lock(r.mutex);
            if (r.filled.empty())
                return;
            reset = r.filled.back();
        }
        reset(); // empties the slot, and so takes it off the list, outside the lock
    }
}

} // namespace vq
