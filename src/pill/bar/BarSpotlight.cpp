#include "pill/bar/BarSpotlight.h"

#include "pill/surface/SurfaceMetrics.h"
#include "platform/OverlayWindow.h"

#include <QRegion>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace vq {

namespace {

constexpr double kSnapRadius = 0.05;
// Times read from the clock in whole milliseconds meet a deadline within this.
constexpr double kTimeSlack = 1e-6;
constexpr double kSnapClear = 0.002;

double easeInOutCubic(double t)
{
    const double u = std::min(t / BarSpotlight::kLift, 1.0);
    if (u <= 0)
        return 0;
    if (u < 0.5)
        return 4 * u * u * u;
    return 1 - std::pow(2 - 2 * u, 3) / 2;
}

double linearFade(double t) { return t / BarSpotlight::kMarkFade; }

} // namespace

QColor BarSpotlight::dimColor()
{
    static const QColor dim = QColor::fromRgbF(8 / 255.0f, 12 / 255.0f, 10 / 255.0f, 0.62f);
    return dim;
}

namespace {

// The pixels a hole of `radius` around `centre` can touch, a pixel to spare.
QRect holeSquare(QPointF centre, double radius)
{
    const double outer = radius + BarSpotlight::kSoftEdge + 1;
    return QRectF(centre - QPointF(outer, outer), QSizeF(2 * outer, 2 * outer)).toAlignedRect();
}

// The dim as one pixel of the holes image.
QRgb dimPixel() { return qPremultiply(BarSpotlight::dimColor().rgba()); }

// Writes the dim with `holes` cut out into `square` of `image`, each pixel computed from the
// distance of its centre to each hole: clear to the hole's light inside its radius, back to the
// full dim over the soft edge, the holes' cuts multiplied where they meet. A pure function of the
// holes touching a pixel, so redrawing a square matches drawing the whole image; with no gradient
// or path to rasterise, a drag's tick redraws its squares in a third of the time.
void cutHoles(QImage& image, const QRect& square, const QList<BarSpotlight::Hole>& holes)
{
    const QRect area = square & image.rect();
    if (area.isEmpty())
        return;
    const QRgb dim = dimPixel();
    const double channels[4] = {double(qAlpha(dim)), double(qRed(dim)), double(qGreen(dim)), double(qBlue(dim))};
    QList<BarSpotlight::Hole> cutting;
    for (const BarSpotlight::Hole& hole : holes)
        if (hole.second.clear > 0.001 && holeSquare(hole.first, hole.second.radius).intersects(area))
            cutting.append(hole);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const double py = y + 0.5;
        for (int x = area.left(); x <= area.right(); ++x) {
            const double px = x + 0.5;
            double keep = 1;
            for (const BarSpotlight::Hole& hole : cutting) {
                const double radius = hole.second.radius;
                const double outer = radius + BarSpotlight::kSoftEdge;
                const double dx = px - hole.first.x(), dy = py - hole.first.y();
                const double d = std::sqrt(dx * dx + dy * dy);
                if (d >= outer)
                    continue;
                const double ramp = d <= radius ? 1 : (outer - d) / BarSpotlight::kSoftEdge;
                keep *= 1 - std::min(hole.second.clear, 1.0) * ramp;
            }
            // Rounded to the nearest level (every value is positive).
            line[x] = keep == 1 ? dim
                                : qRgba(int(channels[1] * keep + 0.5), int(channels[2] * keep + 0.5),
                                        int(channels[3] * keep + 0.5), int(channels[0] * keep + 0.5));
        }
    }
}

} // namespace

QImage BarSpotlight::holesImage(QSizeF size, const QList<Hole>& holes)
{
    const QSize pixels(std::max(1, int(std::ceil(size.width()))), std::max(1, int(std::ceil(size.height()))));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    image.fill(dimPixel());
    for (const Hole& hole : holes)
        if (hole.second.clear > 0.001)
            cutHoles(image, holeSquare(hole.first, hole.second.radius), holes);
    return image;
}

double BarSpotlight::Fade::at(double now) const
{
    const double p = easeIn ? SurfaceMetrics::bezierProgress(now - start, duration, 0.42, 1)
                            : SurfaceMetrics::bezierProgress(now - start, duration, 0, 0.58);
    return from + (to - from) * p;
}

BarSpotlight::BarSpotlight(Links links, QObject* parent) : QObject(parent), m_links(std::move(links)) { }

