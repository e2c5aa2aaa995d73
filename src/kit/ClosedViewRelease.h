#pragma once

#include <QObject>
#include <QUrl>

class QQuickView;

namespace vq {

// What a Qt Quick view that stays made keeps while it is closed: nothing it can make again. As
// it hides, its scene graph and graphics context go (the render thread ends with them); once the
// closing has settled, its items go too (the state they show lives in the models they read), and
// then the engine's unreachable objects, the components nothing uses any more and the freed heap.
// As it shows again its items are made anew from the same source and initial properties, before
// its first frame. Lives as the view's child. Main thread.
class ClosedViewRelease : public QObject {
    Q_OBJECT
public:
    // Releases `view` each time it hides; its source must be set.
    static void install(QQuickView& view);

private:
    explicit ClosedViewRelease(QQuickView& view);
    void releaseItems();
    void collect();

    QQuickView& m_view;
    // The source of items released, made again at the next show; empty while they are made.
    QUrl m_released;
    bool m_pending = false;
};

} // namespace vq
