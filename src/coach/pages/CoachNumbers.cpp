/*
 * Converts doubles to whole numbers without overflow and writes numbers in the default locale's
 * form; values that are not finite give nothing or an empty text.
 */
#include "coach/pages/CoachNumbers.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace vq::CoachNumbers {

namespace {

std::optional<qint64> saturated(double whole)
{
    if (!std::isfinite(whole))
        return std::nullopt;
    // 2^63 is the first double beyond the range; every double below it converts exactly.
    constexpr double kLimit = 9223372036854775808.0;
    if (whole >= kLimit)
        return std::numeric_limits<qint64>::max();
    // The lower limit itself fits in qint64, so only values below it are clamped.
    if (whole < -kLimit)
        return std::numeric_limits<qint64>::min();
    return qint64(whole);
}

} // namespace

std::optional<qint64> truncated(double value) { return saturated(std::trunc(value)); }

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
std::optional<qint64> rounded(double value) { return saturated(std::round(value)); }

QString whole(qint64 value) { return QLocale().toString(value); }

QString roundedText(double value)
{
    const std::optional<qint64> n = rounded(value);
    return n ? whole(*n) : QString();
}

QString oneDecimal(double value)
{
    if (!std::isfinite(value))
        return {};
    // Rounding comes before the choice of digits, so 6.04 becomes 6 and shows no decimal, while
    // 6.25 shows 6.3 with the locale's decimal sign.
    const double tenths = std::round(value * 10) / 10;
    return QLocale().toString(tenths, 'f', std::trunc(tenths) == tenths ? 0 : 1);
}

} // namespace vq::CoachNumbers
