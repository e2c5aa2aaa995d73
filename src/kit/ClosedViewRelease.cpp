#include "kit/ClosedViewRelease.h"

#include "platform/HeapTrim.h"

#include <QQmlEngine>
#include <QQuickWindow>

namespace vq {

void ClosedViewRelease::install(QQuickWindow& window, QQmlEngine& engine) { new ClosedViewRelease(window, engine); }

ClosedViewRelease::ClosedViewRelease(QQuickWindow& window, QQmlEngine& engine)
    : QObject(&window), m_window(window), m_engine(&engine)
{
    // The render loop drops both as the window hides.
    window.setPersistentSceneGraph(false);
    window.setPersistentGraphics(false);
    connect(&window, &QWindow::visibleChanged, this, [this](bool visible) {
        if (visible || m_pending)
            return;
        // Once the objects the closing deleted later are gone.
        m_pending = true;
        QMetaObject::invokeMethod(this, &ClosedViewRelease::release, Qt::QueuedConnection);
    });
}

void ClosedViewRelease::release()
{
    m_pending = false;
    if (m_window.isVisible())
        return;
    if (m_engine) {
        m_engine->collectGarbage();
        m_engine->trimComponentCache();
    }
    HeapTrim::giveBack();
}

} // namespace vq
