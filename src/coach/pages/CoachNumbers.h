#pragma once

#include <QString>

#include <optional>

namespace vq::CoachNumbers {

// A number from the service as a whole number: cut toward zero, or rounded with halves away from
// zero. Not finite gives nothing; beyond the 64-bit range it is held at the range's end (a plain
// cast is undefined there).
std::optional<qint64> truncated(double value);
std::optional<qint64> rounded(double value);

// A whole number in the current locale, with its grouping separators ("1,235").
QString whole(qint64 value);
// A number rounded to the nearest whole one, in the current locale; "" when not finite.
QString roundedText(double value);
// A number with zero to one fraction digits in the current locale ("2.4", "3").
QString oneDecimal(double value);

} // namespace vq::CoachNumbers
