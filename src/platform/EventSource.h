#pragma once

// The global event tap: every key, modifier and extra-mouse-button event of the desktop session,
// seen before the applications get it, with the power to swallow it. The event tap core
// (dictation/EventTapCore) is the only sink; the Linux source is xcb + XInput2 on a thread and
// connection of its own (platform/linux).

#include "core/Result.h"
#include <QtGlobal>

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace vq {

// The event types the tap watches. The numbers are those of the stored shortcut form and of the
// trace line. Left and right mouse buttons and the wheel are never delivered.
enum class TapEventType : quint32 {
    keyDown = 10,
    keyUp = 11,
    flagsChanged = 12, // a modifier key went down or up
    otherMouseDown = 25,
    otherMouseUp = 26,
};

// Event-flag bits in the stored form, so shortcuts synced from the account mean the same keys.
namespace EventFlag {
// Generic bits: set while either key of the pair is down.
inline constexpr quint64 capsLock = 0x10000;
inline constexpr quint64 shift = 0x20000;
inline constexpr quint64 control = 0x40000;
inline constexpr quint64 option = 0x80000; // Alt
inline constexpr quint64 command = 0x100000; // Super
// The generic bits that take part in shortcuts; Caps Lock and the rest are ignored.
inline constexpr quint64 shortcutModifiers = 0x1E0000;
// Besides these, every modifier key down sets its own device bit, the `deviceMask` of its
// `ModifierKey` row (left Control 0x1, right Control 0x2000, ...), which tells left from right.
} // namespace EventFlag

// One event as the core sees it. Key codes are stored key codes: the source maps X keycodes to
// them by physical position (keys without a counterpart get a private range).
struct TapEvent {
    TapEventType type = TapEventType::keyDown;
    // Key events: the key. Modifier changes: the modifier key that went down or up.
    quint16 keyCode = 0;
    // Key down only: a repeat of a key held down, not a fresh press.
    bool autorepeat = false;
    // Extra-button events only: 2 is the middle button, 3 and up the further buttons.
    qint64 button = 0;
    // The modifier state including this event: generic bits and the device bit of every modifier
    // key down (after a modifier change, the state it produced).
    quint64 flags = 0;
    // The process that posted the event when known, else 0 (the trace line shows it).
    qint64 sourcePid = 0;
    // Posted by software (the XTest device) rather than a physical device. Only the synthetic
    // events seen while the InjectionWindow is open are ours; others (test drivers, remappers)
    // are matched like physical ones.
    bool synthetic = false;
};

// One class of events that the core may swallow. The source grabs these in advance and nothing
// else: an event outside every rule reaches the applications whatever the core answers, and an
// event inside one is swallowed only when the core answers true for it (a grabbed event the core
// passes is replayed to the application that would have had it).
struct SwallowRule {
    enum class Kind {
        key, // key `keyCode` going down; its repeats and its release follow the press
        button, // extra button `button` going down; its release follows the press
        everyKey, // every key (while a shortcut is being recorded)
        everyButton, // every extra button (likewise)
    };
    Kind kind = Kind::key;
    quint16 keyCode = 0;
    qint64 button = 0;
    // The generic shortcut modifiers (EventFlag::shortcutModifiers bits) that must be held
    // exactly, or none for any modifiers at all.
    std::optional<quint64> modifiers;

    bool operator==(const SwallowRule&) const = default;
};
using SwallowSet = std::vector<SwallowRule>;

// Why the source stopped delivering: it fell behind or lost its connection (byTimeout), or the
// person's input turned it off (byUserInput). Either way it waits for EventSource::enable().
enum class TapDisabled {
    byTimeout,
    byUserInput
};

// A press seen anywhere on the desktop: a key going down (not a modifier, not a repeat) or any
// mouse button but the wheel, the left and right ones included.
struct SeenPress {
    bool key = false;
    quint16 keyCode = 0; // keys only: the stored key code
};

// What the source delivers to: the event tap core. All of its calls come on the source's thread.
// The source holds none of its own locks while it calls them (the core takes its lock inside).
class EventSink {
public:
    virtual ~EventSink() = default;
    // One event. Answers true to swallow it. Must return quickly: every key of the session waits.
    virtual bool handle(const TapEvent& event) = 0;
    // The source stopped delivering and waits for enable().
    virtual void disabled(TapDisabled reason) = 0;
    // The events handle() may swallow now. Read by the source when it starts and after each
    // swallowSetChanged().
    virtual SwallowSet swallowSet() const = 0;
    // A press seen, besides whatever handle() is asked about it; observed only, never swallowed.
    virtual void seen(const SeenPress& press) { Q_UNUSED(press); }
};

class EventSource {
public:
    enum class Error {
        noDisplay, // no X display to connect to
        unsupported, // not an X11 session, or no XInput2
        notPermitted,
    };

    virtual ~EventSource() = default; // stops the thread and releases every grab

    // Starts delivering to `sink` on the source's own thread ("event-tap", its own connection)
    // and returns once it runs or has failed. After a success further calls do nothing and
    // succeed. The sink must outlive the source.
    virtual Result<void, Error> start(EventSink& sink) = 0;
    virtual bool isRunning() const = 0;
    // Resumes delivery after EventSink::disabled(). Any thread.
    virtual void enable() = 0;
    // The sink's swallow set changed: the source reads it again on its own thread and moves its
    // grabs. Any thread, including the source's own from inside EventSink::handle() (a shortcut
    // capture ends there); the core calls it without its lock held. Returns at once.
    virtual void swallowSetChanged() = 0;
    // Lets go of every grab and keeps none until the next swallowSetChanged(), so that a main
    // thread that stopped answering never keeps the person's keys. Any thread; returns at once.
    virtual void releaseGrabs() { }
    // The modifier flags of the session right now (generic and device bits), or none when they
    // cannot be read. Main thread.
    virtual std::optional<quint64> currentFlags() const = 0;
    // Whether the key of a stored key code is down right now, or none when that cannot be read.
    // Main thread.
    virtual std::optional<bool> isKeyDown(quint16 keyCode) const
    {
        Q_UNUSED(keyCode);
        return std::nullopt;
    }
};

// The source of this desktop (platform/linux).
std::shared_ptr<EventSource> makeEventSource();

// The span during which this process posts its own keystrokes (the synthetic paste). The key
// injector opens it before posting and closes it after; it stays open kLingerMs longer for events
// still on their way back through the source. The core ignores synthetic events while it is open,
// so our paste never triggers a gesture, and only then, so other programs' synthetic keys still do.
// Monotonic clock; any thread.
class InjectionWindow {
public:
    static constexpr qint64 kLingerMs = 250;

    static InjectionWindow& shared();

    // Opens (or keeps open) the window; nestable.
    void open();
    // Closes one open(); the window lapses kLingerMs after the last close.
    void close();
    bool isOpen() const;

    // Opens the window for its own lifetime.
    class Scope {
    public:
        explicit Scope(InjectionWindow& window = shared()) : m_window(window) { m_window.open(); }
        ~Scope() { m_window.close(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        InjectionWindow& m_window;
    };

private:
    mutable std::mutex m_mutex;
    int m_depth = 0;
    std::optional<qint64> m_lapsesAtMs;
};

} // namespace vq
