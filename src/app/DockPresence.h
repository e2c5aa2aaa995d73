#pragma once

#include <memory>

namespace vq {

// Decides whether the application shows in the taskbar: while the main window or the menu-bar
// hint is open, or when the person asked for it in the settings. It is the only place that sets
// the activation policy. Turning the presence on is immediate; turning it off waits one turn of
// the event loop and is skipped when anything asked for it meanwhile.
class DockPresence {
public:
    static DockPresence& shared();
    static void installShared(std::shared_ptr<DockPresence> presence);

    // The main window is open (or being opened). Set by whatever brings the window up, cleared
    // by its close observer; each writer calls apply() afterwards.
    bool windowIsOpen = false;
    // The menu-bar hint window is open.
    bool hintIsShowing = false;

    // Re-evaluates the activation policy. Main thread.
    void apply();

private:
    bool wanted() const;
};

} // namespace vq
