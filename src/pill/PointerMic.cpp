/*
 * Keeps a small window beside the pointer in step with the pill. Signals from the pill, the
 * message and the settings lead to update(), which asks the model for the next mode and shows or
 * hides the window when it differs. While shown, a frame timer polls the pointer and moves the
 * window; hiding stops that timer at once but orders the window out only after a delay. Nothing is
 * followed until start() is called.
 */
#include "pill/PointerMic.h"

#include "pill/PillState.h"
#include "pill/bar/BarSettings.h"
#include "pill/messages/MessageState.h"
#include "pill/surface/CapsuleState.h"
#include "platform/OverlayWindow.h"
#include "style/StyleSettings.h"

#include <QRegion>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace vq {

PointerMic::PointerMic(PillState& pill, BarSettings& bar, StyleSettings& style, Links links, QObject* parent)
    : QObject(parent), m_pill(&pill), m_bar(bar), m_style(style), m_links(std::move(links))
{
    // Coarse timers may drift by about five percent, which would make the window trail the pointer
    // unevenly.
    m_frames.setTimerType(Qt::PreciseTimer);
    connect(&m_frames, &QTimer::timeout, this, &PointerMic::tick);
    m_hideLater.setSingleShot(true);
    m_hideLater.setInterval(kHideDelayMs);
    connect(&m_hideLater, &QTimer::timeout, this, [this] {
        // The mode is checked again on expiry, so a window that has come back in the meantime is
        // not taken away.
        if (m_model.mode() == PointerMicModel::Mode::hidden && m_window)
            m_window->orderOut();
    });
}

PointerMic::~PointerMic() = default;

// Call once: a second call would connect every signal again.
void PointerMic::start()
{
    connect(m_pill, &PillState::phaseChanged, this, &PointerMic::update);
    connect(&m_pill->message(), &MessageState::messageChanged, this, [this] {
        const bool dead = m_pill->message().shown() && m_pill->message().shown()->def.id == PillMessage::micDead;
        // Other messages come and go too; only a change of the dead state needs a new mode.
        if (dead == m_dead)
            return;
        m_dead = dead;
        update();
    });
    connect(&m_bar, &BarSettings::pointerMicChanged, this, &PointerMic::update);
    connect(&m_pill->capsule(), &CapsuleState::levelsChanged, this, [this] {
        // Without levels a zero is pushed, so the meter eases down instead of freezing.
        if (m_model.mode() == PointerMicModel::Mode::live)
            m_model.push(m_pill->capsule().levels().isEmpty() ? 0.0f : m_pill->capsule().levels().last());
    });
    connect(&m_style, &StyleSettings::translateEnabledChanged, &m_model, &PointerMicModel::setTranslate);
    // The signals report later changes only, so the present values are read here before the first
    // update.
    m_model.setTranslate(m_style.translateEnabled());
    m_dead = m_pill->message().shown() && m_pill->message().shown()->def.id == PillMessage::micDead;
    update();
}

// For a pointer at (100, 100) and cursor scale 1 this gives (108, 95). On a screen ending at x =
// 1920, a pointer at x = 1900 would put the right edge at 1936, so the window goes to 1872
// instead. With no screen under the pointer, nothing is clamped and the result lies on whole
// points.
QPointF PointerMic::place(QPointF pointer, double cursorScale, const QList<Screen>& screens)
{
    const double s = cursorScale;
    double x = pointer.x() + 12 * s - 4;
    double y = pointer.y() + 9 * s - 14;
    double e = 1;
    const auto screen = std::find_if(screens.cbegin(), screens.cend(),
                                     [&](const Screen& candidate) { return candidate.frame.contains(pointer); });
    if (screen != screens.cend()) {
        const QRectF& frame = screen->frame;
        // On a screen lower than the window the bottom limit wins; std::clamp would be undefined
        // there, with its limits crossed.
        y = std::min(std::max(y, frame.top()), frame.bottom() - kSize);
        if (x + kSize > frame.right())
            x = pointer.x() - kSize;
        // At scale 1.5, x = 108.3 becomes 162.45 device pixels, rounds to 162 and returns as 108.
        e = std::max(screen->scale, 1.0);
    }
    // std::round takes halves away from zero.
    return {std::round(x * e) / e, std::round(y * e) / e};
}

bool PointerMic::isShown() const { return m_window && m_window->isVisible(); }

OverlayWindow& PointerMic::window()
{
    if (!m_window) {
        m_window = m_links.makeWindow();
        m_window->setGeometry(QRect(0, 0, kSize, kSize));
        m_window->setContent(QUrl(QStringLiteral("qrc:/qt-project.org/imports/Voxquill/Pill/pill/PointerMicView.qml")),
                             {{QStringLiteral("model"), QVariant::fromValue(&m_model)}});
        // Never a click: everything passes to the window under it. Without a compositor the
        // window is cut to its disc and the disc's shadow.
        m_window->setInputRegion(QRegion());
        m_window->setDrawnRegion(QRegion(3, 3, 22, 23, QRegion::Ellipse));
        // Forgetting the last placed position makes the next tick place the window again even if
        // the pointer rests.
        connect(m_window.get(), &OverlayWindow::screensChanged, this, [this] {
            readScreens();
            m_placedFor.reset();
        });
    }
    return *m_window;
}

void PointerMic::update()
{
    if (!m_pill)
        return;
    const PointerMicModel::Mode next = PointerMicModel::nextMode(m_pill->phase(), m_dead, m_bar.pointerMic(),
                                                                 m_model.mode());
    // A switch between two shown modes still runs show(), which places the window anew and leaves
    // a running frame timer alone.
    if (next == m_model.mode())
        return;
    m_model.setMode(next);
    if (next == PointerMicModel::Mode::hidden)
        hide();
    else
        show();
}

void PointerMic::show()
{
    // A hide may still be pending from a moment ago.
    m_hideLater.stop();
    OverlayWindow& overlay = window();
    readScreens();
    m_placedFor.reset();
    // Placed before it is ordered in, so it does not appear at its old position first. window()
    // must come earlier, since tick() does nothing without a window.
    tick();
    overlay.orderIn();
    if (!m_frames.isActive()) {
        const double rate = m_links.refreshRate ? m_links.refreshRate() : 60;
        // 60 Hz gives 16 ms and 144 Hz gives 6 ms. The floor of 1 matters above 1000 Hz, where the
        // division gives 0 and the timer would fire on every pass of the event loop.
        m_frames.start(std::max(1, int(1000 / (rate > 0 ? rate : 60))));
    }
}

void PointerMic::hide()
{
    m_frames.stop();
    // The view fades out meanwhile.
    m_hideLater.start();
}

void PointerMic::readScreens()
{
    m_cursorScale = m_links.cursorScale ? std::max(1.0, m_links.cursorScale()) : 1;
    m_screens = m_links.screens ? m_links.screens() : QList<Screen>();
}

void PointerMic::tick()
{
    if (!m_window)
        return;
    const QPoint pointer = m_window->pointer();
    if (m_placedFor == pointer)
        return;
    m_placedFor = pointer;
    const QPointF at = place(pointer, m_cursorScale, m_screens);
    m_window->setGeometry(QRect(at.toPoint(), QSize(kSize, kSize)));
}

} // namespace vq
