#include "core/Shared.h"

#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <string>
#include <vector>

namespace vq {

namespace {

struct Filled {
    void (*reset)();
    const std::type_info* type;
    detail::SlotFill fill;
};

struct Registry {
    std::mutex mutex;
    std::vector<Filled> filled; // in the order the slots got their instance
    std::uint64_t fills = 0;
};

// Never destroyed: slots are filled and emptied until the very end of the process.
Registry& registry()
{
    static auto* r = new Registry;
    return *r;
}

void forget(std::vector<Filled>& list, void (*reset)())
{
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Filled& f) { return f.reset == reset; }), list.end());
}

std::string readableName(const std::type_info& type)
{
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : type.name();
    std::free(readable);
    return name;
}

} // namespace

std::vector<SharedSlot> sharedSlots()
{
    std::vector<Filled> filled;
    {
        Registry& r = registry();
        std::lock_guard lock(r.mutex);
        filled = r.filled;
    }
    std::vector<SharedSlot> slots;
    slots.reserve(filled.size());
    for (const Filled& f : filled)
        slots.push_back({f.reset, readableName(*f.type), f.fill.installed, f.fill.serial});
    return slots;
}

namespace detail {

void sharedSlotFilled(void (*reset)(), const std::type_info& type, bool installed, const SlotFill* earlier)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    forget(r.filled, reset);
    r.filled.push_back({reset, &type, earlier ? *earlier : SlotFill{installed, ++r.fills}});
}

void sharedSlotEmptied(void (*reset)())
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    forget(r.filled, reset);
}

SlotFill sharedSlotFill(void (*reset)())
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    for (const Filled& f : r.filled) {
        if (f.reset == reset)
            return f.fill;
    }
    return {};
}

void sharedInstanceMissing(const std::type_info& type)
{
    const std::string readable = readableName(type);
    const char* name = readable.c_str();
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
            reset = r.filled.back().reset;
        }
        reset(); // empties the slot, and so takes it off the list, outside the lock
    }
}

} // namespace vq
