#pragma once

// The typing context a take begins in, as read from the focused field: the distinctive words in
// view (hints for the service), the focused element, and the field's text around the caret (for
// joining the take onto the sentence). Nothing here is ever logged: the field may hold anything.

#include <QString>
#include <QStringList>

#include <optional>

namespace vq {

struct TypingContext {
    // Distinctive words of the application name, window title and field text: at most 30, no two
    // equal when lower-cased, in order of first appearance with the first spelling kept.
    QStringList terms;
    // The focused element, also when its text is not read.
    std::optional<quint64> focusedElement;
    std::optional<QString> fieldValue; // its first 20000 characters
    std::optional<QString> beforeCursor; // the last 1000 characters before the selection
    std::optional<QString> afterCursor; // the first 16 characters after the selection
    bool operator==(const TypingContext&) const = default;
};

} // namespace vq
