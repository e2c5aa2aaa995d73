#pragma once

#include <QString>

namespace vq {

// The rules the account forms check before they send anything.
struct AccountRules {
    // The shortest password a new account or a recovery takes, in characters as a person sees them.
    static constexpr qsizetype kMinimumPassword = 8;

    // The characters of a text as a person sees them (an accented letter or an emoji with its
    // modifiers is one).
    static qsizetype visibleLength(const QString& text);
    static bool passwordLongEnough(const QString& password) { return visibleLength(password) >= kMinimumPassword; }
    // A username without the spaces and tabs around it (line breaks stay: they make it invalid).
    static QString trimmedName(const QString& name);
};

} // namespace vq
