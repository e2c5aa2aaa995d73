#include "update/BackgroundUpdate.h"

#include "core/Defaults.h"
#include "update/UpdateBreaker.h"

namespace vq {

namespace {
QPointer<BackgroundUpdate>& current()
{
    static QPointer<BackgroundUpdate> p;
    return p;
}
} // namespace

BackgroundUpdate::BackgroundUpdate() { current() = this; }

BackgroundUpdate::~BackgroundUpdate() = default;

BackgroundUpdate* BackgroundUpdate::shared() { return current(); }

bool BackgroundUpdate::isPaused(const QDateTime& now) const
{
    return UpdateBreaker(Defaults::shared()).pausedUntil(now).has_value();
}

} // namespace vq
