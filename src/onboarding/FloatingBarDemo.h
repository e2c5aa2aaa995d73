#pragma once

#include "core/Clock.h"
#include "core/Task.h"
#include "pill/PillState.h"
#include "pill/bar/BarLayout.h"
#include "pill/bar/BarSnapshot.h"
#include "pill/bar/FloatBarSeats.h"
#include "pill/sheets/TranslateMode.h"

#include <QObject>
#include <QPointF>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace vq {

// The walkthrough's floating bar screen: the resting bar drawn from a pill of its own (never the
// session's), which wakes, opens and labels its buttons under the pointer like the real bar, and a
// scripted tour of it 0.9 s after the screen shows (or when the person asks), one tour at a time.
// Pointer positions are in the 600 x 130 stage the bar stands in. Every task ends with the
// demonstration; a tour cut short runs straight to its end, the bar at rest. Main thread.
class FloatingBarDemo : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The walkthrough makes the floating bar demonstration.")
    Q_PROPERTY(PillState* pill READ pill CONSTANT)
    Q_PROPERTY(TranslateMode* translate READ translate CONSTANT)
    // The open bar's row of buttons (no sheet opens here); dressed once, before the views see it.
    Q_PROPERTY(FloatBarSeats* seats READ seats CONSTANT)
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)

public:
    static constexpr double kStageWidth = 600;
    static constexpr double kStageHeight = 130;
    static constexpr qint64 kAutoTourMs = 900;

    // `flat`: a still picture, with no automatic tour. `translate` outlives the demonstration.
    FloatingBarDemo(TranslateMode* translate, bool flat, Clock& clock = Clock::shared(), QObject* parent = nullptr);
    ~FloatingBarDemo() override;

    // The bar's place in the stage: centred, its anchor point 10 above the stage's bottom.
    static BarLayout layout();
    // The bar `current` becomes with the pointer at `p`: open over the open row (or within 8 of
    // the resting bar) with the seat under the pointer labelled, waking from 20 points away,
    // else resting. Status, flash and sheet are kept.
    static BarSnapshot hovered(const BarSnapshot& current, QPointF p);

    PillState* pill() const { return m_pill.get(); }
    TranslateMode* translate() const { return m_translate; }
    FloatBarSeats* seats() const { return m_seats.get(); }
    // Hands the demonstration the row of buttons drawn over its own pill.
    void dress(std::unique_ptr<FloatBarSeats> seats) { m_seats = std::move(seats); }
    bool playing() const { return m_playing; }
    const BarSnapshot& bar() const;

    // The pointer moved over the stage, or left it; both ignored while a tour plays.
    Q_INVOKABLE void pointerAt(double x, double y);
    Q_INVOKABLE void pointerLeft();
    // The person asked for the tour; nothing while one plays.
    Q_INVOKABLE void showMe();
    // The screen went: every task ends here (a tour at its end state).
    void end();

Q_SIGNALS:
    void playingChanged();

private:
    void setBar(const BarSnapshot& snapshot);
    void setPlaying(bool value);
    QCoro::Task<void> play();
    QCoro::Task<void> autoTour();

    TranslateMode* m_translate;
    Clock& m_clock;
    // The pill the view draws; the demonstration moves only its bar.
    std::unique_ptr<PillState> m_pill;
    BarState& m_bar;
    // Goes before the pill its buttons read.
    std::unique_ptr<FloatBarSeats> m_seats;
    bool m_playing = false;
    CancelToken m_life;
    std::optional<QCoro::Task<void>> m_auto;
    std::optional<QCoro::Task<void>> m_tour;
};

} // namespace vq
