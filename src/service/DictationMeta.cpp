/*
 * Writes the app id and local hour into a request's headers; styleCategory is not sent here, and
 * now() leaves the app id unset, so its result sends only the hour.
 */
#include "service/DictationMeta.h"

#include "core/Clock.h"
#include "service/HeaderValue.h"

namespace vq {

void DictationMeta::apply(ServiceRequest& request) const
{
    if (appId && !appId->isEmpty())
        request.setHeader("X-App-Id", headerValue(*appId));
    request.setHeader("X-Local-Hour", QByteArray::number(localHour));
}

DictationMeta DictationMeta::now()
{
    DictationMeta meta;
    meta.localHour = Clock::shared().now().time().hour();
    return meta;
}

} // namespace vq
