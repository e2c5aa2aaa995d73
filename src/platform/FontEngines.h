#pragma once

// The font engines a text was shaped with (each face's FreeType data, its shaping tables, its
// rendered glyphs) stay in the thread's font cache after the text ends, up to a few megabytes,
// for the next text in the same font: a closed window's texts in many scripts leave theirs behind
// although nothing at rest draws them.

namespace vq::FontEngines {

// Drops every engine this thread's font cache holds. An engine a live text still uses stays
// until that text ends (the texts count their engines); a text laid out again finds or makes its
// engines anew. Call it on the thread whose texts made the engines (the main thread for the
// windows' texts), after a large release rather than often: the next text in each font loads its
// face and renders its glyphs again.
void giveBack();

} // namespace vq::FontEngines
