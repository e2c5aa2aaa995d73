#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace vq {

// Ends every shared instance, the one made last first, and those its destructors make meanwhile.
// The composition root calls it before the application object goes (and the test main before
// its own): an instance holding Qt objects, threads or tasks must not outlive the application.
// Nothing else ends them: a process ended by exit() (Xlib's and Qt's answer to a lost display)
// runs no destructor of theirs after the application's own state is gone.
void endSharedInstances();

// A slot that holds an instance: what the test harness reads to end the instances one test case
// made and to name those it left installed.
struct SharedSlot {
    void (*reset)() = nullptr; // empties the slot
    std::string type; // the instance's type as written in the code ("vq::Settings")
    bool installed = false; // put in place by install(), not made on first use
    std::uint64_t serial = 0; // grows with every fill: a slot filled later has a larger one
};
// The slots that hold an instance, in the order they got it.
std::vector<SharedSlot> sharedSlots();

namespace detail {
// How a slot got its instance: installed or made on first use, and when (SharedSlot).
struct SlotFill {
    bool installed = false;
    std::uint64_t serial = 0;
};
// The slots that hold an instance, in the order they got it (see endSharedInstances()). A fill
// that puts back an `earlier` one (a scope ending) keeps that one's record.
void sharedSlotFilled(void (*reset)(), const std::type_info& type, bool installed, const SlotFill* earlier = nullptr);
void sharedSlotEmptied(void (*reset)());
// The record of the slot's fill; nothing when it is empty.
SlotFill sharedSlotFill(void (*reset)());
// Ends the process: an instance of `type` was used before the shell installed one.
[[noreturn]] void sharedInstanceMissing(const std::type_info& type);
} // namespace detail

template <class T>
class ScopedShared;

// The process-wide instance of T (`X::shared()`), the one mechanism for every shared instance.
//
// An instance is installed by the shell, which hands it its collaborators:
//     Settings& Settings::shared() { return Shared<Settings>::get(); }
//     Shared<Settings>::install(std::make_shared<Settings>(Defaults::shared()));   // the shell
// Using one before it is installed is a wiring fault: the process ends at once, naming the type
// (in every build: an instance made silently would run without its links). Only the desktop's
// facilities (src/platform) and the toolkit's own instances, which wire nothing, make theirs on
// first use with a factory (and the shell, for an instance it wants made only when first used):
//     SecretStore& SecretStore::shared() { return Shared<SecretStore>::get(makeSecretStore); }
// Only the shell (src/shell, main.cpp) calls `shared()` of another subsystem; stores and models
// are handed their collaborators. Tests install a fresh instance for their scope with
// ScopedShared. The shell clears instances that hold Qt objects, threads or tasks before the
// application object goes (endSharedInstances()).
template <class T>
class Shared {
public:
    // The installed instance; a wiring fault when there is none.
    static T& get() { return *pointer(); }
    static std::shared_ptr<T> pointer()
    {
        if (std::shared_ptr<T> instance = find())
            return instance;
        detail::sharedInstanceMissing(typeid(T));
    }
    // The installed instance, or null.
    static std::shared_ptr<T> find()
    {
        std::lock_guard lock(mutex());
        return slot();
    }

    // The instance, made by `make` (a callable answering std::shared_ptr<T>) on first use: for
    // the desktop's facilities and the toolkit's own instances only.
    template <class Make>
    static T& get(Make&& make)
    {
        return *pointer(std::forward<Make>(make));
    }

    // The instance as a shared pointer, for a slot of a base type that holds the same object.
    template <class Make>
    static std::shared_ptr<T> pointer(Make&& make)
    {
        std::shared_ptr<T> instance;
        bool made = false;
        {
            std::lock_guard lock(mutex());
            auto& s = slot();
            if (!s) {
                s = make();
                made = true;
            }
            instance = s;
        }
        if (made)
            detail::sharedSlotFilled(&Shared::reset, typeid(T), false);
        return instance;
    }

    // Puts `instance` in place (null: the next use makes a new one) and answers the one it held.
    static std::shared_ptr<T> install(std::shared_ptr<T> instance) { return put(std::move(instance), nullptr); }
    static void reset() { install(nullptr); }
    static bool exists() { return find() != nullptr; }

private:
    friend class ScopedShared<T>;

    // As install(); `earlier`: the record of the fill this one puts back.
    static std::shared_ptr<T> put(std::shared_ptr<T> instance, const detail::SlotFill* earlier)
    {
        std::shared_ptr<T> previous;
        bool filled = false;
        {
            std::lock_guard lock(mutex());
            previous = std::exchange(slot(), std::move(instance));
            filled = slot() != nullptr;
        }
        if (filled)
            detail::sharedSlotFilled(&Shared::reset, typeid(T), true, earlier);
        else
            detail::sharedSlotEmptied(&Shared::reset);
        return previous; // released outside the lock: its destructor may use other instances
    }

    // Never destroyed by the exit handlers: endSharedInstances() ends what they hold.
    static std::shared_ptr<T>& slot()
    {
        static auto* s = new std::shared_ptr<T>;
        return *s;
    }
    static std::mutex& mutex()
    {
        static auto* m = new std::mutex;
        return *m;
    }
};

// Installs an instance of T for a scope and puts back the previous one when the scope ends, as it
// was: an instance made on first use stays one (SharedSlot).
//     ScopedShared<Settings> settings{std::make_shared<Settings>(defaults)};
template <class T>
class ScopedShared {
public:
    explicit ScopedShared(std::shared_ptr<T> instance)
        : m_instance(instance)
        , m_previousFill(detail::sharedSlotFill(&Shared<T>::reset))
        , m_previous(Shared<T>::install(std::move(instance)))
    { }
    ~ScopedShared() { Shared<T>::put(std::move(m_previous), &m_previousFill); }
    ScopedShared(const ScopedShared&) = delete;
    ScopedShared& operator=(const ScopedShared&) = delete;

    T& operator*() const { return *m_instance; }
    T* operator->() const { return m_instance.get(); }
    const std::shared_ptr<T>& pointer() const { return m_instance; }

private:
    std::shared_ptr<T> m_instance;
    detail::SlotFill m_previousFill;
    std::shared_ptr<T> m_previous;
};

} // namespace vq
