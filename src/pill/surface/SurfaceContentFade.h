#pragma once

#include "pill/surface/SurfaceContentEntries.h"
#include "pill/surface/SurfaceFollower.h"
#include "pill/surface/SurfaceMotion.h"

#include <QtQml/qqmlregistration.h>

#include <optional>

namespace vq {

// Cross-fades the bottom surface's content when its identity changes: the content of the old key
// fades out, the new one fades in after a delay, with the timing of the motion that carries the
// body to the new state (a quick fade for a first arrival, a later, longer one otherwise). Content
// whose key stays the same keeps its views and moves with the body. `entries` lists the contents
// on the surface now, each drawn by a view of its own kind ("recording", "message",
// "statusRow"...): the current one and those still fading out, so a new key of the same kind
// fades in over the old one fading out. One timer runs while a fade does and none otherwise.
class SurfaceContentFade : public SurfaceFollower {
    Q_OBJECT
    QML_ELEMENT

    // Drawn as a still picture: each new content shows at once.
    Q_PROPERTY(bool instant READ instant WRITE setInstant NOTIFY instantChanged)
    Q_PROPERTY(QAbstractListModel* entries READ entries CONSTANT)
    Q_PROPERTY(bool moving READ isMoving NOTIFY levelsChanged)

public:
    using SurfaceFollower::SurfaceFollower;

    // The surface now shows content `layer` with identity `key`, reached from `state` (the motion
    // is chosen from the state shown before).
    void show(const SurfaceState& state, const QString& layer, const QString& key);

    bool instant() const { return m_instant; }
    void setInstant(bool instant);

    SurfaceContentEntries* entries() { return &m_entries; }
    // The opacity now of the newest content of `layer` (0 when none is on the surface).
    double level(const QString& layer) const;
    bool isMoving() const { return framing(); }

Q_SIGNALS:
    void instantChanged();
    // The contents' opacities moved.
    void levelsChanged();

private:
    void follow(const PillSurface& source) override;
    void frame() override;
    void settle();

    bool m_instant = false;
    std::optional<SurfaceState> m_settled;
    SurfaceContentEntries m_entries;
};

} // namespace vq