BarSpotlight::~BarSpotlight()
{
    if (m_timer)
        Clock::shared().cancelTimer(m_timer);
    if (m_endsOnPress && m_links.watchPresses)
        m_links.watchPresses(false);
}

double BarSpotlight::reach() const { return std::hypot(double(m_screen.width()), double(m_screen.height())); }

void BarSpotlight::stop()
{
    ++m_generation;
    if (m_timer)
        Clock::shared().cancelTimer(m_timer);
    m_timer = 0;
    setEndsOnPress(false);
    m_bar = {};
    m_endAt.reset();
    m_fadingOut = false;
    m_holesFade.reset();
    m_holesOpacity = 1;
    m_move.reset();
    m_target.reset();
    m_lights.clear();
    m_lightGoals.clear();
    m_holes = QImage();
    m_playCentre.reset();
    m_alpha = 0;
    const bool wasDragging = std::exchange(m_dragging, false);
    if (m_window) {
        m_window->orderOut();
        m_window.reset();
    }
    if (wasDragging)
        Q_EMIT shapeChanged();
}

bool BarSpotlight::show(const QRect& screen, bool dragging)
{
    // Without a compositor the dim would draw opaque over the whole screen.
    if (m_links.composited && !m_links.composited())
        return false;
    if (!m_links.makeWindow || screen.isEmpty())
        return false;
    ++m_generation;
    m_screen = screen;
    m_dragging = dragging;
    m_alpha = 0;
    m_alphaFade = {0, 1, now(), kFadeIn, false};
    m_window = m_links.makeWindow();
    m_window->setGeometry(screen);
    // Never a click: everything passes to the windows underneath.
    m_window->setInputRegion(QRegion());
    m_window->setDrawnRegion(QRegion(QRect(QPoint(), screen.size())));
    m_window->setContent(QUrl(QStringLiteral("qrc:/qt-project.org/imports/Voxquill/Pill/pill/bar/SpotlightView.qml")),
                         {{QStringLiteral("spotlight"), QVariant::fromValue(this)}});
    Q_EMIT shapeChanged();
    return true;
}

void BarSpotlight::play(const QRect& screen, std::function<std::optional<QRectF>()> bar)
{
    stop();
    if (!show(screen, false))
        return;
    m_bar = std::move(bar);
    m_playStart = now();
    placePlayHole();
    m_window->orderIn();
    armEnding(kPlaySeconds, m_generation);
    Q_EMIT frameChanged();
    schedule();
}

void BarSpotlight::placePlayHole()
{
    const std::optional<QRectF> bar = m_bar ? m_bar() : std::nullopt;
    if (!bar)
        return;
    const QPointF centre = inWindow(bar->center());
    const double radius = playRadius(bar->width());
    if (m_playCentre == centre && m_playRadius == radius)
        return;
    m_playCentre = centre;
    m_playRadius = radius;
    Q_EMIT holesChanged();
}

void BarSpotlight::armEnding(double after, int generation)
{
    m_endAt = now() + after;
    m_endGeneration = generation;
    setEndsOnPress(true);
}

void BarSpotlight::setEndsOnPress(bool on)
{
    if (on == m_endsOnPress)
        return;
    m_endsOnPress = on;
    if (m_links.watchPresses)
        m_links.watchPresses(on);
}

void BarSpotlight::pressSeen()
{
    if (m_endsOnPress)
        stop();
}

void BarSpotlight::beginDrag(const QRect& screen, const BarDrag::Places& places, const QRectF& seat, QPointF mark)
{
    stop();
    if (!show(screen, true))
        return;
    m_places.clear();
    for (auto it = places.cbegin(); it != places.cend(); ++it)
        m_places.insert(it.key(), inWindow(it.value()));
    m_lights = m_lightGoals = BarDrag::lights(std::nullopt, std::nullopt, BarDrag::kReach);
    m_target.reset();
    const double t = now();
    m_mark = {inWindow(seat.center()), kSeatMark, 1};
    m_move = MarkMove{m_mark, {inWindow(mark), kLiftedMark, 1}, t, paced(kLift), &easeInOutCubic, {}};
    m_lastTick = t;
    drawHoles();
    tickMark(t);
    m_window->orderIn();
    Q_EMIT frameChanged();
    schedule();
}

double BarSpotlight::paced(double seconds) const
{
    return m_links.reduceMotion && m_links.reduceMotion() ? 0 : seconds;
}

void BarSpotlight::wake()
{
    // Ticks stop while nothing moves: the smoothing counts from now, not from the last tick.
    if (!m_timer)
        m_lastTick = now();
}

