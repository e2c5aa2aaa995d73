#pragma once

#include <QObject>
#include <QPointer>

class QQuickWindow;
class QQmlEngine;

namespace vq {

// What a Qt Quick window that stays made keeps while it is closed: its items and their state
// only. As it hides, its scene graph and graphics context go (they are made again when it shows
// next; the render thread ends with them); then the engine's unreachable objects and the
// components nothing uses any more are dropped, and the freed heap is given back to the system.
// Lives as the window's child. Main thread.
class ClosedViewRelease : public QObject {
    Q_OBJECT
public:
    // Releases `window` (drawn by `engine`) each time it hides.
    static void install(QQuickWindow& window, QQmlEngine& engine);

private:
    ClosedViewRelease(QQuickWindow& window, QQmlEngine& engine);
    void release();

    QQuickWindow& m_window;
    QPointer<QQmlEngine> m_engine;
    bool m_pending = false;
};

} // namespace vq
