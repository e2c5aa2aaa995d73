#include "kit/ClosedViewRelease.h"

#include "platform/HeapTrim.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

#include <utility>

namespace vq {

void ClosedViewRelease::install(QQuickView& view) { new ClosedViewRelease(view); }

ClosedViewRelease::ClosedViewRelease(QQuickView& view) : QObject(&view), m_view(view)
{
    // The render loop drops both as the window hides.
    view.setPersistentSceneGraph(false);
    view.setPersistentGraphics(false);
    connect(&view, &QWindow::visibleChanged, this, [this](bool visible) {
        if (visible) {
            // Made before the window is, so its first frame shows them.
            if (!m_released.isEmpty())
                m_view.setSource(std::exchange(m_released, QUrl()));
            return;
        }
        if (m_pending)
            return;
        // Once the closing's own handlers and the objects it deleted later are done.
        m_pending = true;
        QMetaObject::invokeMethod(this, &ClosedViewRelease::releaseItems, Qt::QueuedConnection);
    });
}

void ClosedViewRelease::releaseItems()
{
    m_pending = false;
    if (m_view.isVisible() || !m_view.rootObject())
        return;
    m_released = m_view.source();
    // An empty source deletes the root item, its tree and the component that made it.
    m_view.setSource(QUrl());
    // After the objects the deletion handed to the event loop.
    QMetaObject::invokeMethod(this, &ClosedViewRelease::collect, Qt::QueuedConnection);
}

void ClosedViewRelease::collect()
{
    if (m_view.isVisible())
        return;
    if (QQmlEngine* engine = m_view.engine()) {
        engine->collectGarbage();
        engine->trimComponentCache();
    }
    HeapTrim::giveBack();
}

} // namespace vq
