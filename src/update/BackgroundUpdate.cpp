#include "update/BackgroundUpdate.h"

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

} // namespace vq
