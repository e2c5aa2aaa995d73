/*
 * Gives access to the process-wide token source and makes an empty one, whose token task ends at
 * once with none and which ignores a lapsed consent.
 */
#include "service/TokenSource.h"

#include "core/Shared.h"

namespace vq {

namespace {

// No one signed in.
class NoSession final : public TokenSource {
public:
    QCoro::Task<std::optional<QString>> sessionToken() override { co_return std::nullopt; }
    void consentLapsed() override { }
};

} // namespace

TokenSource& TokenSource::shared() { return Shared<TokenSource>::get(); }

std::shared_ptr<TokenSource> TokenSource::noSession() { return std::make_shared<NoSession>(); }

} // namespace vq
