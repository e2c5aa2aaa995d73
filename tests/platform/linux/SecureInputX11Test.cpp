// The keyboard held by another client on the virtual display, as a password prompt or a screen
// locker holds it: seen while the grab lasts, not after, and the question itself leaves no grab
// behind (another client can still take the keyboard).
#include "platform/SecureInput.h"

#include "X11Peers.h"
#include "platform/linux/XConnection.h"

#include <gtest/gtest.h>

using namespace vq;
using namespace vq::test;

namespace {

// Asks for the keyboard on a connection of its own; answers the server's grab status.
std::optional<int> grabKeyboard(x11::XConnection& x)
{
    const auto cookie = xcb_grab_keyboard(x.get(), 0, x.root(), XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC,
                                          XCB_GRAB_MODE_ASYNC);
    const auto reply = x11::awaitReply<xcb_grab_keyboard_reply_t>(x.get(), cookie.sequence, QDeadlineTimer(2000));
    if (!reply)
        return std::nullopt;
    return reply->status;
}

class SecureInputX11Test : public X11Test { };

} // namespace

TEST_F(SecureInputX11Test, AnotherClientHoldingTheKeyboardIsSecureInput)
{
    const auto secure = makeSecureInput();
    EXPECT_FALSE(secure->isOn()) << "nobody holds the keyboard";

    auto prompt = x11::XConnection::open();
    ASSERT_TRUE(prompt);
    ASSERT_EQ(grabKeyboard(*prompt), XCB_GRAB_STATUS_SUCCESS) << "our question left the keyboard grabbed";
    EXPECT_TRUE(secure->isOn());
    EXPECT_TRUE(secure->isOn()) << "asking again changes nothing";

    xcb_ungrab_keyboard(prompt->get(), XCB_CURRENT_TIME);
    prompt->sync();
    EXPECT_FALSE(secure->isOn());

    // A client that ends while holding the keyboard lets go of it with its connection.
    ASSERT_EQ(grabKeyboard(*prompt), XCB_GRAB_STATUS_SUCCESS);
    EXPECT_TRUE(secure->isOn());
    prompt.reset();
    EXPECT_TRUE(waitUntil([&] { return !secure->isOn(); }, 2000));
}
