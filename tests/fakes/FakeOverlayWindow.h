#pragma once

#include "platform/OverlayWindow.h"

#include <QList>

#include <functional>
#include <memory>

namespace vq::test {

// An overlay that draws nothing: it records what it was asked (geometry, order, opacity, regions,
// cursor), and a test moves the pointer, presses the button, sets the work area and draws frames.
class FakeOverlayWindow final : public OverlayWindow {
public:
    void setContent(const QUrl& s, const QVariantMap& properties) override
    {
        source = s;
        contentProperties = properties;
    }
    QRect geometry() const override { return frame; }
    void setGeometry(const QRect& f) override
    {
        frame = f;
        ++placements;
    }
    void orderIn() override
    {
        visible = true;
        ++ordersIn;
    }
    void orderOut() override
    {
        visible = false;
        ++ordersOut;
    }
    bool isVisible() const override { return visible; }
    void drawAhead() override { ++drawsAhead; }
    void setContentOpacity(double o, double seconds) override
    {
        opacity = o;
        opacityChanges.append({o, seconds});
    }
    double contentOpacity() const override { return opacity; }
    void setInputRegion(const QRegion& region) override
    {
        if (region != input)
            ++inputWrites;
        input = region;
    }
    void setDrawnRegion(const QRegion& region) override
    {
        drawn = region;
        ++drawnSets;
        if (whileDrawing)
            whileDrawing();
    }
    QPoint pointer() const override { return pointerAt; }
    std::unique_ptr<PointerWatch> watchPointer() override
    {
        return makeWatch ? makeWatch() : OverlayWindow::watchPointer();
    }
    bool leftButtonDown() const override { return buttonDown; }
    std::optional<QRect> workArea() const override { return area; }
    std::optional<QRect> screenFrame() const override { return screen; }
    void setPointerShape(PointerShape s) override
    {
        shape = s;
        hand = s == PointerShape::hand;
    }

    void abandonPress() override { ++pressesAbandoned; }

    void takeKeyboard() override { keyboard = true; }
    void releaseKeyboard() override { keyboard = false; }

    // A frame reached the screen.
    void drawFrame() { Q_EMIT frameDrawn(); }
    // The person pressed a button on the window.
    void press() { Q_EMIT pressed(); }
    void release() { Q_EMIT released(); }
    // The person put the focus elsewhere.
    void loseKeyboard()
    {
        keyboard = false;
        Q_EMIT keyboardLost();
    }
    // The pointer at a point of the panel (its own coordinates).
    void pointAt(QPointF inPanel) { pointerAt = frame.topLeft() + inPanel.toPoint(); }

    struct OpacityChange {
        double opacity;
        double seconds;
        bool operator==(const OpacityChange&) const = default;
    };

    QUrl source;
    QVariantMap contentProperties;
    QRect frame;
    int placements = 0;
    bool visible = false;
    int ordersIn = 0;
    int pressesAbandoned = 0;
    int ordersOut = 0;
    int drawsAhead = 0;
    double opacity = 1;
    QList<OpacityChange> opacityChanges;
    QRegion input;
    int inputWrites = 0;
    QRegion drawn;
    // Every setDrawnRegion, equal regions included: each sample of the pill's pointer sets one.
    int drawnSets = 0;
    // Runs in every setDrawnRegion: a test lets time pass there, so that a sample takes as long
    // as on a loaded machine.
    std::function<void()> whileDrawing;
    // Makes the window's watch of the pointer; none: the one on the shared clock reading pointerAt.
    std::function<std::unique_ptr<PointerWatch>()> makeWatch;
    QPoint pointerAt{-1000, -1000};
    bool buttonDown = false;
    std::optional<QRect> area = QRect(0, 0, 1920, 1080);
    std::optional<QRect> screen = QRect(0, 0, 1920, 1080);
    bool hand = false;
    PointerShape shape = PointerShape::arrow;
    bool keyboard = false;
};

} // namespace vq::test