void BarSpotlight::follow(QPointF mark, std::optional<BarAnchor> target)
{
    if (!m_window || !m_dragging)
        return;
    wake();
    const QPointF at = inWindow(mark);
    // The lift keeps chasing the pointer.
    if (m_move)
        m_move->to.center = at;
    else
        m_mark = {at, kLiftedMark, 1};
    if (target != m_target) {
        m_target = target;
        m_lightGoals = BarDrag::lights(target, std::nullopt, BarDrag::kReach);
    }
    Q_EMIT frameChanged();
    schedule();
}

bool BarSpotlight::endsAtOnce(BarAnchor anchor, const std::function<void()>& opened)
{
    if (m_window && m_places.contains(anchor))
        return false;
    // Nothing to draw the mark's way with: the bar goes to its place at once.
    if (opened)
        opened();
    stop();
    return true;
}

void BarSpotlight::land(BarAnchor anchor, std::function<void()> opened)
{
    if (endsAtOnce(anchor, opened))
        return;
    wake();
    const QPointF place = m_places.value(anchor);
    m_lightGoals = BarDrag::lights(std::nullopt, anchor, BarDrag::kReach);
    const int generation = m_generation;
    auto arrived = [this, place, generation, opened = std::move(opened)] {
        if (opened)
            opened();
        if (generation != m_generation)
            return;
        m_move = MarkMove{m_mark, {place, kLeavingMark, 0}, now(), kMarkFade, &linearFade, {}};
        tickMark(now());
        // The landed hole stays a while, until a click or key press.
        armEnding(kLandedWait, generation);
    };
    m_move = MarkMove{m_mark,
                      {place, kSeatMark, 1},
                      now(),
                      paced(SurfaceMetrics::kSettleSeconds),
                      &SurfaceMetrics::settleProgress,
                      std::move(arrived)};
    tick();
}

void BarSpotlight::springBack(BarAnchor anchor, bool stay, std::function<void()> opened)
{
    if (endsAtOnce(anchor, opened))
        return;
    wake();
    const QPointF place = m_places.value(anchor);
    m_holesFade = Fade{m_holesOpacity, 0, now(), kFadeOut, true};
    const int generation = m_generation;
    auto arrived = [this, place, generation, opened = std::move(opened)] {
        if (opened)
            opened();
        if (generation != m_generation)
            return;
        // The window goes with the mark, whether or not the holes are gone.
        auto gone = [this, generation] {
            if (generation == m_generation)
                stop();
        };
        m_move = MarkMove{m_mark, {place, kLeavingMark, 0}, now(), kMarkFade, &linearFade, std::move(gone)};
        tickMark(now());
    };
    if (stay)
        m_move = MarkMove{m_mark,
                          {place, kSeatMark, 1},
                          now(),
                          paced(SurfaceMetrics::kSettleSeconds),
                          &SurfaceMetrics::settleProgress,
                          std::move(arrived)};
    else
        m_move = MarkMove{m_mark,
                          {place, kSeatMark, 1},
                          now(),
                          paced(SurfaceMetrics::kGlideSeconds),
                          &SurfaceMetrics::glideProgress,
                          std::move(arrived)};
    tick();
}

void BarSpotlight::schedule()
{
    // A frame already on its way comes soon enough.
    if (!m_window || m_timer)
        return;
    const double t = now();
    // The next frame, or the moment a running motion ends when that comes sooner.
    double next = kTickMs / 1000.0;
    if (m_move)
        next = std::min(next, m_move->start + m_move->duration - t);
    if (!m_alphaFade.over(t))
        next = std::min(next, m_alphaFade.start + m_alphaFade.duration - t);
    if (m_endAt && !m_fadingOut && *m_endAt > t + kTimeSlack)
        next = std::min(next, *m_endAt - t);
    const bool animating = m_move || m_fadingOut || m_holesFade || !m_alphaFade.over(t) || m_lights != m_lightGoals ||
        (m_bar && t - m_playStart <= kPlaySeconds);
    // At rest but for the timed end: one wake-up then.
    if (!animating) {
        if (!m_endAt)
            return;
        next = *m_endAt - t;
    }
    const qint64 ms = std::max<qint64>(1, qint64(std::ceil(next * 1000 - 1e-6)));
    m_timer = Clock::shared().startTimer(ms, [this] {
        m_timer = 0;
        tick();
    });
}

