#pragma once

// A file the program maps and reads (a font file its texts were shaped from, the Unicode data its
// language names and sorting came from) stays resident in the process once read, until it is
// unmapped: a closed window's texts leave those pages behind although nothing at rest reads them.

namespace vq::FilePages {

// Drops this process's resident pages of the mapped font files, ICU's locale and Unicode data,
// the program's own files (its code and read-only data, the faces and texts built into it among
// them, and the libraries of its own a test build loads) and the shared libraries loaded, that
// only hold the files' own contents. Written pages (the program's data, relocated tables) are
// never dropped. The pages stay in the system's file cache: a later reading finds them again
// through a page fault. A launch runs start-up code spread over the whole program and its
// libraries (static initialisers, type and resource registrations, the keyring's and the
// network's first calls) and a closed window's texts read faces and locale data that a rest
// never reads again. It reads the process's mappings (a few milliseconds), so it follows a large
// release rather than running often. Main thread only: the drop trusts that no mapping it read
// ends before the drop (whose range could then hold another mapping's memory), and the font
// engines whose files it drops are made and ended on the main thread, while ICU's data and the
// program stay mapped for the process's life, and so does every library whose pages it drops.
void giveBack();

} // namespace vq::FilePages
