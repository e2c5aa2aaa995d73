#pragma once

#include "diagnostics/MainThreadWatchdog.h"

#include <QByteArray>
#include <QUrl>

namespace vq::WatchdogLinks {

// The watchdog's own live links: the main thread's event loop followed (a heartbeat on it where it
// cannot be), the main thread's
// stack and run state, the hang report posted to `endpoint` straight from the watchdog's thread
// (never through the main thread), and the abort. Call on the main thread. The shell adds the
// links to other subsystems (input grabs, volume).
MainThreadWatchdog::Links live(const QUrl& endpoint, const QString& breadcrumbFolder);

// Follows the main thread's event loop for the rest of the process: `waits(true)` as it goes to
// wait for events, `waits(false)` as it wakes and before each event it handles. False without an
// application or off the main thread. Main thread.
bool followMainLoop(std::function<void(bool waits)> waits);

// POSTs `body` as JSON to `endpoint` without authorisation, on the calling thread, with a
// `timeoutMs` transfer time-out, and waits at most `waitMs`; true for a 2xx answer.
bool postBlocking(const QUrl& endpoint, const QByteArray& body, int timeoutMs = 3'000, int waitMs = 3'500);

} // namespace vq::WatchdogLinks
