#pragma once

#include "core/Clock.h"

#include <QObject>
#include <QPoint>

#include <functional>
#include <optional>

namespace vq {

// Reads the pointer at an interval and tells only when a reading differs from the one before
// (its position or its left button), so that a pointer that stays where it was costs its reader
// nothing. The position is the one the display reports, so a pointer moved by a program (a warp,
// without any motion) is seen as well. Made and used on the main thread; `moved` comes there.
class PointerWatch : public QObject {
    Q_OBJECT
public:
    struct Reading {
        QPoint at;
        bool leftDown = false;
        friend bool operator==(const Reading&, const Reading&) = default;
    };

    // Reads every `seconds` from now on; 0 stops reading. The same interval keeps the readings'
    // rhythm. After a stop the next reading is always reported.
    virtual void setInterval(double seconds) = 0;
    virtual double interval() const = 0;
    // The last reading taken; none before the first.
    virtual std::optional<Reading> latest() const = 0;

Q_SIGNALS:
    // A reading differed from the one before (the first one too). While one is waiting for the
    // main thread, later changes join it: latest() has the newest.
    void moved();
};

// The watch on the main thread: a repeating timer of the shared clock, reading with `read`
// (cheap where this is used: a test's window, or a desktop without a reader of its own).
class ClockPointerWatch final : public PointerWatch {
    Q_OBJECT
public:
    explicit ClockPointerWatch(std::function<Reading()> read);
    ~ClockPointerWatch() override;

    void setInterval(double seconds) override;
    double interval() const override { return m_interval; }
    std::optional<Reading> latest() const override { return m_latest; }

private:
    void tick();

    std::function<Reading()> m_read;
    Clock::TimerId m_timer = 0;
    double m_interval = 0;
    std::optional<Reading> m_latest;
};

} // namespace vq
