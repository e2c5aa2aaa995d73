#pragma once

namespace vq {

class AppActivation;

// Decides whether the application shows in the taskbar: while the main window or the menu-bar
// hint is open, or when the person asked for it in the settings. It is the only place that sets
// the activation policy. Turning the presence on is immediate; turning it off waits one turn of
// the event loop and is skipped when anything asked for it meanwhile.
//
// It follows its neighbours: the composition root feeds it the main window's open state and the
// "show in the taskbar" setting (LiveAppServices::connectNeighbours).
class DockPresence {
public:
    // Sets the policy through `activation`, which must outlive it.
    explicit DockPresence(AppActivation& activation) : m_activation(activation) { }

    // Made with the desktop's AppActivation unless the shell or a test installed another.
    static DockPresence& shared();

    // The main window is open (or being opened).
    bool windowIsOpen = false;
    // The menu-bar hint window is open.
    bool hintIsShowing = false;
    // The person asked for the taskbar icon.
    bool iconWanted = false;

    // Sets one of the facts and re-evaluates.
    void setWindowIsOpen(bool open);
    void setIconWanted(bool wanted);

    // Re-evaluates the activation policy. Main thread.
    void apply();

private:
    bool wanted() const;

    AppActivation& m_activation;
};

} // namespace vq
