#include "audio/RecorderError.h"

#include <QCoreApplication>

namespace vq {

const char* RecorderError::descriptionKey() const
{
    switch (code) {
    case Code::queueFailed:
    case Code::captureFailed: return "audio.error.couldntStart";
    case Code::noInputDevice: return "audio.error.noInputDevice";
    case Code::startTimedOut: return "audio.error.startTimedOut";
    }
    return "audio.error.couldntStart";
}

QString RecorderError::localizedDescription() const { return qtTrId(descriptionKey()); }

} // namespace vq
