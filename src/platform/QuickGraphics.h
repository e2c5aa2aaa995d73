#pragma once

// Which graphics Qt Quick draws its windows with on this desktop. Qt Quick ends the process when
// it cannot make an OpenGL context (a desktop without GL drivers, some remote and virtual
// displays), so such a desktop gets Qt Quick's software renderer instead. So does a desktop whose
// OpenGL is itself drawn by the processor (no graphics card, a virtual machine): there the
// emulated pipeline gains nothing over Qt Quick's own software renderer and costs each window a
// context of its own, a render thread and the shaders it compiles.

#include <QByteArray>
#include <QStringList>

namespace vq::QuickGraphics {

// Before the application object. The windows' GL contexts are shared with the web view (Qt must
// be told before the object is made). A machine with no graphics device can draw OpenGL only on
// the processor: its windows draw in software, and its application object is made without GL, so
// the driver never loads into the process. Call applicationMade() right after the object.
void prepareApplication();
void applicationMade();

// Whether any of the device files present names a device OpenGL draws with on a graphics card (a
// DRM card or render node, an NVIDIA device).
bool hasGraphicsDevice(const QStringList& deviceFiles);

// Chooses once, before the first Qt Quick window is made: OpenGL when a context can be made on a
// graphics card (Qt Quick's default), else software; later calls do nothing. Main thread, with
// the application object made. Probing loads the GL driver, so it waits for the first window
// rather than launch.
void choose();

// Whether an OpenGL renderer, as its GL_RENDERER string names it, rasterises on the processor.
bool drawsOnProcessor(const QByteArray& glRenderer);

} // namespace vq::QuickGraphics
