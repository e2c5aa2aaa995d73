// The idle time of the X session: the screen-saver extension's time since the last user input.
#include "platform/IdleTime.h"

#include "platform/linux/XConnection.h"

#include <xcb/screensaver.h>

namespace vq {

namespace {

class XScreenSaverIdleTime final : public IdleTime {
public:
    Reading sinceLastInput() override
    {
        x11::XConnection* x = m_connection.get();
        if (!x)
            return Error::noDisplay;
        if (!x->hasExtension(xcb_screensaver_id))
            return Error::unsupported;
        x11::Owned<xcb_screensaver_query_info_reply_t> info(
            xcb_screensaver_query_info_reply(x->get(), xcb_screensaver_query_info(x->get(), x->root()), nullptr));
        x->discardEvents();
        if (!info)
            return x->broken() ? Error::noDisplay : Error::unsupported;
        return info->ms_since_user_input / 1000.0;
    }

private:
    x11::LazyConnection m_connection;
};

} // namespace

std::shared_ptr<IdleTime> makeIdleTime() { return std::make_shared<XScreenSaverIdleTime>(); }

} // namespace vq
