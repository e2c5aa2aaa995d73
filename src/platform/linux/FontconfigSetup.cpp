#include "platform/FontSetup.h"

#include <fontconfig/fontconfig.h>
#include <pthread.h>

#include <thread>

namespace vq::FontSetup {

void loadAhead()
{
    // fontconfig keeps the configuration it read for the process (Qt's font database reads the
    // same one); the thread ends once it is read.
    std::thread reader([] { FcInit(); });
    pthread_setname_np(reader.native_handle(), "vq-fonts");
    reader.detach();
}

} // namespace vq::FontSetup
