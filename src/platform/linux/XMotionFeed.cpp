#include "platform/linux/XMotionFeed.h"

namespace vq::x11 {

namespace {

// The categories of the recording's replies that matter here (xcb names none of them).
constexpr uint8_t kFromServer = 0;
constexpr uint8_t kEndOfData = 5;

} // namespace

std::unique_ptr<XMotionFeed> XMotionFeed::open()
{
    std::unique_ptr<XConnection> control = XConnection::open();
    std::unique_ptr<XConnection> data = XConnection::open();
    if (!control || !data || !control->hasExtension(xcb_record_id))
        return nullptr;
    xcb_connection_t* c = control->get();
    if (!awaitReply<xcb_record_query_version_reply_t>(c, xcb_record_query_version(c, 1, 13).sequence,
                                                      QDeadlineTimer(kReplyWaitMs)))
        return nullptr;
    const xcb_record_context_t context = xcb_generate_id(c);
    // The device events from a button's press to motion: what moves the pointer or its buttons.
    xcb_record_range_t range{};
    range.device_events.first = XCB_BUTTON_PRESS;
    range.device_events.last = XCB_MOTION_NOTIFY;
    const xcb_record_client_spec_t clients = XCB_RECORD_CS_ALL_CLIENTS;
    xcb_record_create_context(c, context, 0, 1, 1, &clients, &range);
    // An answer about the context proves the server made it.
    if (!awaitReply<xcb_record_get_context_reply_t>(c, xcb_record_get_context(c, context).sequence,
                                                    QDeadlineTimer(kReplyWaitMs)))
        return nullptr;
    const unsigned int sequence = xcb_record_enable_context(data->get(), context).sequence;
    xcb_flush(data->get());
    if (data->broken())
        return nullptr;
    return std::unique_ptr<XMotionFeed>(new XMotionFeed(std::move(control), std::move(data), sequence));
}

// Closing the control connection frees the context, which ends the stream on the data connection.
XMotionFeed::~XMotionFeed() = default;

bool XMotionFeed::drain()
{
    bool pointer = false;
    xcb_connection_t* c = m_data->get();
    while (!m_ended) {
        void* reply = nullptr;
        xcb_generic_error_t* error = nullptr;
        // The stream is one request with many replies: each call hands over the next one.
        if (!xcb_poll_for_reply(c, m_sequence, &reply, &error))
            break;
        std::free(error);
        const Owned<xcb_record_enable_context_reply_t> part(static_cast<xcb_record_enable_context_reply_t*>(reply));
        if (!part || part->category == kEndOfData)
            m_ended = true;
        else if (part->category == kFromServer && part->length > 0)
            pointer = true;
    }
    m_data->discardEvents();
    return pointer;
}

} // namespace vq::x11
