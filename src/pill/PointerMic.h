#pragma once

#include "pill/PointerMicModel.h"

#include <QList>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace vq {

class OverlayWindow;
class PillState;
class BarSettings;
class StyleSettings;

// The small microphone that follows the pointer while a take records: a 28 x 28 window that never
// takes a click, moved on every screen refresh while it shows (and only when the pointer moved),
// drawing its model. It follows the pill's phase, a dead-microphone message, the meter and the
// settings. Main thread.
class PointerMic : public QObject {
    Q_OBJECT
public:
    static constexpr int kSize = 28;
    static constexpr int kHideDelayMs = 200;

    struct Screen {
        QRectF frame; // desktop coordinates, y down
        double scale = 1; // device pixels per point
    };
    struct Links {
        // The window, made the first time the indicator shows.
        std::function<std::unique_ptr<OverlayWindow>()> makeWindow;
        // The pointer's size over the standard one (at least 1), read on show and screen changes.
        std::function<double()> cursorScale;
        std::function<QList<Screen>()> screens;
        // Screen refreshes per second.
        std::function<double()> refreshRate;
    };

    // `pill` and `settings` outlive the indicator.
    PointerMic(PillState& pill, BarSettings& bar, StyleSettings& style, Links links, QObject* parent = nullptr);
    ~PointerMic() override;

    // Follows the pill and the settings from now on.
    void start();

    // The window's top-left for the pointer at `pointer` (y down): right of and below the arrow's
    // tip, further for a larger pointer; kept on the screen under the pointer, on the pointer's
    // left near the screen's right edge, on that screen's pixel grid.
    static QPointF place(QPointF pointer, double cursorScale, const QList<Screen>& screens);

    PointerMicModel& model() { return m_model; }
    // The window is on the screen.
    bool isShown() const;
    // A frame refresh: places the window when the pointer moved.
    void tick();

private:
    void update();
    void show();
    void hide();
    void readScreens();
    OverlayWindow& window();

    QPointer<PillState> m_pill;
    BarSettings& m_bar;
    StyleSettings& m_style;
    Links m_links;
    PointerMicModel m_model;
    std::unique_ptr<OverlayWindow> m_window;
    QTimer m_frames;
    QTimer m_hideLater;
    bool m_dead = false;
    double m_cursorScale = 1;
    QList<Screen> m_screens;
    std::optional<QPoint> m_placedFor;
};

} // namespace vq
