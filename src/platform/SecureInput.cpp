/*
 * Hands the makeSecureInput factory to Shared, which supplies the process-wide instance.
 */
#include "platform/SecureInput.h"

#include "core/Shared.h"

namespace vq {

SecureInput& SecureInput::shared() { return Shared<SecureInput>::get(makeSecureInput); }

} // namespace vq
