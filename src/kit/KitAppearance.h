#pragma once

// Which appearance the kit draws one QML engine's views in. Every window has its engine; the
// main window's is drawn light whatever the desktop says, every other follows the desktop.

#include <memory>

class QQmlEngine;

namespace vq {

class Appearance;

class KitAppearance {
public:
    // Draws every view of `engine` light: its `BrandPalette` and dynamic colours take their
    // light values and stay there. Call before the engine loads its first view.
    static void drawAlwaysLight(QQmlEngine& engine);
    static bool drawsAlwaysLight(const QQmlEngine* engine);

    // The appearance the views of `engine` follow: none for an engine drawn always light (the
    // light values), else the desktop's.
    static std::shared_ptr<Appearance> forEngine(const QQmlEngine* engine);
};

} // namespace vq
