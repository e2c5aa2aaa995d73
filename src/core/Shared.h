#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <utility>

namespace vq {

// The process-wide instance of T (`X::shared()`), the one mechanism for every shared instance.
//
// A type opts in with a static accessor that names how its instance is made:
//     Settings& Settings::shared() { return Shared<Settings>::get(); }
//     SecretStore& SecretStore::shared() { return Shared<SecretStore>::get(makeSecretStore); }
// Only the composition root (main.cpp, LiveAppServices, a session's start) calls `shared()` of
// another subsystem; stores and models are handed their collaborators. Tests install a fresh
// instance for their scope with ScopedShared. The shell clears instances that hold Qt objects,
// threads or tasks before the application object goes (`reset()`).
template <class T>
class Shared {
public:
    // The instance, made by `make` (a callable answering std::shared_ptr<T>) on first use.
    template <class Make>
    static T& get(Make&& make)
    {
        return *pointer(std::forward<Make>(make));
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
    static std::shared_ptr<T> pointer() { return pointer([] { return std::make_shared<T>(); }); }

    // Puts `instance` in place (null: the next use makes a new one) and answers the one it held.
    static std::shared_ptr<T> install(std::shared_ptr<T> instance)
    {
        std::shared_ptr<T> previous;
        {
            std::lock_guard lock(mutex());
            previous = std::exchange(slot(), std::move(instance));
        }
        return previous; // released outside the lock: its destructor may use other instances
    }
    static void reset() { install(nullptr); }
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

// Installs an instance of T for a scope and puts back the previous one when the scope ends.
//     ScopedShared<Settings> settings{std::make_shared<Settings>(defaults)};
template <class T>
class ScopedShared {
public:
    explicit ScopedShared(std::shared_ptr<T> instance) : m_instance(instance), m_previous(Shared<T>::install(std::move(instance))) {}
    ~ScopedShared() { Shared<T>::install(std::move(m_previous)); }
    ScopedShared(const ScopedShared&) = delete;
    ScopedShared& operator=(const ScopedShared&) = delete;

    T& operator*() const { return *m_instance; }
    T* operator->() const { return m_instance.get(); }
    const std::shared_ptr<T>& pointer() const { return m_instance; }

private:
    std::shared_ptr<T> m_instance;
    std::shared_ptr<T> m_previous;
};

} // namespace vq
