#pragma once

namespace vq {

// Routes Qt's own messages (qWarning and the like from Qt, QML and the network stack) to our log,
// under the message's Qt category ("Qt" for the default one). Installed once by the shell, and by
// the test main, before anything else runs.
void installQtMessageHandler();

} // namespace vq
