/*
 * Turns an error's code into a localisation key and its text; step and status have no part in it.
 */
#include "audio/RecorderError.h"

#include "core/Localized.h"

namespace vq {

const char* RecorderError::descriptionKey() const
{
    switch (code) {
    case Code::queueFailed:
    case Code::captureFailed: return QT_TRID_NOOP("audio.error.couldntStart");
    case Code::noInputDevice: return QT_TRID_NOOP("audio.error.noInputDevice");
    case Code::startTimedOut: return QT_TRID_NOOP("audio.error.startTimedOut");
    }
    // Reached only if `code` holds a value outside the enum.
    return QT_TRID_NOOP("audio.error.couldntStart");
}

QString RecorderError::localizedDescription() const { return localized(descriptionKey()); }

} // namespace vq
