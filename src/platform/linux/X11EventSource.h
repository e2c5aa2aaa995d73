#pragma once

// The event tap of an X11 session: XInput2 raw key and button events of every master device, read
// on a thread with its own connection, plus the core events our own passive grabs bring.
//
// Two streams. Raw events reach us whatever application has the focus and whatever other client
// grabs the keyboard, but never while one of our own grabs is active: then every key (the grabbed
// key's repeats and release, and any other key typed meanwhile) comes as a core event on our
// connection instead of going to the focused application. The press that activates a grab comes
// both ways, raw first, with the same key and server time; the core copy is not handed on twice.
// Raw events do not repeat; repeats only arrive as core events, while a grab is active.
//
// Swallowing. X cannot take an event back once an application has it, so the events the sink may
// swallow are grabbed in advance (XGrabPlan). Our grabs freeze their device at each event until
// the sink has answered: a swallowed event is kept, a passed one is replayed to the application
// that would have had it.

#include "core/Logger.h"
#include "platform/EventSource.h"
#include "platform/linux/XConnection.h"
#include "platform/linux/XGrabPlan.h"
#include "platform/linux/XKeyboardMap.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace vq::x11 {

class X11EventSource final : public EventSource {
public:
    using Connector = std::function<std::unique_ptr<XConnection>()>;

    // `connect` opens each connection of the tap (tests hand in their own).
    explicit X11EventSource(Connector connect = &XConnection::open);
    ~X11EventSource() override;

    Result<void, Error> start(EventSink& sink) override;
    bool isRunning() const override;
    void enable() override;
    void swallowSetChanged() override;
    void releaseGrabs() override;
    std::optional<quint64> currentFlags() const override;
    std::optional<bool> isKeyDown(quint16 keyCode) const override;

    // The grabs the tap holds now (none while disconnected), and the rules they were made for.
    // Any thread.
    XGrabSet grabs() const;
    SwallowSet grabbedRules() const;

    class Session;

private:
    void run(std::unique_ptr<Session> session);
    void wake() const;
    // The keymap the tap reads, or null before the first connection. Any thread.
    std::shared_ptr<const XKeyboardMap> keyboard() const;
    // The keys down now, read from the server on a connection of the main thread.
    std::optional<std::vector<quint16>> keysDownNow() const;

    Connector m_connect;
    Logger m_log{QStringLiteral("EventSource")};
    EventSink* m_sink = nullptr;
    int m_wakeFd = -1;
    std::thread m_thread;

    mutable std::mutex m_mutex; // guards the fields below
    std::condition_variable m_changed;
    bool m_started = false;
    bool m_stopping = false;
    bool m_enabled = true;
    bool m_setChanged = true;
    bool m_releaseGrabs = false;
    std::shared_ptr<const XKeyboardMap> m_keyboard;
    XGrabSet m_grabs;
    SwallowSet m_grabbedRules;

    mutable std::mutex m_queryMutex;
    mutable LazyConnection m_query;

    friend class Session;
};

} // namespace vq::x11