void BarSpotlight::tick()
{
    if (!m_window)
        return;
    const int generation = m_generation;
    const double t = now();
    m_alpha = m_alphaFade.at(t);
    if (m_fadingOut && m_alphaFade.over(t)) {
        stop();
        return;
    }
    if (m_holesFade) {
        m_holesOpacity = m_holesFade->at(t);
        if (m_holesFade->over(t))
            m_holesFade.reset();
    }
    // play's hole follows the bar for its first 1.55 s, then stays where it was.
    if (m_bar && t - m_playStart <= kPlaySeconds)
        placePlayHole();
    if (m_dragging) {
        tickMark(t);
        if (generation != m_generation)
            return;
        tickLights(t);
    }
    if (m_endAt && t >= *m_endAt - kTimeSlack && !m_fadingOut && m_endGeneration == m_generation) {
        m_fadingOut = true;
        m_alphaFade = {m_alpha, 0, t, kFadeOut, true};
    }
    Q_EMIT frameChanged();
    schedule();
}

void BarSpotlight::tickMark(double t)
{
    if (!m_move)
        return;
    const double elapsed = t - m_move->start;
    double p = 1;
    if (elapsed < m_move->duration - kTimeSlack) {
        p = m_move->progress(elapsed);
        p = std::isnan(p) ? 0 : std::clamp(p, 0.0, 1.0);
    }
    const Mark& from = m_move->from;
    const Mark& to = m_move->to;
    m_mark = {from.center + (to.center - from.center) * p, from.size + (to.size - from.size) * p,
              from.alpha + (to.alpha - from.alpha) * p};
    if (elapsed >= m_move->duration - kTimeSlack) {
        std::function<void()> done = std::move(m_move->done);
        m_move.reset();
        if (done)
            done();
    }
}

void BarSpotlight::tickLights(double t)
{
    const double dt = t - m_lastTick;
    m_lastTick = t;
    double k = 0;
    if (dt >= kSmoothing)
        k = 0.6321205588285577;
    else if (dt >= 0)
        k = 1 - std::exp(-dt / kSmoothing);
    // Each changed light with the larger of its old and new radius: its square is redrawn.
    QList<QPair<BarAnchor, double>> changed;
    for (auto it = m_lightGoals.cbegin(); it != m_lightGoals.cend(); ++it) {
        const BarDrag::Light goal = it.value();
        const bool known = m_lights.contains(it.key());
        const BarDrag::Light now = m_lights.value(it.key(), goal);
        BarDrag::Light next{now.radius + (goal.radius - now.radius) * k, now.clear + (goal.clear - now.clear) * k};
        if (std::abs(next.radius - goal.radius) < kSnapRadius && std::abs(next.clear - goal.clear) < kSnapClear)
            next = goal;
        if (next == now && known)
            continue;
        m_lights.insert(it.key(), next);
        changed.append({it.key(), known ? std::max(now.radius, next.radius) : -1.0});
    }
    if (!changed.isEmpty())
        redrawHoles(changed);
}

QList<BarSpotlight::Hole> BarSpotlight::currentHoles() const
{
    QList<Hole> holes;
    for (BarAnchor anchor : kAllBarAnchors)
        if (m_places.contains(anchor) && m_lights.contains(anchor))
            holes.append({m_places.value(anchor), m_lights.value(anchor)});
    return holes;
}

void BarSpotlight::drawHoles()
{
    if (!m_window)
        return;
    m_holes = holesImage(QSizeF(m_screen.size()), currentHoles());
    m_holesChanged = m_holes.rect();
    Q_EMIT holesChanged();
}

void BarSpotlight::redrawHoles(const QList<QPair<BarAnchor, double>>& changed)
{
    if (!m_window)
        return;
    // A light new to the image, or an image not drawn yet: all of it.
    const bool whole = m_holes.isNull() || std::any_of(changed.cbegin(), changed.cend(), [&](const auto& c) {
                           return c.second < 0 || !m_places.contains(c.first);
                       });
    if (whole) {
        drawHoles();
        return;
    }
    // Only the squares of the changed holes: a drag frame then repaints a few hundred pixels
    // square instead of the whole screen, in the same buffer.
    const QList<Hole> holes = currentHoles();
    QRect united;
    for (const auto& [anchor, radius] : changed) {
        const QRect square = holeSquare(m_places.value(anchor), radius) & m_holes.rect();
        if (square.isEmpty())
            continue;
        cutHoles(m_holes, square, holes);
        united |= square;
    }
    m_holesChanged = united;
    Q_EMIT holesChanged();
}

} // namespace vq
