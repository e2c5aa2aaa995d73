#pragma once

// Whether the person lets this application work with other applications' text (the focused field,
// its value and selection) and their keys. On Linux this trust is the accessibility bus being on:
// the session bus's org.a11y.Bus object, interface org.a11y.Status, property IsEnabled. Asking for
// the trust turns that property on. The Linux form lives in platform/linux.

#include "core/Result.h"
#include "core/Task.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

namespace vq {

class AccessibilityTrust {
public:
    enum class Error {
        noSessionBus, // no session bus to ask
        noAnswer, // the accessibility bus service did not answer in time, or is missing
        refused, // the service answered with an error
    };
    // Whether the trust is given.
    using Reading = Result<bool, Error>;

    virtual ~AccessibilityTrust() = default;

    // Reads the trust as it is now. Main thread; bounded, never blocks the main thread. A
    // cancelled `token` ends the read at once with noAnswer.
    virtual QCoro::Task<Reading> read(CancelToken token = {}) = 0;
    // Asks for the trust (turns the accessibility bus on); succeeds when it is on afterwards. A
    // cancelled `token` ends the wait at once with noAnswer (the request may still take effect).
    virtual QCoro::Task<Result<void, Error>> prompt(CancelToken token = {}) = 0;
    // Calls `changed` on the main thread whenever the trust may have changed, from now on for the
    // trust's life; false when this desktop does not tell, and the trust must be read again from
    // time to time. Main thread.
    virtual bool follow(std::function<void()> changed) = 0;
};

// The trust of this desktop (platform/linux).
std::shared_ptr<AccessibilityTrust> makeAccessibilityTrust();

} // namespace vq
