/*
 * Opens a connection to the display and finds the root window of its default screen.
 * LazyConnection::get() drops a broken connection and tries a new one, so a pointer it returned
 * earlier may dangle after the next call.
 */
#include "platform/linux/XConnection.h"

namespace vq::x11 {

std::unique_ptr<XConnection> XConnection::open()
{
    if (!qEnvironmentVariableIsSet("DISPLAY"))
        return nullptr;
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    // xcb_connect never returns null: a failed attempt still yields an object that must be
    // disconnected.
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return nullptr;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && it.rem > 0; ++i)
        xcb_screen_next(&it);
    if (it.rem == 0 || !it.data) {
        xcb_disconnect(c);
        return nullptr;
    }
    return std::unique_ptr<XConnection>(new XConnection(c, it.data->root));
}

XConnection::~XConnection() { xcb_disconnect(m_c); }

bool XConnection::hasExtension(xcb_extension_t& extension) const
{
    const xcb_query_extension_reply_t* reply = xcb_get_extension_data(m_c, &extension);
    return reply && reply->present;
}

void XConnection::sync() const
{
    // The server handles requests in order, so this reply's arrival proves the earlier ones are
    // done.
    Owned<xcb_get_input_focus_reply_t> reply(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr));
}

void XConnection::discardEvents() const
{
    // Takes only events already read from the socket, so it never blocks.
    while (Owned<xcb_generic_event_t> event{xcb_poll_for_queued_event(m_c)}) { }
}

XConnection* LazyConnection::get()
{
    if (m_connection && m_connection->broken())
        m_connection.reset();
    if (!m_connection) {
        m_connection = XConnection::open();
        if (m_connection)
            ++m_generation;
    }
    return m_connection.get();
}

} // namespace vq::x11
