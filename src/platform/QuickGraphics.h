#pragma once

// Which graphics Qt Quick draws its windows with on this desktop. Qt Quick ends the process when
// it cannot make an OpenGL context (a desktop without GL drivers, some remote and virtual
// displays), so such a desktop gets Qt Quick's software renderer instead.

namespace vq::QuickGraphics {

// Chooses once, before the first Qt Quick window is made: OpenGL when a context can be made (Qt
// Quick's default), else software; later calls do nothing. Main thread, with the application
// object made. Probing loads the GL driver, so it waits for the first window rather than launch.
void choose();

} // namespace vq::QuickGraphics
