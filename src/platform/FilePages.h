#pragma once

// A file the program maps and reads (a font file its texts were shaped from, the Unicode data its
// language names and sorting came from) stays resident in the process once read, until it is
// unmapped: a closed window's texts leave those pages behind although nothing at rest reads them.

namespace vq::FilePages {

// Drops this process's resident pages of the mapped font files and ICU's locale and Unicode data
// that only hold the files' own contents. The pages stay in the system's file cache: a later
// reading finds them again through a page fault. Any thread; it reads the process's mappings (a
// few milliseconds), so it follows a large release rather than running often.
void giveBack();

} // namespace vq::FilePages
