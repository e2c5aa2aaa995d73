#include "service/TokenSource.h"

#include "core/Shared.h"

namespace vq {

TokenSource& TokenSource::shared()
{
    return SharedSlot<TokenSource>::get([] { return std::make_shared<PlaceholderTokenSource>(); });
}

void TokenSource::installShared(std::shared_ptr<TokenSource> source)
{
    SharedSlot<TokenSource>::install(std::move(source));
}

QCoro::Task<std::optional<QString>> PlaceholderTokenSource::sessionToken()
{
    // A copy: g++ 12 moves from a member named in co_return.
    std::optional<QString> token = m_token;
    co_return token;
}

} // namespace vq
