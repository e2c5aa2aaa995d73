#pragma once

// Which graphics Qt Quick draws its windows with on this desktop. Qt Quick ends the process when
// it cannot make an OpenGL context (a desktop without GL drivers, some remote and virtual
// displays), so such a desktop gets Qt Quick's software renderer instead.

namespace vq::QuickGraphics {

enum class Choice {
    openGL,   // a context could be made: Qt Quick's default
    software, // none could, or the environment asked for software (QT_QUICK_BACKEND)
};

// Chooses once, before the first Qt Quick window is made; later calls answer the first choice.
// Main thread, with the application object made. Probing loads the GL driver, so it waits for
// the first window rather than running at launch.
Choice choose();

} // namespace vq::QuickGraphics
