#pragma once

#include <functional>

namespace vq {

// Starting over: a relaunch (after a language change, optionally carrying the walkthrough's place
// and the open window across), and the reset that forgets everything this application keeps in
// its preferences together with the sign-in, then starts a fresh instance. Main thread.
class AppReset {
public:
    struct Links {
        // A resuming relaunch: note the walkthrough's place and that the window shows again.
        std::function<void()> noteRelaunch;
        // Closes the main window without keeping its frame.
        std::function<void()> closeWindow;
        // Signs out, the keyring's prompts allowed.
        std::function<void()> signOut;
        // Removes every preference (the preferences file).
        std::function<void()> removePreferences;
        // Asks the person whether to reset; true to go on.
        std::function<bool()> confirm;
        // Starts the new instance (it waits for this one to end); false when it could not start.
        std::function<bool()> startNewInstance;
        // Ends this instance through the application's quit path.
        std::function<void()> terminate;
    };

    explicit AppReset(Links links) : m_links(std::move(links)) { }

    static AppReset& shared();

    // Starts a new instance and ends this one; a failed start still ends it.
    void relaunch(bool resuming);
    // Closes the window, signs out, removes the preferences and relaunches without resuming.
    void perform();
    // The status menu's reset: asks first.
    void requestFromMenu();

private:
    static void call(const std::function<void()>& f)
    {
        if (f)
            f();
    }

    Links m_links;
};

} // namespace vq
