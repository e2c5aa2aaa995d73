#pragma once

#include "core/Logger.h"

#include <functional>
#include <memory>

namespace vq {

class BackgroundUpdate;
class UpdateUserDriver;
class Updater;

// The self-update as the launch makes it: the updater with the program's own user driver (the
// update window) and BackgroundUpdate as its delegate, each linked to the others, relaunching
// through the relauncher and quitting through the one quit path.
class UpdateChain {
public:
    // `mainWindowIsKey` tells the policy whether the main window has the keyboard.
    explicit UpdateChain(std::function<bool()> mainWindowIsKey);
    ~UpdateChain();

    // Starts the updater with automatic downloads on; a failure is logged on `log` and the
    // launch goes on without one.
    void start(const Logger& log);
    // Installs wait for `isQuiet`; the background schedule starts when there is anything to swap.
    void setQuietRule(std::function<bool()> isQuiet);

    Updater& updater() { return *m_updater; }
    BackgroundUpdate& backgroundUpdate() { return *m_backgroundUpdate; }
    // The policy when this install can be updated; an updater with nothing to swap counts as none.
    BackgroundUpdate* policy() const;

private:
    std::unique_ptr<Updater> m_updater;
    std::unique_ptr<UpdateUserDriver> m_userDriver;
    std::unique_ptr<BackgroundUpdate> m_backgroundUpdate;
};

} // namespace vq
