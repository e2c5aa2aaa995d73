/*
 * Gathers the two texts the cursor scale is worked out from, the XCURSOR_SIZE variable and the
 * root window's resources, and passes both to scaleFrom().
 */
#include "platform/CursorSize.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>

namespace vq {

namespace {

// The root window's RESOURCE_MANAGER text (what xrdb loaded); empty without X.
QByteArray rootResources()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return {};
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // The length is in 4-byte units: 1 << 16 of them allow up to 256 KiB of text.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, 1 << 16), nullptr);
    QByteArray text;
    // A missing property has format 0, so it leaves the text empty, as a failed reply does.
    if (reply && reply->format == 8)
        text = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                          xcb_get_property_value_length(reply));
    free(reply);
    return text;
}

} // namespace

double CursorSize::scale() { return scaleFrom(qgetenv("XCURSOR_SIZE"), rootResources()); }

} // namespace vq
