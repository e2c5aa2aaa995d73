/*
 * The choice is a dynamic property on the engine itself, so it goes when the engine does; an
 * engine without it, or a null one, follows the shared appearance.
 */
#include "kit/KitAppearance.h"

#include "platform/Appearance.h"

#include <QQmlEngine>

namespace vq {

namespace {
constexpr char kAlwaysLight[] = "vqDrawsAlwaysLight";
}

void KitAppearance::drawAlwaysLight(QQmlEngine& engine) { engine.setProperty(kAlwaysLight, true); }

bool KitAppearance::drawsAlwaysLight(const QQmlEngine* engine)
{
    return engine && engine->property(kAlwaysLight).toBool();
}

std::shared_ptr<Appearance> KitAppearance::forEngine(const QQmlEngine* engine)
{
    return drawsAlwaysLight(engine) ? nullptr : Appearance::sharedPointer();
}

} // namespace vq
