/*
 * Takes a snapshot of an X11 selection: it asks the owner which targets it offers, then fetches
 * the bytes of one after another. A read is queued per selection, opens a connection there and
 * hands it to a Transfer, which interns its atoms, looks for an owner, makes a window and then
 * converts. The conversions share one property on that window, so they must not overlap. Transfer
 * answers nullopt when the read as a whole fails or runs out of time, and empty contents when
 * nobody owns the selection.
 */
#include "platform/ClipboardReader.h"

#include "core/SerialQueue.h"
#include "core/Shared.h"
#include "platform/linux/XConnection.h"

#include <QDeadlineTimer>

#include <cstring>

#include <poll.h>

namespace vq {

namespace {

using x11::Owned;

// Targets that are not data: the list itself, requests for several at once, the owner's
// timestamp, the clipboard manager's hand-over, and requests that make the owner act.
constexpr const char* kSkippedTargets[] = {"TARGETS", "MULTIPLE",         "TIMESTAMP",      "SAVE_TARGETS",
                                           "DELETE",  "INSERT_SELECTION", "INSERT_PROPERTY"};

// Reads one selection on its own connection, every wait bounded by the read's deadline.
class Transfer {
public:
    Transfer(x11::XConnection& x, QDeadlineTimer deadline) : m_x(x), m_c(x.get()), m_deadline(deadline) { }

    // Sets up the atoms and the window that convert() and readProperty() rely on, so neither may
    // be called before this has got that far.
    std::optional<ClipboardReader::Contents> run(ClipboardReader::Selection which)
    {
        // PRIMARY is a predefined atom with a fixed number; CLIPBOARD has to be looked up on the
        // server.
        m_selection = which == ClipboardReader::Selection::primary ? xcb_atom_t(XCB_ATOM_PRIMARY) : intern("CLIPBOARD");
        m_targets = intern("TARGETS");
        m_incr = intern("INCR");
        m_property = intern("VQ_CLIPBOARD_SNAPSHOT");
        // intern() creates atoms that do not exist yet, so a zero here means that a reply failed
        // to come, not that a name is unknown.
        if (!m_selection || !m_targets || !m_incr || !m_property)
            return std::nullopt;

        auto owner = reply<xcb_get_selection_owner_reply_t>(xcb_get_selection_owner(m_c, m_selection).sequence);
        if (!owner)
            return std::nullopt;
        // No owner means an empty clipboard, which is a successful read with nothing in it.
        if (owner->owner == XCB_WINDOW_NONE)
            return ClipboardReader::Contents{};

        // The owner needs a window of ours to put its data on; it is never mapped. Property events
        // are selected from its creation, because the pieces of a large transfer are announced by
        // them alone.
        m_window = xcb_generate_id(m_c);
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m_window, m_x.root(), 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);

        const auto list = convert(m_targets);
        if (!list)
            return std::nullopt;
        ClipboardReader::Contents contents;
        const auto* atoms = reinterpret_cast<const xcb_atom_t*>(list->constData());
        // Four bytes to an atom: a reply of 20 bytes lists five targets, and a remainder shorter
        // than an atom is ignored.
        const int count = int(list->size() / int(sizeof(xcb_atom_t)));
        QList<xcb_atom_t> seen;
        for (int i = 0; i < count; ++i) {
            const xcb_atom_t target = atoms[i];
            // An owner may list a target twice; converting it again would put the same data in the
            // contents twice.
            if (target == XCB_ATOM_NONE || seen.contains(target))
                continue;
            seen.append(target);
            const QString name = atomName(target);
            // Tested before convert(), since merely asking for a target such as DELETE makes the
            // owner act. A name that could not be fetched comes back empty and is left out too.
            if (name.isEmpty() || skipped(name))
                continue;
            if (auto data = convert(target))
                contents.append({name, *data});
            // convert() answers nullopt for a refusal and for a timeout alike. A refused target is
            // just left out, but once time or connection is gone the list would be incomplete, so
            // the whole read fails.
            if (m_deadline.hasExpired() || m_x.broken())
                return std::nullopt;
        }
        return contents;
    }

private:
    static bool skipped(const QString& name)
    {
        for (const char* s : kSkippedTargets)
            if (name == QLatin1String(s))
                return true;
        return false;
    }

