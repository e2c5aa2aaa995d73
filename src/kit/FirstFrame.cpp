#include "kit/FirstFrame.h"

#include <QPointer>
#include <QQuickWindow>

#include <memory>

namespace vq {

namespace {

// The one run of the work: by the first frame or the fallback, whichever comes first.
struct Pending {
    std::function<void()> then;
    QMetaObject::Connection frame;
    Clock::TimerId fallback = 0;
    Clock* clock = nullptr;

    void run()
    {
        if (!then)
            return;
        QObject::disconnect(frame);
        clock->cancelTimer(fallback);
        const std::function<void()> work = std::move(then);
        then = nullptr;
        work();
    }
};

} // namespace

void FirstFrame::after(QWindow& window, qint64 fallbackMs, std::function<void()> then, Clock& clock)
{
    auto* quick = qobject_cast<QQuickWindow*>(&window);
    if (!quick) {
        then();
        return;
    }
    auto pending = std::make_shared<Pending>();
    pending->then = std::move(then);
    pending->clock = &clock;
    // The frame is swapped on the render thread; the work runs on the window's own (main) thread.
    pending->frame = QObject::connect(
        quick, &QQuickWindow::frameSwapped, quick, [pending] { pending->run(); }, Qt::QueuedConnection);
    const QPointer<QQuickWindow> alive(quick);
    pending->fallback = clock.startTimer(fallbackMs, [pending, alive] {
        if (alive)
            pending->run();
    });
}

} // namespace vq
