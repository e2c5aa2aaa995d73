// The witness: a small X client that stands for "the application in front". It opens a window,
// takes the input focus, puts the pointer over itself, says "ready", and then writes one line per
// key or button event it receives:
//   press <keysym name> <keycode>      release <keysym name> <keycode>
//   button-press <button>              button-release <button>
// Tests read these lines to tell a key that reached the application from one that was swallowed.
// It exits when its display goes away, so it never outlives the test display.
#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

struct Keymap {
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    xkb_keymap* keymap = nullptr;

    void load(xcb_connection_t* c)
    {
        if (keymap)
            xkb_keymap_unref(keymap);
        keymap = xkb_x11_keymap_new_from_device(context, c, xkb_x11_get_core_keyboard_device_id(c),
                                                XKB_KEYMAP_COMPILE_NO_FLAGS);
    }
    // The unshifted keysym of the key in the first layout, by name ("F5", "Control_R", "v").
    void name(xcb_keycode_t keycode, char* out, size_t size) const
    {
        const xkb_keysym_t* syms = nullptr;
        if (keymap && xkb_keymap_key_get_syms_by_level(keymap, keycode, 0, 0, &syms) > 0)
            xkb_keysym_get_name(syms[0], out, size);
        else
            snprintf(out, size, "NoSymbol");
    }
};

} // namespace

int main()
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "witness: no display\n");
        return 1;
    }
    setvbuf(stdout, nullptr, _IOLBF, 0);
    xkb_x11_setup_xkb_extension(c, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr);
    Keymap keymap;
    keymap.load(c);

    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t window = xcb_generate_id(c);
    const uint32_t events = XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE | XCB_EVENT_MASK_BUTTON_PRESS |
        XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_FOCUS_CHANGE;
    const uint32_t values[] = {screen->white_pixel, events};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 800, 600, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    const char title[] = "vq-witness";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, sizeof title - 1,
                        title);
    xcb_map_window(c, window);
    xcb_flush(c);

    bool ready = false;
    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
        std::unique_ptr<xcb_generic_event_t, decltype(&free)> owned(event, &free);
        char name[64];
        switch (event->response_type & 0x7f) {
        case XCB_FOCUS_OUT:
            // A grab moves the focus only for its duration; anything else took it away.
            if (reinterpret_cast<xcb_focus_out_event_t*>(event)->mode != XCB_NOTIFY_MODE_NORMAL)
                break;
            [[fallthrough]];
        case XCB_MAP_NOTIFY:
            // Hold the focus and the pointer, whatever the window manager did meanwhile.
            xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
            xcb_warp_pointer(c, XCB_NONE, window, 0, 0, 0, 0, 400, 300);
            xcb_flush(c);
            break;
        case XCB_FOCUS_IN:
            if (!ready) {
                ready = true;
                printf("ready\n");
            }
            break;
        case XCB_KEY_PRESS:
        case XCB_KEY_RELEASE: {
            auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
            keymap.name(key->detail, name, sizeof name);
            printf("%s %s %u\n", (event->response_type & 0x7f) == XCB_KEY_PRESS ? "press" : "release", name,
                   key->detail);
            break;
        }
        case XCB_BUTTON_PRESS:
        case XCB_BUTTON_RELEASE: {
            auto* button = reinterpret_cast<xcb_button_press_event_t*>(event);
            printf("%s %u\n", (event->response_type & 0x7f) == XCB_BUTTON_PRESS ? "button-press" : "button-release",
                   button->detail);
            break;
        }
        case XCB_MAPPING_NOTIFY: keymap.load(c); break;
        default: break;
        }
    }
    return 0;
}
