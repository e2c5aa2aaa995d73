#pragma once

#include "pill/bar/BarLayout.h"
#include "pill/bar/BarModel.h"
#include "pill/messages/MessageCatalog.h"

#include <QList>
#include <QMap>
#include <QRectF>
#include <QSizeF>

#include <array>
#include <optional>

namespace vq {

// How a status word is shown: on the resident bar (waking, resting or open), or alone when no bar
// is resident (`pointed` while the pointer is over the pill).
class StatusLook {
public:
    enum class Kind {
        wake,
        alone,
        rest,
        open
    };

    static constexpr StatusLook wake(double amount) { return {Kind::wake, amount, false}; }
    static constexpr StatusLook alone(bool pointed) { return {Kind::alone, 0, pointed}; }
    static const StatusLook rest;
    static const StatusLook open;

    constexpr Kind kind() const { return m_kind; }
    constexpr double amount() const { return m_amount; }
    constexpr bool pointed() const { return m_pointed; }

    friend constexpr bool operator==(const StatusLook&, const StatusLook&) = default;

private:
    constexpr StatusLook(Kind kind, double amount, bool pointed)
        : m_kind(kind), m_amount(amount), m_pointed(pointed) { }
    Kind m_kind;
    double m_amount;
    bool m_pointed;
};

inline constexpr StatusLook StatusLook::rest{StatusLook::Kind::rest, 0, false};
inline constexpr StatusLook StatusLook::open{StatusLook::Kind::open, 0, false};

// What the message line needs of a shown message, measured.
struct MessageSpec {
    int lines = 1;
    double textWidth = 0;
    double actionWidth = 0; // 0 without an action
    bool dismissible = false;
    MessageControls controls;
    MessageSeverity severity = MessageSeverity::notice;

    // The surface's width for this message: the text (at most 300), the room around it for the
    // end caps or the close control, and the action button.
    double width() const;

    friend bool operator==(const MessageSpec&, const MessageSpec&) = default;
};

// What the bottom surface shows.
class SurfaceState {
public:
    enum class Kind {
        wake,
        recording,
        message,
        status,
        celebration,
        hidden,
        rest,
        open,
        allClear
    };

    static SurfaceState wake(double amount) { return SurfaceState(Kind::wake, amount); }
    static SurfaceState recording(double width) { return SurfaceState(Kind::recording, width); }
    static SurfaceState message(const MessageSpec& spec);
    static SurfaceState status(const BarStatus& status, const StatusLook& look);
    static SurfaceState celebration(double textWidth) { return SurfaceState(Kind::celebration, textWidth); }
    static SurfaceState hidden() { return SurfaceState(Kind::hidden, 0); }
    static SurfaceState rest() { return SurfaceState(Kind::rest, 0); }
    static SurfaceState open() { return SurfaceState(Kind::open, 0); }
    static SurfaceState allClear() { return SurfaceState(Kind::allClear, 0); }

    Kind kind() const { return m_kind; }
    // The wake amount, the recording width or the celebration's text width.
    double value() const { return m_value; }
    const MessageSpec& messageSpec() const { return m_message; }
    const BarStatus& barStatus() const { return m_status; }
    const StatusLook& look() const { return m_look; }

    friend bool operator==(const SurfaceState&, const SurfaceState&) = default;

private:
    SurfaceState(Kind kind, double value) : m_kind(kind), m_value(value) { }
    Kind m_kind;
    double m_value = 0;
    MessageSpec m_message;
    BarStatus m_status;
    StatusLook m_look = StatusLook::rest;
};

// The pieces of the surface, in their order.
enum class SurfaceItem {
    mic,
    translate,
    capsule,
    message,
    bar,
    statusPill,
    tick,
    celebration
};
inline constexpr std::array<SurfaceItem, 2> kSurfaceCircles{SurfaceItem::mic, SurfaceItem::translate};

enum class SurfaceTint {
    none,
    sliver,
    glass,
    celebrate,
    coin
};
enum class SurfaceContent {
    none,
    barRow,
    statusWord,
    statusRow,
    recording,
    message,
    tick,
    celebration
};

using SurfaceRects = QMap<SurfaceItem, QRectF>;

// The laid-out surface, in panel coordinates (y down).
struct SurfaceSpec {
    QSizeF size;
    double corner = 0; // half the smaller side
    SurfaceTint tint = SurfaceTint::none;
    SurfaceContent content = SurfaceContent::none;
    QRectF frame; // the glass shape; zero when laid out nowhere
    QList<QRectF> hitRects; // the glass (when it takes clicks), then the mic and translate circles
    double clearance = 0; // the shape's height
    std::optional<double> leadingInset;
    double offsetX = 0; // frame's midX minus the layout's centre x
    SurfaceRects frames; // where each present item is drawn
    SurfaceRects seats; // where each satellite stands, or would stand; always mic and translate

    friend bool operator==(const SurfaceSpec& a, const SurfaceSpec& b);
};

struct SurfaceFrames {
    SurfaceRects frames;
    std::optional<QRectF> bounds; // the union of all frames; none without frames

    friend bool operator==(const SurfaceFrames& a, const SurfaceFrames& b);
};

// A row to lay out: items left to right, the one centred on the given x, and their sizes.
struct SurfaceRow {
    QList<SurfaceItem> items;
    SurfaceItem anchor;
    QMap<SurfaceItem, QSizeF> sizes;
};

class SurfaceLayout {
public:
    static constexpr double kCircle = 34;
    static constexpr double kGap = 8;
    static constexpr double kRecordingWidth = 160; // the capsule before it is measured, and at least

    static SurfaceSpec spec(const SurfaceState& state, const BarLayout& layout);
    // What the surface holds in `state` (the content of its spec).
    static SurfaceContent content(const SurfaceState& state);
    // Items standing on `baseline`, 8 apart, with the anchor item centred on `anchorX`.
    static SurfaceFrames layout(const SurfaceRow& row, double anchorX, double baseline);
    // The recording state's row: the two circles, then the capsule (at least 160 wide).
    static SurfaceRow recordingRow(double width);
    // The x a tooltip for one control (a single bit) is centred on; none for anything else.
    static std::optional<double> tooltipCenterX(MessageControls control, const SurfaceSpec& spec);

private:
    struct Placed {
        SurfaceRects frames;
        SurfaceRects seats;
    };
    static Placed place(const QList<SurfaceItem>& circles, SurfaceItem glass, QSizeF size, const BarLayout& bar);
};

} // namespace vq
