#include "pill/PillPanel.h"

#include "platform/OverlayWindow.h"

#include <QUrl>

#include <cmath>

namespace vq {

PillPanel::PillPanel(PillState& state, Links links)
    : m_state(&state), m_links(std::move(links)), m_pointer(state, {m_links.breadcrumb, m_links.frontApp})
{
    connect(&state, &PillState::isSessionShownChanged, this, [this] {
        if (m_state->isSessionShown())
            present();
        else
            dismiss();
    });
    // The session owns the model and may go first: the window goes with it.
    connect(&state, &QObject::destroyed, this, [this] {
        m_pointer.halt();
        disconnect(m_firstFrame);
        m_window.reset();
    });
}

PillPanel::~PillPanel()
{
    if (m_fadeTimer)
        Clock::shared().cancelTimer(m_fadeTimer);
    disconnect(m_firstFrame);
}

OverlayWindow& PillPanel::ensureWindow()
{
    if (!m_window) {
        m_window = m_links.makeWindow();
        // The module's files sit under the engine's default import folder in the resources.
        m_window->setContent(QUrl(QStringLiteral("qrc:/qt-project.org/imports/Voxquill/pill/PillView.qml")),
                             {{QStringLiteral("pill"), QVariant::fromValue(m_state.data())}});
        m_pointer.attach(m_window.get());
        connect(m_window.get(), &OverlayWindow::screensChanged, this, [this] {
            if (m_window->isVisible())
                position();
        });
    }
    return *m_window;
}

void PillPanel::position()
{
    OverlayWindow& window = ensureWindow();
    const std::optional<QRect> area = window.workArea();
    if (!area)
        return;
    const BarLayout layout = m_state->barLayout();
    const double x = layout.outerEdgeX(QRectF(*area)) - layout.point.x();
    const int bottom = area->y() + area->height() - kBottomGap;
    window.setGeometry(
        QRect(int(std::lround(x)), bottom - OverlayWindow::kHeight, OverlayWindow::kWidth, OverlayWindow::kHeight));
}

bool PillPanel::isVisible() const { return m_window && m_window->isVisible(); }

void PillPanel::orderOut()
{
    m_pointer.stop();
    if (m_window)
        m_window->orderOut();
}

void PillPanel::show() { m_state->setSessionShown(true); }

void PillPanel::hide()
{
    m_state->setSessionShown(false);
    m_state->setPhase(PillPhase::idle());
}

void PillPanel::present()
{
    OverlayWindow& window = ensureWindow();
    if (!PillPointer::isBarShape(m_state->surface()))
        m_state->restBar();
    ++m_fadeGeneration;
    const bool needsReveal = !window.isVisible() || m_revealPending;
    window.setContentOpacity(needsReveal ? 0 : 1, 0);
    position();
    window.orderIn();
    m_pointer.schedulePoll(PillPointer::kPillInterval);
    m_pointer.sample();
    mark(kOrderedIn);
    if (!needsReveal) {
        watchFirstFrame();
        return;
    }
    revealLater(true);
}

void PillPanel::revealLater(bool withMarks)
{
    m_revealPending = true;
    const int generation = m_fadeGeneration;
    QMetaObject::invokeMethod(
        this,
        [this, generation, withMarks] {
            if (generation != m_fadeGeneration)
                return;
            m_revealPending = false;
            if (!m_window->isVisible())
                return;
            m_window->setContentOpacity(1, 0);
            if (!withMarks)
                return;
            mark(kRevealed);
            watchFirstFrame();
        },
        Qt::QueuedConnection);
}

void PillPanel::orderInFresh()
{
    OverlayWindow& window = ensureWindow();
    ++m_fadeGeneration;
    window.setContentOpacity(0, 0);
    position();
    window.orderIn();
    revealLater(false);
}

void PillPanel::dismiss()
{
    // Nothing was ever shown: the window is not made for a hide.
    if (!m_window)
        return;
    const bool resident = m_state->barResident();
    const bool noticeUp = m_state->hiddenNotice().has_value();
    if (!resident && !noticeUp) {
        m_pointer.stop();
        m_window->orderOut();
        return;
    }
    ++m_fadeGeneration;
    m_revealPending = false;
    m_window->setContentOpacity(1, 0);
    if (!m_window->isVisible()) {
        position();
        m_window->orderIn();
    }
    // Only the hidden-bar notice keeps the panel up: nothing to point at.
    if (!resident) {
        m_pointer.stop();
        return;
    }
    if (m_state->isPointerOver())
        m_state->setPointerOver(false);
    m_pointer.schedulePoll(m_state->barModel().pollInterval);
    m_pointer.sampleBar();
}

void PillPanel::fadeOut(double seconds)
{
    if (!m_state->isSessionShown())
        return;
    if (m_state->barResident()) {
        hide();
        return;
    }
    const int generation = ++m_fadeGeneration;
    m_revealPending = false;
    ensureWindow().setContentOpacity(0, seconds);
    if (m_fadeTimer)
        Clock::shared().cancelTimer(m_fadeTimer);
    m_fadeTimer = Clock::shared().startTimer(qint64(std::lround(seconds * 1000)), [this, generation] {
        m_fadeTimer = 0;
        if (generation != m_fadeGeneration)
            return;
        hide();
        m_window->setContentOpacity(1, 0);
    });
}

void PillPanel::watchFirstFrame()
{
    disconnect(m_firstFrame);
    if (!m_window || !m_window->isVisible())
        return;
    m_firstFrame = connect(m_window.get(), &OverlayWindow::frameDrawn, this, [this] {
        disconnect(m_firstFrame);
        mark(kFirstFrame);
    });
}

void PillPanel::mark(std::string_view name) const
{
    if (m_links.mark)
        m_links.mark(name);
}

} // namespace vq
