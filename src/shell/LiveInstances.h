#pragma once

namespace vq {

class LiveComposition;

// The application's shared instances, each installed with its live links, in the order they
// depend on one another (the start-up calls the steps in its sequence, Startup::run):
// endSharedInstances() ends them the other way round. Nothing makes a
// shared instance of its own (but the desktop's facilities and the toolkit's): an instance used
// before these calls is a wiring fault, which ends the process naming its type.
class LiveInstances {
public:
    // The service client and its connections, trace and token source (no one signed in until
    // the session store replaces it).
    static void installServices();
    // The stores of preferences, history and dictionary, and the settings sync.
    static void installStores(LiveComposition& composition);
    // The models and controllers of the running application, after the session store: the
    // application object, the permissions, the ducking, the walkthrough and sign-in screen, the taskbar presence, the
    // diagnostics reporter and the main window.
    static void installDesktop(LiveComposition& composition);
    // Ends the windows whose views read the shared instances, before those instances end:
    // the start-up calls it once the event loop has ended, before anything else goes.
    static void endWindows();
};

} // namespace vq
