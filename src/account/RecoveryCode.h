#pragma once

#include <QString>

namespace vq {

// The text rules of an account's recovery code. A code is a credential: it is shown and copied,
// never stored or logged.
struct RecoveryCode {
    // How many letters and digits a whole code has.
    static constexpr qsizetype kLength = 16;

    // The code as the service reads it: upper case, O as 0, I and L as 1, letters and digits only.
    static QString normalized(const QString& text);
    // The normalized code in runs of four joined by "-" (the last run may be shorter).
    static QString grouped(const QString& text);
    // Whether the text holds a whole code once normalized.
    static bool isComplete(const QString& text);
};

} // namespace vq
