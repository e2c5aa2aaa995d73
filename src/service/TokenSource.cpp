#include "service/TokenSource.h"

#include "core/Shared.h"

namespace vq {

namespace {

// No one signed in: the source until the shell installs the session store.
class NoSession final : public TokenSource {
public:
    QCoro::Task<std::optional<QString>> sessionToken() override { co_return std::nullopt; }
    void consentLapsed() override { }
};

std::shared_ptr<TokenSource> makeNoSession() { return std::make_shared<NoSession>(); }

} // namespace

TokenSource& TokenSource::shared() { return Shared<TokenSource>::get(makeNoSession); }

} // namespace vq
