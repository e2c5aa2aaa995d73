#pragma once

// The allocator keeps the memory a program frees for its next allocations, so a large release
// (a closed window's scene, its graphics context, its QML objects) lowers the resident memory
// only once the allocator gives its free pages back to the system.

namespace vq::HeapTrim {

// Gives the allocator's free pages back to the system, in every arena. Any thread; it walks the
// whole heap (a few milliseconds), so it follows a large release rather than running often.
void giveBack();

} // namespace vq::HeapTrim
