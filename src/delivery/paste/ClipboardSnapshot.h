#pragma once

// A copy of everything the person had on the clipboard, taken before a paste overwrites it and
// put back afterwards. The copy is read off the main thread and the caller stops waiting after
// one second; putting it back goes through the application's own clipboard on the main thread.
// A snapshot may hold a password: it is never logged or stored, and dropped after the restore.
// The primary selection is copied and put back the same way when a paste has to use it.

#include "core/Clock.h"
#include "platform/ClipboardReader.h"

#include <QCoro/QCoroTask>

#include <optional>

class QClipboard;
class QMimeData;

namespace vq::ClipboardSnapshot {

// Every format the clipboard held; empty for an empty clipboard.
using Contents = ClipboardReader::Contents;
using Selection = ClipboardReader::Selection;

// The caller waits at most this long for the copy.
constexpr qint64 kTakeLimitMs = ClipboardReader::kDeadlineMs;

// The copy of the selection, or nothing when it could not be read, took longer than the limit (a
// late result is dropped) or `token` was cancelled first. Main thread; never blocks it.
QCoro::Task<std::optional<Contents>> take(ClipboardReader& reader, Clock& clock = Clock::shared(),
                                          CancelToken token = {}, Selection which = Selection::clipboard);

// The selection as it was: empty for an empty snapshot, else every saved format with its bytes.
// Main thread.
void restore(const Contents& contents, QClipboard& clipboard, Selection which = Selection::clipboard);

// The data the application offers for a snapshot (what restore() hands the clipboard).
QMimeData* mimeDataOf(const Contents& contents);

} // namespace vq::ClipboardSnapshot