    // Takes the bare sequence number because xcb gives each request its own cookie type. It puts
    // the replies under the same deadline as the events.
    template <class Reply>
    Owned<Reply> reply(unsigned int sequence)
    {
        return x11::awaitReply<Reply>(m_c, sequence, m_deadline);
    }

    xcb_atom_t intern(const char* name)
    {
        auto r = reply<xcb_intern_atom_reply_t>(xcb_intern_atom(m_c, 0, uint16_t(std::strlen(name)), name).sequence);
        return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    QString atomName(xcb_atom_t atom)
    {
        auto r = reply<xcb_get_atom_name_reply_t>(xcb_get_atom_name(m_c, atom).sequence);
        if (!r)
            return {};
        return QString::fromLatin1(xcb_get_atom_name_name(r.get()), xcb_get_atom_name_name_length(r.get()));
    }

    // The next event matching `wanted`, or null at the deadline. Other events are dropped.
    template <class Wanted>
    Owned<xcb_generic_event_t> nextEvent(Wanted wanted)
    {
        for (;;) {
            // The queue is emptied before poll(), because xcb may have taken in events while it
            // waited for a reply, and the descriptor no longer shows those.
            while (xcb_generic_event_t* e = xcb_poll_for_event(m_c)) {
                Owned<xcb_generic_event_t> event(e);
                if (wanted(event.get()))
                    return event;
            }
            if (m_x.broken())
                return nullptr;
            // Worked out anew on each round, so a stream of unrelated events cannot stretch the
            // wait. The result of poll() does not matter: after a timeout or a signal the loop
            // checks queue and deadline again.
            const qint64 left = m_deadline.remainingTime();
            if (left == 0)
                return nullptr;
            pollfd p{xcb_get_file_descriptor(m_c), POLLIN, 0};
            ::poll(&p, 1, int(left));
        }
    }

    // The whole property, read in pieces (and deleted afterwards when asked): its bytes and type.
    std::optional<std::pair<QByteArray, xcb_atom_t>> readProperty(bool remove)
    {
        QByteArray bytes;
        xcb_atom_t type = XCB_ATOM_NONE;
        uint32_t offset = 0; // in 32-bit units
        for (;;) {
            constexpr uint32_t kPiece = 1 << 18; // 1 MiB per reply
            auto r = reply<xcb_get_property_reply_t>(
                xcb_get_property(m_c, 0, m_window, m_property, XCB_GET_PROPERTY_TYPE_ANY, offset, kPiece).sequence);
            if (!r)
                return std::nullopt;
            type = r->type;
            const int length = xcb_get_property_value_length(r.get());
            bytes.append(static_cast<const char*>(xcb_get_property_value(r.get())), length);
            if (r->bytes_after == 0)
                break;
            // Offsets count 4-byte units: a full piece of 1048576 bytes moves on by 262144. A
            // property of 2.5 MiB thus takes three requests, the last with bytes_after at 0.
            offset += uint32_t(length) / 4;
        }
        // Deleted only after the last piece has been read. In an incremental transfer the deletion
        // also tells the owner to send the next piece, so it is flushed at once.
        if (remove) {
            xcb_delete_property(m_c, m_window, m_property);
            xcb_flush(m_c);
        }
        return std::make_pair(bytes, type);
    }

    // The bytes of one target, or nothing when the owner refused it or the deadline passed.
    std::optional<QByteArray> convert(xcb_atom_t target)
    {
        // Clears what an earlier conversion may have left, so that the value read below belongs to
        // this target.
        xcb_delete_property(m_c, m_window, m_property);
        xcb_convert_selection(m_c, m_window, m_selection, target, m_property, XCB_CURRENT_TIME);
        xcb_flush(m_c);
        auto notify = nextEvent([&](xcb_generic_event_t* e) {
            if ((e->response_type & ~0x80) != XCB_SELECTION_NOTIFY)
                return false;
            auto* n = reinterpret_cast<xcb_selection_notify_event_t*>(e);
            // All three must match: the late answer to an earlier target would otherwise be taken
            // for this one.
            return n->requestor == m_window && n->selection == m_selection && n->target == target;
        });
        if (!notify)
            return std::nullopt;
        if (reinterpret_cast<xcb_selection_notify_event_t*>(notify.get())->property == XCB_ATOM_NONE)
            return std::nullopt;
        // For an INCR reply the value is only an announcement and is not kept; deleting it starts
        // the transfer.
        auto first = readProperty(true);
        if (!first)
            return std::nullopt;
        if (first->second != m_incr)
            return first->first;

        // In pieces: each new value of the property is the next piece; an empty one ends it.
        QByteArray whole;
        for (;;) {
            auto changed = nextEvent([&](xcb_generic_event_t* e) {
                if ((e->response_type & ~0x80) != XCB_PROPERTY_NOTIFY)
                    return false;
                auto* n = reinterpret_cast<xcb_property_notify_event_t*>(e);
                // Our own deletions raise property events too, with another state. The event for
                // the INCR announcement was already dropped while nextEvent() waited for the
                // selection notice.
                return n->window == m_window && n->atom == m_property && n->state == XCB_PROPERTY_NEW_VALUE;
            });
            if (!changed)
                return std::nullopt;
            auto piece = readProperty(true);
            if (!piece)
                return std::nullopt;
            // Pieces of 64, 64 and 10 bytes followed by an empty one give 138 bytes. Only the
            // empty piece ends the loop well; a missing one gives up the target.
            if (piece->first.isEmpty())
                return whole;
            whole.append(piece->first);
        }
    }

    x11::XConnection& m_x;
    xcb_connection_t* m_c;
    QDeadlineTimer m_deadline;
    xcb_window_t m_window = XCB_WINDOW_NONE;
    xcb_atom_t m_selection = XCB_ATOM_NONE;
    xcb_atom_t m_targets = XCB_ATOM_NONE;
    xcb_atom_t m_incr = XCB_ATOM_NONE;
    xcb_atom_t m_property = XCB_ATOM_NONE;
};

class X11ClipboardReader final : public ClipboardReader {
public:
    Pending<std::optional<Contents>> read(Selection which) override
    {
        Pending<std::optional<Contents>> result;
        // Started before queueing, so time spent behind an earlier read of the same selection
        // counts as well.
        const QDeadlineTimer deadline(kDeadlineMs);
        queueOf(which).async([result, deadline, which] {
            // A connection of its own for each read: replies and pieces a late owner still sends
            // for an abandoned read go with the connection instead of into the next read.
            auto x = x11::XConnection::open();
            if (!x) {
                result.set(std::nullopt);
                return;
            }
            auto contents = Transfer(*x, deadline).run(which);
            if (!deadline.hasExpired())
                result.set(std::move(contents));
        });
        return result;
    }

private:
    // One queue per selection, so a slow owner of one does not hold up reads of the other.
    SerialQueue& queueOf(Selection which) { return which == Selection::primary ? m_primaryQueue : m_queue; }

    SerialQueue m_queue{QStringLiteral("com.voxquill.clipboard")};
    SerialQueue m_primaryQueue{QStringLiteral("com.voxquill.primary")};
};

} // namespace

std::shared_ptr<ClipboardReader> makeClipboardReader() { return std::make_shared<X11ClipboardReader>(); }

ClipboardReader& ClipboardReader::shared() { return Shared<ClipboardReader>::get(makeClipboardReader); }

} // namespace vq
