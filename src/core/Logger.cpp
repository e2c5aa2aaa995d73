#include "core/Logger.h"

#include "core/Clock.h"
#include "core/LocalLog.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace vq {

namespace {
// The shortest text that reads back as the same value, with ".0" on whole numbers.
template <class F>
QString shortestText(F value)
{
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, ec == std::errc() ? end : buffer);
    if (std::isfinite(value) && text.find_first_of(".e") == std::string::npos)
        text += ".0";
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}
} // namespace

void LogLine::append(double value) { m_text += shortestText(value); }

// In single precision: 0.1f reads "0.1", not the digits of its double widening.
void LogLine::append(float value) { m_text += shortestText(value); }

void LogLine::append(const Fixed& f)
{
    // snprintf's %f follows LC_NUMERIC; the application never sets it, so the point is ".".
    char buffer[128];
    const int precision = std::clamp(f.precision, 0, 30);
    const int n = std::snprintf(buffer, sizeof buffer, "%.*f", precision, f.value);
    if (n > 0)
        m_text += QString::fromLatin1(buffer, std::min<qsizetype>(n, sizeof buffer - 1));
}

void Logger::log(LogLevel level, const LogLine& line) const
{
    SystemLog& system = SystemLog::shared();
    if (system.isEnabled(level))
        system.write(level, QLatin1String(kSubsystem), m_category, line.text());
    if (level != LogLevel::debug)
        LocalLog::line(m_category, QLatin1String(levelWord(level)), line.text(), Clock::shared().wallMs());
}

} // namespace vq
