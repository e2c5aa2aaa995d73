#pragma once

namespace vq {

// The application's shared instances, each installed with its live links, in the order they
// depend on one another: endSharedInstances() ends them the other way round. Nothing makes a
// shared instance of its own (but the desktop's facilities and the toolkit's): an instance used
// before these calls is a wiring fault, which ends the process naming its type.
class LiveInstances {
public:
    // Everything the application uses: services() and stores(), then desktop(). main.cpp calls
    // it once the application object exists, before the delegate is made.
    static void install();
    // The service client and its connections, trace and token source (no one signed in until
    // the session store replaces it).
    static void installServices();
    // The stores of preferences, history and dictionary, and the settings sync.
    static void installStores();
    // The models and controllers of the running application: the application object, the
    // permissions, the ducking, the walkthrough and sign-in screen, the taskbar presence, the
    // diagnostics reporter and the main window.
    static void installDesktop();
    // Ends the windows whose views read the shared instances, before those instances end:
    // main.cpp calls it once the event loop has ended, before anything else goes.
    static void endWindows();
};

} // namespace vq
