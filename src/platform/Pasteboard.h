#pragma once

// The desktop's clipboard, as the application writes it: the CLIPBOARD selection only (never
// PRIMARY, which belongs to whatever the person last selected). Main thread.

#include <QString>

#include <memory>

namespace vq {

class Pasteboard {
public:
    virtual ~Pasteboard() = default;

    // Replaces the clipboard's contents with `text` as plain text alone.
    virtual void setText(const QString& text) = 0;
    // The same for a secret (a recovery code): marked so that clipboard managers keep it out of
    // their history (x-kde-passwordManagerHint: secret).
    virtual void setSecretText(const QString& text) = 0;

    static Pasteboard& shared();
};

// The clipboard of this desktop (platform/linux).
std::shared_ptr<Pasteboard> makePasteboard();

} // namespace vq
