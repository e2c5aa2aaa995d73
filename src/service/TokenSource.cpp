#include "service/TokenSource.h"

#include "account/SessionStore.h"
#include "core/Shared.h"

namespace vq {

TokenSource& TokenSource::shared()
{
    return Shared<TokenSource>::get([]() -> std::shared_ptr<TokenSource> { return SessionStore::sharedPointer(); });
}

void TokenSource::installShared(std::shared_ptr<TokenSource> source)
{
    Shared<TokenSource>::install(std::move(source));
}

} // namespace vq
