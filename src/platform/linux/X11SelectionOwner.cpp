/*
 * Finds the process that owns the PRIMARY selection: the server names the owner window, then the
 * X-Resource extension gives the process id of the client behind it. Each wait is bounded, and a
 * missing answer at either step ends as nothing, so the caller learns only that the owner is
 * unknown. One connection is kept between calls, guarded by a mutex.
 */
#include "platform/SelectionOwner.h"

#include "platform/linux/XConnection.h"

#include <xcb/res.h>

#include <mutex>

namespace vq {

namespace {

// Each question to the server waits at most this long.
constexpr qint64 kOwnerReplyBoundMs = 250;

template <class Reply>
x11::Owned<Reply> reply(xcb_connection_t* c, unsigned int sequence)
{
    return x11::awaitReply<Reply>(c, sequence, QDeadlineTimer(kOwnerReplyBoundMs));
}

class X11SelectionOwner final : public SelectionOwner {
public:
    std::optional<qint64> primaryOwnerProcess() override
    {
        std::lock_guard lock(m_mutex);
        x11::XConnection* x = m_connection.get();
        if (!x)
            return std::nullopt;
        // A failed connection is dropped here and this call answers nothing; the next call starts
        // again from get().
        if (x->broken()) {
            m_connection.reset();
            return std::nullopt;
        }
        xcb_connection_t* c = x->get();
        x->discardEvents();
        if (!x->hasExtension(xcb_res_id))
            return std::nullopt;
        const auto owner = reply<xcb_get_selection_owner_reply_t>(
            c, xcb_get_selection_owner(c, XCB_ATOM_PRIMARY).sequence);
        if (!owner || owner->owner == XCB_WINDOW_NONE)
            return std::nullopt;
        xcb_res_client_id_spec_t spec{owner->owner, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
        const auto ids = reply<xcb_res_query_client_ids_reply_t>(c, xcb_res_query_client_ids(c, 1, &spec).sequence);
        if (!ids)
            return std::nullopt;
        for (auto it = xcb_res_query_client_ids_ids_iterator(ids.get()); it.rem > 0;
             xcb_res_client_id_value_next(&it)) {
            // The length counts bytes, so a value under 4 cannot hold the 32-bit pid read below.
            if (!(it.data->spec.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID) || it.data->length < 4)
                continue;
            const uint32_t pid = *xcb_res_client_id_value_value(it.data);
            if (pid > 0)
                return qint64(pid);
        }
        return std::nullopt;
    }

private:
    std::mutex m_mutex;
    x11::LazyConnection m_connection;
};

} // namespace

std::shared_ptr<SelectionOwner> makeSelectionOwner() { return std::make_shared<X11SelectionOwner>(); }

} // namespace vq
