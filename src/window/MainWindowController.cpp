#include "window/MainWindowController.h"

#include "core/Shared.h"
#include "platform/AppActivation.h"

#include <QEvent>
#include <QPainter>
#include <QRasterWindow>

namespace vq {

namespace {
class BlankWindow final : public QRasterWindow {
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(QRect(QPoint(), size()), Qt::white); }
};
} // namespace

MainWindowController& MainWindowController::shared() { return Shared<MainWindowController>::get(); }

MainWindowController::~MainWindowController() = default;

QWindow* MainWindowController::window() const { return m_window.get(); }

void MainWindowController::makeWindowIfNeeded()
{
    if (m_window)
        return;
    m_window = std::make_unique<BlankWindow>();
    m_window->setTitle(QStringLiteral("Voxquill"));
    m_window->resize(1200, 780);
    m_window->setMinimumSize(QSize(900, 560));
    m_window->installEventFilter(this);
    connect(m_window.get(), &QWindow::activeChanged, this, [this] {
        if (m_window && m_window->isActive() && !m_open)
            setOpen(true);
    });
    AppActivation::shared().trackTaskbarWindow(m_window.get());
}

void MainWindowController::setOpen(bool open)
{
    m_open = open;
    emit openChanged(open);
}

void MainWindowController::show(std::optional<MainTab>)
{
    setOpen(true);
    makeWindowIfNeeded();
    AppActivation::shared().activate(m_window.get());
}

void MainWindowController::showBehind()
{
    setOpen(true);
    makeWindowIfNeeded();
    AppActivation::shared().showBehind(m_window.get());
}

bool MainWindowController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window.get() && event->type() == QEvent::Close)
        setOpen(false);
    return false;
}

} // namespace vq
