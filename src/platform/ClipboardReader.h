#pragma once

// Reading everything the clipboard holds, in every format its owner offers, so that it can be
// put back after a paste. The owner is another application that may be slow or never answer:
// the read runs off the main thread and gives up at one overall deadline.

#include "core/Pending.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace vq {

class ClipboardReader {
public:
    // Which of the desktop's selections is read: the clipboard, or the primary selection (what
    // the person last selected, which xterm-like terminals paste).
    enum class Selection {
        clipboard,
        primary,
    };

    // One format of the clipboard: the owner's own name for it and its bytes.
    struct Representation {
        QString type; // "UTF8_STRING", "image/png", "x-kde-passwordManagerHint"...
        QByteArray data;
        bool operator==(const Representation&) const = default;
    };
    // Every format that could be read, in the owner's order; empty when nobody owns the clipboard.
    using Contents = QList<Representation>;

    // The whole read, from the first question to the last byte, ends by then.
    static constexpr qint64 kDeadlineMs = 1000;

    virtual ~ClipboardReader() = default;

    // Starts a read of the selection and answers at once. The result arrives from another thread:
    // the contents, or nothing when the selection could not be read (no display, the owner refused
    // the list of formats). A read that passes the deadline never delivers, so the waiter's own
    // limit ends it. A slow owner of one selection does not hold up a read of the other.
    virtual Pending<std::optional<Contents>> read(Selection which) = 0;

    // The process-wide reader (makeClipboardReader() unless a test installed another).
    static ClipboardReader& shared();
};

// The reader of this desktop (platform/linux).
std::shared_ptr<ClipboardReader> makeClipboardReader();

} // namespace vq
