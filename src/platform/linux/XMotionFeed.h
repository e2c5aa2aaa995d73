#pragma once

#include "platform/linux/XConnection.h"

#include <xcb/record.h>

#include <memory>

namespace vq::x11 {

// Tells that the pointer may have moved: the server's RECORD extension copies every pointer event
// it handles (motion, a warp by any client, a button) onto a connection of this feed's own, so a
// reader that saw nothing there knows the pointer is where it was, without asking the server.
// Pointer events only: no key is ever recorded. On the thread that made it.
class XMotionFeed {
public:
    // None when the display cannot be reached or has no RECORD extension.
    static std::unique_ptr<XMotionFeed> open();
    ~XMotionFeed();

    XMotionFeed(const XMotionFeed&) = delete;
    XMotionFeed& operator=(const XMotionFeed&) = delete;

    // The descriptor that turns readable when something was recorded.
    int fd() const { return xcb_get_file_descriptor(m_data->get()); }
    // Takes what was recorded since the last call without waiting: true when a pointer event was.
    bool drain();
    // The recording ended (the server went away or dropped the context): the feed tells nothing more.
    bool ended() const { return m_ended || m_data->broken(); }

private:
    XMotionFeed(std::unique_ptr<XConnection> control, std::unique_ptr<XConnection> data, unsigned int sequence)
        : m_control(std::move(control)), m_data(std::move(data)), m_sequence(sequence)
    { }

    // The recording's context belongs to the control connection (closing it ends the recording);
    // the data connection carries its stream and can carry nothing else while it runs.
    std::unique_ptr<XConnection> m_control;
    std::unique_ptr<XConnection> m_data;
    unsigned int m_sequence;
    bool m_ended = false;
};

} // namespace vq::x11
