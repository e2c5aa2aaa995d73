#pragma once

// The element that has the keyboard focus in the application in front and, when it is an
// ordinary text element, its text: the landing check after a paste compares two such readings.
// A secure field gives its identity and never its text.

#include "platform/Accessibility.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace vq {

// One reading of the focused element.
struct FieldProbe {
    // Equal for two readings of the same element, different for another element.
    quint64 elementHash = 0;
    // Absent for an element that is not a text element, a secure field, a field without text,
    // or a text longer than FocusedField::longestText UTF-16 units.
    std::optional<QString> value;
    bool operator==(const FieldProbe&) const = default;
};

namespace FocusedField {

// The longest text taken, in UTF-16 units.
constexpr qsizetype longestText = 200000;

// The focused element's reading, or none when nothing has the focus (or nothing can be read, or
// `token` was cancelled first). `frontPid`: the process of the application in front, when the
// caller knows it. Main thread; each call to the other application is bounded.
QCoro::Task<std::optional<FieldProbe>> probe(Accessibility& accessibility, std::optional<qint64> frontPid = {},
                                             CancelToken token = {});

// The reading of one answer of the layer (the rule behind probe()).
std::optional<FieldProbe> probeOf(const std::optional<Accessibility::Focus>& focus);

} // namespace FocusedField

} // namespace vq
