#pragma once

// One connection to the X display, closed with its owner. Every facility that talks to X keeps a
// connection of its own, so a slow or broken one never holds up another.

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <QDeadlineTimer>
#include <QtGlobal>

#include <cstdlib>
#include <memory>

#include <poll.h>

namespace vq::x11 {

// A reply or event from xcb, freed with its owner.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <class T>
using Owned = std::unique_ptr<T, FreeDeleter>;

class XConnection {
public:
    // Connects to the display $DISPLAY names; null when there is none or it refuses.
    static std::unique_ptr<XConnection> open();
    ~XConnection();

    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    xcb_connection_t* get() const { return m_c; }
    xcb_window_t root() const { return m_root; }
    // True once the connection broke (the server went away or sent garbage); it stays broken.
    bool broken() const { return xcb_connection_has_error(m_c) != 0; }
    // True when the server has the extension (the first call asks it; later ones are cached).
    bool hasExtension(xcb_extension_t& extension) const;
    // Waits until the server has handled every request sent so far.
    void sync() const;
    // Frees the events xcb has queued. For connections that only ask questions: the server still
    // sends every client some events (a new keymap), which would otherwise pile up unread.
    void discardEvents() const;

private:
    XConnection(xcb_connection_t* c, xcb_window_t root) : m_c(c), m_root(root) { }

    xcb_connection_t* m_c;
    xcb_window_t m_root;
};

// A connection opened on first use and opened again after it broke. Not thread-safe.
class LazyConnection {
public:
    // The connection, or null when the display cannot be reached now.
    XConnection* get();
    void reset() { m_connection.reset(); }
    // Counts the connections opened so far: a new one may sit at the address of the one it
    // replaced, so state set up on a connection is keyed by this, not by the pointer.
    quint64 generation() const { return m_generation; }

private:
    std::unique_ptr<XConnection> m_connection;
    quint64 m_generation = 0;
};

// How long a reading of the server waits for its reply: far past any live server's answer, short
// enough that a hung one costs no more than a dropped frame or two.
constexpr int kReplyWaitMs = 250;

// Waits for the reply to one request until the deadline; on time-out the reply is thrown away
// when it comes. Null on time-out, on an error reply and on a broken connection.
template <class Reply>
Owned<Reply> awaitReply(xcb_connection_t* c, unsigned int sequence, QDeadlineTimer deadline)
{
    xcb_flush(c);
    for (;;) {
        void* reply = nullptr;
        xcb_generic_error_t* error = nullptr;
        if (xcb_poll_for_reply(c, sequence, &reply, &error)) {
            std::free(error);
            return Owned<Reply>(static_cast<Reply*>(reply));
        }
        if (xcb_connection_has_error(c))
            return nullptr;
        const qint64 left = deadline.remainingTime();
        if (left == 0) {
            xcb_discard_reply(c, sequence);
            return nullptr;
        }
        pollfd p{xcb_get_file_descriptor(c), POLLIN, 0};
        ::poll(&p, 1, left < 0 ? -1 : int(left));
    }
}

} // namespace vq::x11
