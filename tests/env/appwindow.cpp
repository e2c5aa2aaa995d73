// A stand-in for another desktop application: one top-level window with the identity given on
// the command line, so tests can put "an application" in front and read it back.
//   vq_appwindow --class Class --instance instance [--gtk-id org.example.App] [--title Title]
// Prints "ready <window id>" once mapped. Each line on standard input "title <text>" sets a new
// title; end of input, or losing the display, ends it.
#include <xcb/xcb.h>

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Creates the atom if the server does not know it yet (the 0 argument), and waits for the reply. A
// failed request gives no reply and ends as XCB_ATOM_NONE.
xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    auto reply = std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)>(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr), &free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Writes the same bytes to the UTF-8 property and to the older WM_NAME. The flush is needed
// because xcb buffers requests and the main loop may sleep next.
void setTitle(xcb_connection_t* c, xcb_window_t w, const std::string& title)
{
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, atom(c, "_NET_WM_NAME"), atom(c, "UTF8_STRING"), 8,
                        uint32_t(title.size()), title.data());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, uint32_t(title.size()),
                        title.data());
    xcb_flush(c);
}

} // namespace

int main(int argc, char** argv)
{
    std::string windowClass = "VqApp", instance = "vqapp", gtkId, title = "vq-appwindow";
    // Options are read in pairs, so a last option without a value is ignored, and an unknown one
    // is skipped together with its value.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--class")
            windowClass = value;
        else if (key == "--instance")
            instance = value;
        else if (key == "--gtk-id")
            gtkId = value;
        else if (key == "--title")
            title = value;
    }
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "appwindow: no display\n");
        return 1;
    }
    // Output to a pipe would otherwise be held back in full blocks, and a test waiting for "ready"
    // would not see it.
    setvbuf(stdout, nullptr, _IOLBF, 0);
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t w = xcb_generate_id(c);
    // The values must stand in the order of their mask bits: background pixel first, then event
    // mask. StructureNotify brings the map event that "ready" depends on.
    const uint32_t values[] = {screen->white_pixel, XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, 0, 0, 400, 300, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    // WM_CLASS holds two strings, instance first, each closed by a zero byte. The defaults give 6
    // + 6 = 12 bytes.
    const std::string wmClass = instance + '\0' + windowClass + '\0';
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, uint32_t(wmClass.size()),
                        wmClass.data());
    const uint32_t pid = uint32_t(getpid());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, atom(c, "_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, 1, &pid);
    if (!gtkId.empty())
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, atom(c, "_GTK_APPLICATION_ID"), atom(c, "UTF8_STRING"), 8,
                            uint32_t(gtkId.size()), gtkId.data());
    setTitle(c, w, title);
    // Mapped last, so that a window manager finds all the properties in place when the window
    // appears.
    xcb_map_window(c, w);
    xcb_flush(c);

    bool ready = false;
    std::string pending;
    for (;;) {
        // Drain the queue before sleeping: waiting for an atom reply in setTitle() can already
        // have read events off the socket, and poll() would not report those.
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            // The mask removes the bit that marks events sent by another client.
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY && !ready) {
                ready = true;
                printf("ready %u\n", w);
            }
            free(event);
        }
        // The event call returns null both for an empty queue and for a lost display; this tells
        // them apart.
        if (xcb_connection_has_error(c))
            return 0;
        pollfd fds[2] = {{xcb_get_file_descriptor(c), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
        poll(fds, 2, -1);
        // A closed pipe may report only POLLHUP; read() then returns 0 and the program ends.
        if (fds[1].revents & (POLLIN | POLLHUP)) {
            char buffer[1024];
            const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
            if (n <= 0)
                return 0;
            pending.append(buffer, size_t(n));
            size_t end;
            // Input may arrive in pieces: "title A\ntit" sets A and keeps "tit" for the next read.
            while ((end = pending.find('\n')) != std::string::npos) {
                const std::string line = pending.substr(0, end);
                pending.erase(0, end + 1);
                if (line.rfind("title ", 0) == 0)
                    setTitle(c, w, line.substr(6));
            }
        }
    }
}
