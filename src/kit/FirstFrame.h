#pragma once

#include "core/Clock.h"

#include <functional>

class QWindow;

namespace vq {

// Runs work once a window has drawn its first frame, so that a window a person waits for is drawn
// before whatever can come after it. Main thread.
class FirstFrame {
public:
    // Runs `then` once on the main thread after `window`'s first frame reaches the screen: at once
    // when the window draws no frames of its own (it is no Qt Quick window), after `fallbackMs` on
    // `clock` when no frame came by then (a window the display never exposes), and not at all when
    // the window goes first.
    static void after(QWindow& window, qint64 fallbackMs, std::function<void()> then, Clock& clock = Clock::shared());
};

} // namespace vq
