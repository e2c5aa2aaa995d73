/*
 * Decides when a surface change is also a change of content and runs the cross-fade for it. `show`
 * hands the new content and the motion's timing to the entries, `frame` advances them and asks for
 * another frame while a fade runs, and `settle` stops the timer with the current content fully
 * shown.
 */
#include "pill/surface/SurfaceContentFade.h"

namespace vq {

void SurfaceContentFade::setInstant(bool instant)
{
    if (m_instant == instant)
        return;
    m_instant = instant;
    if (instant)
        settle();
    Q_EMIT instantChanged();
}

void SurfaceContentFade::follow(const PillSurface& source)
{
    show(source.state(), source.content(), source.contentKey());
}

void SurfaceContentFade::show(const SurfaceState& state, const QString& layer, const QString& key)
{
    const bool first = !m_settled;
    const SurfaceMotion motion = SurfaceMotion::toward(state, m_settled);
    m_settled = state;
    const ContentEntry* shown = m_entries.current();
    // The state was stored above all the same, so the next motion is chosen from this one.
    if (!first && shown && shown->key == key)
        return;
    const qint64 at = now();
    const SurfaceFade timing = motion.contentFade();
    m_entries.replace(
        {layer, key, first ? LayerFade{1, 1, at, 0, 0} : LayerFade{0, 1, at, timing.inDelay, timing.inSeconds}},
        timing.outSeconds, at);
    if (m_instant || first) {
        settle();
        return;
    }
    // At rest, the first frame runs at once and starts the timer; a running fade already has a
    // frame due.
    if (!framing())
        frame();
    else
        Q_EMIT levelsChanged();
}

double SurfaceContentFade::level(const QString& layer) const
{
    const QList<ContentEntry>& entries = m_entries.entries();
    for (auto it = entries.crbegin(); it != entries.crend(); ++it)
        if (it->layer == layer)
            return it->fade.at(now());
    return 0;
}

void SurfaceContentFade::frame()
{
    if (!m_entries.advance(now())) {
        settle();
        return;
    }
    nextFrame();
    Q_EMIT levelsChanged();
}

void SurfaceContentFade::settle()
{
    stopFrames();
    // Only the current content stays; every other one is gone.
    m_entries.settle(now());
    Q_EMIT levelsChanged();
}

} // namespace vq
