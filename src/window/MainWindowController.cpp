#include "window/MainWindowController.h"

#include "core/Shared.h"
#include "navigation/WindowSettings.h"
#include "platform/AppActivation.h"
#include "platform/FilePages.h"
#include "platform/FontEngines.h"
#include "platform/HeapTrim.h"
#include "window/WindowGeometry.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

namespace vq {

namespace {

// Qt's own bound of a window's size: no upper bound on the height.
constexpr int kUnboundedHeight = (1 << 24) - 1;

std::optional<QRect> screenWorkArea(const QWindow& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return std::nullopt;
    return screen->availableGeometry();
}

} // namespace

MainWindowController& MainWindowController::shared() { return Shared<MainWindowController>::get(); }

MainWindowController::MainWindowController(AppActivation& activation) : MainWindowController(activation, Links{}) { }

MainWindowController::MainWindowController(AppActivation& activation, Links links, Clock& clock)
    : m_activation(activation), m_links(std::move(links)), m_clock(clock)
{ }

MainWindowController::~MainWindowController()
{
    if (m_saveTimer)
        m_clock.cancelTimer(*m_saveTimer);
}

QWindow* MainWindowController::window() const { return m_window.get(); }

void MainWindowController::noteNarrowness()
{
    if (m_links.model)
        m_links.model->setWindowIsNarrow(m_window->width() < WindowGeometry::kNarrowWidth);
}

std::optional<QRect> MainWindowController::workArea() const
{
    if (!m_window)
        return std::nullopt;
    return m_links.workArea ? m_links.workArea(*m_window) : screenWorkArea(*m_window);
}

void MainWindowController::makeWindowIfNeeded()
{
    if (m_window)
        return;
    m_window = m_links.makeWindow ? m_links.makeWindow() : std::make_unique<QWindow>();
    m_window->setTitle(QStringLiteral("Voxquill"));
    // The default: 1200 x 780 in the middle of the screen; a saved frame replaces it.
    const std::optional<QRect> area = workArea();
    QRect frame = area ? WindowGeometry::centred(WindowGeometry::kDefaultSize, *area)
                       : QRect(QPoint(), WindowGeometry::kDefaultSize);
    if (m_links.settings && m_links.settings->mainWindowFrame())
        frame = *m_links.settings->mainWindowFrame();
    m_window->setGeometry(WindowGeometry::clamped(frame, area));
    keepInside();
    m_window->installEventFilter(this);
    noteNarrowness();
    for (auto changed : {&QWindow::xChanged, &QWindow::yChanged, &QWindow::widthChanged, &QWindow::heightChanged})
        connect(m_window.get(), changed, this, [this] { frameMoved(); });
    connect(m_window.get(), &QWindow::screenChanged, this, [this] { keepInside(); });
    connect(m_window.get(), &QWindow::activeChanged, this, [this] {
        // However it was brought forward, an active window is an open one.
        if (m_window && m_window->isActive() && !m_open)
            setOpen(true);
    });
    m_activation.trackTaskbarWindow(m_window.get());
}

void MainWindowController::endWindow()
{
    if (m_saveTimer) {
        m_clock.cancelTimer(*m_saveTimer);
        m_saveTimer.reset();
    }
    m_window.reset();
    m_exposed = false;
}

void MainWindowController::endClosedWindow()
{
    if (m_open || !m_window || m_window->isVisible())
        return;
    endWindow();
    // After the objects the window's end handed to the event loop. The font engines its texts
    // were shaped with and the pages of the font files, the Unicode data and the program's code
    // they read go too: the walkthrough's languages, named each in its own script, load faces and
    // read locale data, and its screens run code, that nothing at rest reads again. The engines go
    // first, so the faces they end unmap their files.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_links.didEnd)
                m_links.didEnd();
            FontEngines::giveBack();
            FilePages::giveBack();
            HeapTrim::giveBack();
        },
        Qt::QueuedConnection);
}

void MainWindowController::keepInside()
{
    const std::optional<QRect> area = workArea();
    const QSize minimum = WindowGeometry::minimumSize(area ? std::optional<QSize>(area->size()) : std::nullopt);
    m_window->setMinimumSize(minimum);
    m_window->setMaximumSize(QSize(WindowGeometry::kMaximumWidth, kUnboundedHeight));
    // The window manager's frame around the client area counts against the work area too.
    const QMargins margins = m_window->frameMargins();
    const QRect outer = m_window->geometry().marginsAdded(margins);
    const QRect kept = WindowGeometry::clamped(outer, area);
    if (kept != outer)
        m_window->setGeometry(kept.marginsRemoved(margins));
}

void MainWindowController::setOpen(bool open)
{
    m_open = open;
    Q_EMIT openChanged(open);
}

void MainWindowController::show(std::optional<MainTab> tab)
{
    if (tab && m_links.model) {
        m_links.model->setTab(*tab);
        m_links.model->setHabitId(std::nullopt);
        m_links.model->setOverlay(std::nullopt);
    }
    setOpen(true);
    makeWindowIfNeeded();
    m_activation.activate(m_window.get());
}

void MainWindowController::showBehind()
{
    setOpen(true);
    makeWindowIfNeeded();
    m_activation.showBehind(m_window.get());
}

void MainWindowController::zoom()
{
    if (!m_window)
        return;
    const std::optional<QRect> area = workArea();
    if (!area)
        return;
    const QRect target = WindowGeometry::zoomed(*area, m_window->geometry());
    if (m_unzoomed && m_window->geometry() == target) {
        m_window->setGeometry(*std::exchange(m_unzoomed, std::nullopt));
        return;
    }
    m_unzoomed = m_window->geometry();
    m_window->setGeometry(target);
}

void MainWindowController::frameMoved()
{
    noteNarrowness();
    if (!m_links.settings || !m_window->isVisible())
        return;
    if (m_saveTimer)
        m_clock.cancelTimer(*m_saveTimer);
    m_saveTimer = m_clock.startTimer(kSaveFrameDelayMs, [this] {
        m_saveTimer.reset();
        saveFrame();
    });
}

void MainWindowController::saveFrame()
{
    if (m_links.settings && m_window && m_links.settings->mainWindowFrame() != m_window->geometry())
        m_links.settings->setMainWindowFrame(m_window->geometry());
}

bool MainWindowController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window.get())
        return false;
    switch (event->type()) {
    case QEvent::Expose:
        // The window manager's frame is known once the window is on screen.
        if (!m_exposed && m_window->isExposed()) {
            m_exposed = true;
            keepInside();
            if (m_links.didShow)
                m_links.didShow();
        }
        break;
    case QEvent::Close:
        if (m_saveTimer) {
            m_clock.cancelTimer(*m_saveTimer);
            m_saveTimer.reset();
        }
        saveFrame();
        if (m_links.willClose)
            m_links.willClose();
        m_exposed = false;
        setOpen(false);
        // Once the window has hidden and the closing's own handlers have run.
        if (m_links.endWhenClosed)
            QMetaObject::invokeMethod(this, &MainWindowController::endClosedWindow, Qt::QueuedConnection);
        break;
    default: break;
    }
    return false;
}

} // namespace vq
