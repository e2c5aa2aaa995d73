// Whether another client holds the keyboard grab. X has no question for that, so we ask for the
// grab ourselves and give it back at once: a refusal with AlreadyGrabbed (or a frozen keyboard)
// means someone else has it. Between the two requests the focused window sees one focus-out and
// focus-in of grab mode, which applications treat as a momentary grab, not as a change of focus.
#include "platform/SecureInput.h"

#include "platform/linux/XConnection.h"

namespace vq {

namespace {

constexpr int kReplyLimitMs = 250;

class X11SecureInput final : public SecureInput {
public:
    bool isOn() override
    {
        x11::XConnection* x = m_connection.get();
        if (!x)
            return false;
        xcb_connection_t* c = x->get();
        const auto cookie = xcb_grab_keyboard(c, 0, x->root(), XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC,
                                              XCB_GRAB_MODE_ASYNC);
        const auto reply = x11::awaitReply<xcb_grab_keyboard_reply_t>(c, cookie.sequence,
                                                                      QDeadlineTimer(kReplyLimitMs));
        // Given back whatever the answer, also when it came too late for us: a grant that arrives
        // after the limit would otherwise leave the keyboard ours. The round trip after it makes
        // sure the server has let go before we answer, so that no keystroke that follows (ours
        // or another client's grab) can meet our grab.
        xcb_ungrab_keyboard(c, XCB_CURRENT_TIME);
        x11::awaitReply<xcb_get_input_focus_reply_t>(c, xcb_get_input_focus(c).sequence, QDeadlineTimer(kReplyLimitMs));
        x->discardEvents();
        return reply && (reply->status == XCB_GRAB_STATUS_ALREADY_GRABBED || reply->status == XCB_GRAB_STATUS_FROZEN);
    }

private:
    x11::LazyConnection m_connection;
};

} // namespace

std::shared_ptr<SecureInput> makeSecureInput() { return std::make_shared<X11SecureInput>(); }

} // namespace vq
