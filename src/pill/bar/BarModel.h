#pragma once

#include "pill/bar/BarLayout.h"

#include <QList>
#include <QPointF>
#include <QRectF>

#include <array>
#include <optional>

namespace vq {

// The bar's seats. The raw value is the integer; allButtonIds() is their order.
enum class ButtonID {
    mark = 0,
    status = 1,
    dictate = 2,
    translate = 3,
    transforms = 4,
    paste = 5,
    settings = 6,
    hide = 7
};

inline constexpr std::array<ButtonID, 8> kAllButtonIds{ButtonID::mark,      ButtonID::status,     ButtonID::dictate,
                                                       ButtonID::translate, ButtonID::transforms, ButtonID::paste,
                                                       ButtonID::settings,  ButtonID::hide};

// Nothing for a raw value outside 0...7.
inline std::optional<ButtonID> buttonIdFromRawValue(int raw)
{
    if (raw < 0 || raw > 7)
        return std::nullopt;
    return ButtonID(raw);
}

// How far the bar is out: resting, waking (amount nominally 0...1; consumers clamp it) or open.
class BarStage {
public:
    enum class Kind {
        wake,
        rest,
        open
    };

    static constexpr BarStage wake(double amount) { return {Kind::wake, amount}; }
    static const BarStage rest;
    static const BarStage open;

    constexpr Kind kind() const { return m_kind; }
    // The wake amount as given (0 for the other stages).
    constexpr double amount() const { return m_amount; }
    // The wake amount clamped to 0...1 (0 for the other stages).
    double clampedAmount() const { return m_kind == Kind::wake ? clampWake(m_amount) : 0; }
    // A wake amount as every consumer reads it: at or below 0 (or not a number) 0, above 1 1.
    static double clampWake(double amount) { return amount > 0 ? (amount < 1 ? amount : 1) : 0; }

    friend constexpr bool operator==(const BarStage& a, const BarStage& b)
    {
        return a.m_kind == b.m_kind && (a.m_kind != Kind::wake || a.m_amount == b.m_amount);
    }

private:
    constexpr BarStage(Kind kind, double amount) : m_kind(kind), m_amount(amount) { }
    Kind m_kind;
    double m_amount;
};

inline constexpr BarStage BarStage::rest{BarStage::Kind::rest, 0};
inline constexpr BarStage BarStage::open{BarStage::Kind::open, 0};

// The status chip's measure, present while the pill shows a status word on the bar.
struct BarStatus {
    double wordWidth = 0;
    bool closable = false;

    friend bool operator==(const BarStatus&, const BarStatus&) = default;
};

enum class BarFlash {
    pasted
};

// The sheet open above the bar, in their order.
enum class BarSheet {
    recent,
    settings,
    transforms,
    hide
};

// The bar's whole mutable state: a plain value without timers, advanced by the panel's pointer
// samples. Times are system uptime in seconds; points and rects in panel coordinates (y down).
struct BarModel {
    struct Hover {
        ButtonID id;
        double since;
        bool warm;

        // The label shows once warm, or after the 0.2 s warm-up.
        bool labelShows(double now) const { return warm || now - since >= kWarmUp; }

        friend bool operator==(const Hover&, const Hover&) = default;
    };

    static constexpr double kWarmUp = 0.2;
    static constexpr double kLabelLinger = 0.14;
    static constexpr double kRecentGrace = 0.26;
    static constexpr double kFlashSeconds = 1.3;

    BarStage stage = BarStage::rest;
    std::optional<BarStatus> status;
    std::optional<Hover> hover;
    std::optional<ButtonID> labelButton;
    std::optional<double> labelWarmUntil;
    std::optional<BarSheet> sheet;
    bool recentSpent = false;
    std::optional<double> recentLeftAt;
    std::optional<BarFlash> flash;
    double flashUntil = 0;
    double pollInterval = 0.1;
    QRectF sheetFrame;
    QRectF labelFrame;
    std::optional<double> heldOpenUntil;

    // One pointer sample: stage, hover, labels, sheets and the next sampling interval. `card` is
    // the frame of a card shown over the bar.
    void update(QPointF pointer, const BarLayout& layout, double now, std::optional<QRectF> card);
    // Moves the hover to a button, or off every button.
    void moveHover(std::optional<ButtonID> over, double now);
    // The button whose label shows now.
    std::optional<ButtonID> label(double now) const;
    // A sample later with the pointer where it is could change the bar: a label warming up or
    // lingering, the recent sheet's grace, the paste flash, a sheet held open.
    bool waitsOnTime(double now) const;
    // The paste flash is running.
    bool flashRuns(double now) const { return flash.has_value() && now < flashUntil; }

    friend bool operator==(const BarModel& a, const BarModel& b);

private:
    void updateRecent(bool overSheet, double now);
};

} // namespace vq
