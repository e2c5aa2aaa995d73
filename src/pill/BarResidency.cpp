/*
 * Works out whether the resting bar should show from two inputs, the full-screen flag and the
 * stored hide-until time, and applies the answer to the model and the panel. Hiding the bar mostly
 * means writing the setting: its change signal rearms the end timer and refreshes the panel. Two
 * timers are in play, one for the end of a hide and one for the notice and its fade. Nothing is
 * followed until start() is called.
 */
#include "pill/BarResidency.h"

#include "app/Settings.h"
#include "pill/PillPanel.h"
#include "pill/PillState.h"

#include <cmath>

namespace vq {

BarResidency::BarResidency(PillState& state, PillPanel& panel, Settings& settings)
    : m_state(state), m_panel(panel), m_settings(settings)
{
    // The session owns the model and may go first: nothing acts on it from then on.
    connect(&state, &QObject::destroyed, this, [this] {
        // Settings and timers can outlive the model and their handlers use it, so both are cut off
        // here. Zeroed ids keep the destructor from cancelling them again.
        disconnect(&m_settings, nullptr, this, nullptr);
        for (Clock::TimerId* t : {&m_hideTimer, &m_noticeTimer}) {
            if (*t)
                Clock::shared().cancelTimer(*t);
            *t = 0;
        }
    });
}

BarResidency::~BarResidency()
{
    for (Clock::TimerId t : {m_hideTimer, m_noticeTimer})
        if (t)
            Clock::shared().cancelTimer(t);
}

void BarResidency::start()
{
    if (m_started)
        return;
    m_started = true;
    connect(&m_settings, &Settings::barHiddenUntilChanged, this, [this] {
        rearmHideTimer();
        refresh(true);
    });
    m_state.setBarAnchor(m_settings.barAnchor());
    connect(&m_settings, &Settings::barAnchorChanged, this, &BarResidency::anchorChanged);
    connect(&m_state, &PillState::hideBarRequested, this, &BarResidency::hideBar);
    rearmHideTimer();
    refresh(false);
}

// A time equal to `now` has already ended. At 10:00, a stored 10:00 gives none and a stored 10:00
// tomorrow gives 22:00 today.
std::optional<QDateTime> BarResidency::liveHideUntil(const std::optional<QDateTime>& until, const QDateTime& now)
{
    if (!until || !until->isValid() || *until <= now)
        return std::nullopt;
    return std::min(*until, now.addSecs(kLongestHideSeconds));
}

BarPresence BarResidency::presence() const
{
    // Full screen outranks a running hide; the stored time is untouched and counts again once full
    // screen ends.
    if (m_fullScreen)
        return BarPresence::fullScreen();
    if (const auto until = liveHideUntil(m_settings.barHiddenUntil(), Clock::shared().now()))
        return BarPresence::hidden(*until);
    return BarPresence::resident();
}

void BarResidency::setFullScreen(bool fullScreen)
{
    if (fullScreen == m_fullScreen)
        return;
    m_fullScreen = fullScreen;
    refresh(true);
}

void BarResidency::refresh(bool reposition)
{
    const bool resident = presence().showsChrome();
    if (m_state.barResident() != resident)
        m_state.setBarResident(resident);
    // While a session is shown only the model's flag is brought up to date; the panel is left
    // alone.
    if (m_state.isSessionShown())
        return;
    // The notice is drawn while the bar already counts as hidden, so the panel stays up. hideBar()
    // refreshes again once the notice has faded, and that call takes the panel away.
    if (!resident && m_state.hiddenNotice()) {
        m_panel.pointer().stop();
        m_state.restBar();
        return;
    }
    if (resident) {
        if (!m_panel.isVisible())
            m_panel.orderInFresh();
        else if (reposition)
            m_panel.position();
        if (m_state.isPointerOver())
            m_state.setPointerOver(false);
        m_panel.pointer().schedulePoll(m_state.barModel().pollInterval);
        m_panel.pointer().sampleBar();
        return;
    }
    if (m_panel.isVisible())
        m_panel.orderOut();
}

void BarResidency::hideBar(double seconds)
{
    const QDateTime until = Clock::shared().now().addMSecs(qint64(std::lround(seconds * 1000)));
    if (m_state.barModel().sheet) {
        m_state.barModel().sheet.reset();
        m_state.publishBar(Clock::shared().uptimeSeconds());
    }
    if (m_state.cardOnScreen())
        m_state.dismissTip();
    const int generation = ++m_noticeGeneration;
    // Set before the setting is written: a refresh caused by that write keeps the panel only if
    // the notice is already there.
    m_state.setHiddenNotice(until);
    m_settings.setBarHiddenUntil(until);
    if (m_noticeTimer)
        Clock::shared().cancelTimer(m_noticeTimer);
    m_noticeTimer = Clock::shared().startTimer(kNoticeMs, [this, generation] {
        m_noticeTimer = 0;
        // A newer hide raises the generation, so callbacks of an older one do nothing.
        // Undisturbed, the panel goes 3000 + 450 ms after the hide.
        if (generation != m_noticeGeneration)
            return;
        m_state.setHiddenNotice(std::nullopt);
        // The notice fades out before the panel leaves.
        m_noticeTimer = Clock::shared().startTimer(kNoticeFadeMs, [this, generation] {
            m_noticeTimer = 0;
            if (generation == m_noticeGeneration)
                refresh(false);
        });
    });
}

void BarResidency::rearmHideTimer()
{
    if (m_hideTimer)
        Clock::shared().cancelTimer(m_hideTimer);
    m_hideTimer = 0;
    const std::optional<QDateTime>& stored = m_settings.barHiddenUntil();
    const QDateTime now = Clock::shared().now();
    const std::optional<QDateTime> live = liveHideUntil(stored, now);
    if (!live) {
        if (stored)
            m_settings.setBarHiddenUntil(std::nullopt);
        return;
    }
    if (*live != *stored) {
        // Kept to its longest: the stored time is mended too, so the bar returns when it says.
        m_settings.setBarHiddenUntil(live);
        // No timer is started here; the change signal of the setting runs this method again. The
        // mended time then lies within the limit, so it passes unchanged and the timer is armed.
        return;
    }
    // Counts the time the machine sleeps: a hide that ends during a sleep ends at the wake.
    m_hideTimer = Clock::shared().startContinuousTimer(now.msecsTo(*live), [this] {
        m_hideTimer = 0;
        // By now the stored time has normally passed and is cleared; if the timer came early, it
        // is armed again for the rest.
        rearmHideTimer();
    });
}

void BarResidency::anchorChanged()
{
    const BarAnchor anchor = m_settings.barAnchor();
    if (anchor == m_state.barAnchor())
        return;
    m_state.setBarAnchor(anchor);
    if (m_panel.isVisible())
        m_panel.position();
}

} // namespace vq
