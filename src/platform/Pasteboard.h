#pragma once

// The desktop's clipboard, as the application writes it: the CLIPBOARD selection only (never
// PRIMARY, which belongs to whatever the person last selected). Main thread.

#include <QImage>
#include <QString>

#include <memory>

namespace vq {

class Pasteboard {
public:
    virtual ~Pasteboard() = default;

    // Replaces the clipboard's contents with `text` as plain text alone.
    virtual void setText(const QString& text) = 0;
    // The same for a secret (a recovery code): marked so clipboard managers do not keep it.
    virtual void setSecretText(const QString& text) = 0;
    // Replaces the clipboard's contents with `image`, offered as PNG among the image types.
    virtual void setImage(const QImage& image) = 0;
    // How many times the clipboard changed hands (any application's copy, ours too) since the
    // count began: compare two readings to tell whether something was copied in between.
    virtual quint64 changeCount() = 0;

    static Pasteboard& shared();
};

// The clipboard of this desktop (platform/linux).
std::shared_ptr<Pasteboard> makePasteboard();

// While it lives, each request another client makes for the clipboard this process owns is logged
// as the main thread meets it (the request answered right after): what was asked for, and how long
// the main thread had been awake before it met the request, the most the request waited for us.
// Of a paste's time from its chord to the words, that wait is ours; the rest is the target's and
// the display server's. Main thread.
class ClipboardRequestLog {
public:
    virtual ~ClipboardRequestLog() = default;
};
std::unique_ptr<ClipboardRequestLog> logClipboardRequests();

} // namespace vq
