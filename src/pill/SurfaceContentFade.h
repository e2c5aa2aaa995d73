#pragma once

#include "core/Clock.h"
#include "pill/PillSurface.h"
#include "pill/SurfaceMotion.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace vq {

// One layer's fade: from an opacity to another, after a delay, over a length with an ease-out.
struct LayerFade {
    double from = 0;
    double to = 1;
    qint64 startMs = 0;
    double delay = 0;
    double seconds = 0;

    double at(qint64 nowMs) const;
    bool doneAt(qint64 nowMs) const;
};

// Cross-fades the bottom surface's content when its identity changes: the content of the old key
// fades out, the new one fades in after a delay, with the timing of the motion that carries the
// body to the new state (a quick fade for a first arrival, a later, longer one otherwise). Content
// whose key stays the same keeps its views and moves with the body. Each kind of content is a
// layer of the view ("recording", "message", "statusRow"...): `levels` holds each layer's
// opacity now; a layer not named there is not shown. A new key of the same kind fades that layer
// in again from nothing. One timer runs while a fade does and none otherwise. Main thread.
class SurfaceContentFade : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(vq::PillSurface* source READ source WRITE setSource NOTIFY sourceChanged)
    // Drawn as a still picture: each new content shows at once.
    Q_PROPERTY(bool instant READ instant WRITE setInstant NOTIFY instantChanged)
    Q_PROPERTY(QVariantMap levels READ levels NOTIFY levelsChanged)
    Q_PROPERTY(bool moving READ isMoving NOTIFY levelsChanged)

public:
    static constexpr qint64 kFrameMs = 16;

    explicit SurfaceContentFade(QObject* parent = nullptr);
    explicit SurfaceContentFade(std::shared_ptr<Clock> clock, QObject* parent = nullptr);
    ~SurfaceContentFade() override;

    // The surface now shows content `layer` with identity `key`, reached from `state` (the motion
    // is chosen from the state shown before).
    void show(const SurfaceState& state, const QString& layer, const QString& key);

    PillSurface* source() const { return m_source; }
    void setSource(PillSurface* source);
    bool instant() const { return m_instant; }
    void setInstant(bool instant);

    // The opacity of `layer` now (0 for a layer never shown).
    double level(const QString& layer) const;
    QVariantMap levels() const;
    bool isMoving() const { return m_timer != 0; }

Q_SIGNALS:
    void sourceChanged();
    void instantChanged();
    void levelsChanged();

private:
    void follow();
    void frame();
    void settle();

    std::shared_ptr<Clock> m_clock;
    QPointer<PillSurface> m_source;
    bool m_instant = false;
    std::optional<SurfaceState> m_settled;
    QString m_key;
    QString m_layer;
    QHash<QString, LayerFade> m_fades;
    Clock::TimerId m_timer = 0;
};

} // namespace vq
