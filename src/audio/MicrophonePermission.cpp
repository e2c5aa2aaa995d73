/*
 * Sets the status to a fixed granted; as it also starts out granted, refresh() returns before the
 * signal.
 */
#include "audio/MicrophonePermission.h"

#include "core/Shared.h"

namespace vq {

void MicrophonePermission::refresh()
{
    constexpr Status platform = Status::granted;
    if (m_status == platform)
        return;
    m_status = platform;
    Q_EMIT statusChanged(m_status);
}

MicrophonePermission& MicrophonePermission::shared() { return Shared<MicrophonePermission>::get(); }

} // namespace vq
