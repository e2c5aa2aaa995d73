/*
 * Cross-fades content layers by keeping one timed fade per layer name and computing opacities from
 * the clock on demand. A new key reaches show(), which turns the old layer's fade towards 0 and
 * starts the new layer's; frame() then only announces new levels until every fade is done.
 * settle() ends the run by dropping all layers but the current one. Levels are therefore right at
 * any moment, not just on a frame.
 */
#include "pill/SurfaceContentFade.h"

#include "pill/QmlClock.h"

#include <algorithm>

namespace vq {

double LayerFade::at(qint64 nowMs) const
{
    // Negative during the delay: with a delay of 0.1 s, 50 ms after the start gives -0.05 and the
    // layer stays at its starting opacity.
    const double elapsed = double(nowMs - startMs) / 1000.0 - delay;
    if (elapsed <= 0)
        return from;
    // A fade of no length ends here, before a curve of zero duration would be asked for its
    // progress.
    if (seconds <= 0 || elapsed >= seconds)
        return to;
    return from + (to - from) * SurfaceCurve::easeOut(seconds).progress(elapsed);
}

bool LayerFade::doneAt(qint64 nowMs) const { return double(nowMs - startMs) / 1000.0 >= delay + seconds; }

SurfaceContentFade::SurfaceContentFade(QObject* parent) : SurfaceContentFade(qmlClock(), parent) { }

SurfaceContentFade::SurfaceContentFade(std::shared_ptr<Clock> clock, QObject* parent)
    : QObject(parent), m_clock(std::move(clock))
{ }

SurfaceContentFade::~SurfaceContentFade()
{
    if (m_timer)
        m_clock->cancelTimer(m_timer);
}

void SurfaceContentFade::setSource(PillSurface* source)
{
    if (m_source == source)
        return;
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (m_source) {
        connect(m_source, &PillSurface::changed, this, &SurfaceContentFade::follow);
        follow();
    }
    Q_EMIT sourceChanged();
}

void SurfaceContentFade::setInstant(bool instant)
{
    if (m_instant == instant)
        return;
    m_instant = instant;
    // Running fades are cut short, leaving the current layer fully visible.
    if (instant)
        settle();
    Q_EMIT instantChanged();
}

void SurfaceContentFade::follow()
{
    if (m_source)
        show(m_source->state(), m_source->content(), m_source->contentKey());
}

void SurfaceContentFade::show(const SurfaceState& state, const QString& layer, const QString& key)
{
    const bool first = !m_settled;
    const SurfaceMotion motion = SurfaceMotion::toward(state, m_settled);
    // Stored before the key is compared, so a state change that keeps its content still counts
    // when the next motion is chosen.
    m_settled = state;
    if (!first && key == m_key)
        return;
    const qint64 now = m_clock->monotonicMs();
    const SurfaceFade timing = motion.contentFade();
    // The old layer leaves from its opacity at this moment: one caught at 0.4 while fading in goes
    // from 0.4 to 0. When the layer is the same, there is nothing to fade out, as its single entry
    // is replaced below.
    if (!first && layer != m_layer && m_fades.contains(m_layer)) {
        LayerFade& out = m_fades[m_layer];
        out = {out.at(now), 0, now, 0, timing.outSeconds};
    }
    // The very first content stands at full opacity with a fade that is already done, so the
    // frame() call below settles at once and starts no timer.
    m_fades[layer] = first ? LayerFade{1, 1, now, 0, 0} : LayerFade{0, 1, now, timing.inDelay, timing.inSeconds};
    m_key = key;
    m_layer = layer;
    if (m_instant) {
        settle();
        return;
    }
    // A running timer goes on to serve the new fades; calling frame() here would start a second
    // one and lose the id of the first.
    if (!m_timer)
        frame();
    else
        Q_EMIT levelsChanged();
}

double SurfaceContentFade::level(const QString& layer) const
{
    const auto it = m_fades.constFind(layer);
    return it == m_fades.constEnd() ? 0 : it->at(m_clock->monotonicMs());
}

QVariantMap SurfaceContentFade::levels() const
{
    QVariantMap map;
    const qint64 now = m_clock->monotonicMs();
    for (auto it = m_fades.constBegin(); it != m_fades.constEnd(); ++it)
        map.insert(it.key(), it->at(now));
    return map;
}

void SurfaceContentFade::frame()
{
    // Either the timer has just fired or none was running, so there is nothing to cancel.
    m_timer = 0;
    const qint64 now = m_clock->monotonicMs();
    const bool running = std::any_of(m_fades.cbegin(), m_fades.cend(),
                                     [now](const LayerFade& f) { return !f.doneAt(now); });
    if (!running) {
        settle();
        return;
    }
    m_timer = m_clock->startTimer(kFrameMs, [this] { frame(); });
    Q_EMIT levelsChanged();
}

void SurfaceContentFade::settle()
{
    if (m_timer) {
        m_clock->cancelTimer(m_timer);
        m_timer = 0;
    }
    // Only the current content stays; every other layer is gone.
    const qint64 now = m_clock->monotonicMs();
    // An empty layer name leaves no entry, and so nothing is shown.
    m_fades.clear();
    if (!m_layer.isEmpty())
        m_fades.insert(m_layer, LayerFade{1, 1, now, 0, 0});
    Q_EMIT levelsChanged();
}

} // namespace vq
