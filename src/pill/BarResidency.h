#pragma once

#include "core/Clock.h"
#include "pill/BarPresence.h"

#include <QDateTime>
#include <QObject>

#include <optional>

namespace vq {

class PillPanel;
class PillState;
class Settings;

// Whether the resting bar stays on screen between takes: resident, unless the person hid it for a
// while from the bar's hide sheet (the hide-until time, a setting) or the application in front
// fills the screen. Keeps the panel and the model's barResident in line with that, shows the
// hidden-bar notice for a few seconds after a hide, and ends a hide when its time comes. Main
// thread.
class BarResidency : public QObject {
    Q_OBJECT
public:
    // A hide never reaches further than this from now: a clock jump or a bad stored value must
    // not hide the bar for good.
    static constexpr qint64 kLongestHideSeconds = 43200;
    static constexpr qint64 kNoticeMs = 3000;
    static constexpr qint64 kNoticeFadeMs = 450;

    BarResidency(PillState& state, PillPanel& panel, Settings& settings);
    ~BarResidency() override;

    // Follows the settings and the model from now on, and brings the bar on screen unless hidden.
    void start();
    BarPresence presence() const;
    // The hide-until time that still counts at `now`: none once passed, and never later than
    // now + 12 h.
    static std::optional<QDateTime> liveHideUntil(const std::optional<QDateTime>& until, const QDateTime& now);
    // The bar hides for `seconds` from now (the hide sheet's choice).
    void hideBar(double seconds);
    // The application in front fills the screen, or no longer does.
    void setFullScreen(bool fullScreen);
    // Brings the panel and barResident in line with the presence; a shown panel is placed again
    // when `reposition`.
    void refresh(bool reposition);

private:
    void rearmHideTimer();
    void anchorChanged();

    PillState& m_state;
    PillPanel& m_panel;
    Settings& m_settings;
    bool m_started = false;
    bool m_fullScreen = false;
    int m_noticeGeneration = 0;
    Clock::TimerId m_hideTimer = 0;
    Clock::TimerId m_noticeTimer = 0;
};

} // namespace vq
