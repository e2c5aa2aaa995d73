#pragma once

#include <memory>
#include <mutex>

namespace vq {

// The process-wide instance of T, created on first use by `make`. Tests install a fresh one
// before use (or reset it) so each test starts from a clean model.
template <class T>
class SharedSlot {
public:
    template <class Make>
    static T& get(Make&& make)
    {
        std::lock_guard lock(mutex());
        auto& s = slot();
        if (!s)
            s = make();
        return *s;
    }
    static T& get() { return get([] { return std::make_shared<T>(); }); }
    // The instance as a shared pointer, for a slot of a base type that holds the same object.
    template <class Make>
    static std::shared_ptr<T> pointer(Make&& make)
    {
        std::lock_guard lock(mutex());
        auto& s = slot();
        if (!s)
            s = make();
        return s;
    }
    static void install(std::shared_ptr<T> instance)
    {
        std::lock_guard lock(mutex());
        slot() = std::move(instance);
    }
    static bool exists()
    {
        std::lock_guard lock(mutex());
        return slot() != nullptr;
    }

private:
    static std::shared_ptr<T>& slot()
    {
        static std::shared_ptr<T> s;
        return s;
    }
    static std::mutex& mutex()
    {
        static std::mutex m;
        return m;
    }
};

} // namespace vq
