/*
 * Times how long the navigator's settings focus stays set. Each focus change runs follow(), which
 * starts a timer for a new focus between start() and stop(). When it fires the focus is cleared,
 * and that change hides the ring.
 */
#include "settings/page/LanguagesHighlight.h"

#include "navigation/Navigator.h"

namespace vq {

LanguagesHighlight::LanguagesHighlight(Navigator& window, Clock& clock, QObject* parent)
    : QObject(parent), m_window(window), m_clock(clock)
{
    connect(&m_window, &Navigator::settingsFocusChanged, this, [this] {
        follow();
        Q_EMIT shownChanged();
    });
}

LanguagesHighlight::~LanguagesHighlight() { cancelWait(); }

bool LanguagesHighlight::shown() const { return m_window.settingsFocus().has_value(); }

void LanguagesHighlight::start()
{
    if (m_active)
        return;
    m_active = true;
    // Forgetting the last focus lets follow() time one that was set before the row appeared.
    m_seen.reset();
    follow();
}

void LanguagesHighlight::stop()
{
    if (!m_active)
        return;
    // Cleared first, so the focus change below finds follow() inactive.
    m_active = false;
    cancelWait();
    m_seen.reset();
    if (m_window.settingsFocus())
        m_window.setSettingsFocus(std::nullopt);
}

void LanguagesHighlight::follow()
{
    const auto focus = m_window.settingsFocus();
    if (!m_active || focus == m_seen)
        return;
    m_seen = focus;
    cancelWait();
    if (!focus)
        return;
    m_wait = m_clock.startContinuousTimer(kHoldMs, [this] {
        // The timer has already fired, so its id is dropped before the focus change leads back to
        // cancelWait().
        m_wait.reset();
        m_window.setSettingsFocus(std::nullopt);
    });
}

void LanguagesHighlight::cancelWait()
{
    if (m_wait)
        m_clock.cancelTimer(*std::exchange(m_wait, std::nullopt));
}

} // namespace vq
