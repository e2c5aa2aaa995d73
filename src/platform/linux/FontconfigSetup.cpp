#include "platform/FontSetup.h"

#include <fontconfig/fontconfig.h>
#include <pthread.h>

#include <thread>

namespace vq::FontSetup {

namespace {

std::thread& reader()
{
    static std::thread thread;
    return thread;
}

} // namespace

void loadAhead()
{
    std::thread& thread = reader();
    if (thread.joinable())
        return;
    // fontconfig keeps the configuration it read for the process (Qt's font database reads the
    // same one); the thread ends once it is read.
    thread = std::thread([] { FcInit(); });
    pthread_setname_np(thread.native_handle(), "vq-fonts");
}

void awaitLoaded()
{
    std::thread& thread = reader();
    if (thread.joinable())
        thread.join();
}

} // namespace vq::FontSetup
