#pragma once

#include "shell/LiveComposition.h"

#include <QStringList>

#include <memory>

namespace vq {

class AppDelegate;
class InstanceChannel;
class LiveAppServices;

// The application's start-up: makes and connects every object of the running application in one
// order, from the shared instances to the launch's last step, and ends them the other way round.
// main.cpp makes one once the application object and the interface texts exist.
class Startup {
public:
    Startup();
    ~Startup();

    // The whole start-up, in its order: what is made before the event loop runs, then the launch
    // once it runs (Launch::run: what a first window does not need after the window it chose has
    // drawn), then the URLs this process was started with. `channel` hands over the links of
    // later processes and must outlive the start-up.
    void run(InstanceChannel& channel, const QStringList& urls);
    // After the event loop: the main window (its views read the shared models to the end), then
    // the delegate (its tasks end with it) and its neighbours.
    void end();

private:
    LiveComposition m_composition;
    std::unique_ptr<AppDelegate> m_delegate;
};

} // namespace vq
