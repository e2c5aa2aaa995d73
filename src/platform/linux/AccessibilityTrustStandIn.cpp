// A stand-in that always answers "no answer", so the application links until the D-Bus form of
// AccessibilityTrust exists. Delete this file when that form defines makeAccessibilityTrust().
#include "platform/AccessibilityTrust.h"

namespace vq {

namespace {
class UnknownTrust final : public AccessibilityTrust {
public:
    QCoro::Task<Reading> read() override { co_return Reading{false, Error::noAnswer}; }
    QCoro::Task<Error> prompt() override { co_return Error::noAnswer; }
};
} // namespace

std::shared_ptr<AccessibilityTrust> makeAccessibilityTrust()
{
    return std::make_shared<UnknownTrust>();
}

} // namespace vq
