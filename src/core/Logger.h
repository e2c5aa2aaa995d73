#pragma once

#include "core/SystemLog.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

namespace vq {

// One log message, built from parts: text parts are appended as they are, numbers in decimal,
// `priv(x)` as "<private>", and `fixed(x, n)` with exactly n digits after the point.
//
//   log.info("Opened ", count, " devices, first ", priv(name), " after ", fixed(seconds, 2), " s");
class LogLine {
public:
    LogLine() = default;
    explicit LogLine(QString text) : m_text(std::move(text)) { }

    template <class... Parts>
    static LogLine of(const Parts&... parts)
    {
        LogLine line;
        (line.append(parts), ...);
        return line;
    }

    const QString& text() const { return m_text; }

    // A floating value with a fixed number of digits after the decimal point.
    struct Fixed {
        double value;
        int precision;
    };
    // A value that must not be recorded.
    template <class T>
    struct Private {
        const T& value;
    };

    void append(const QString& s) { m_text += s; }
    void append(QStringView s) { m_text += s; }
    void append(QLatin1String s) { m_text += s; }
    void append(const char* s) { m_text += QString::fromUtf8(s); }
    void append(const std::string& s) { m_text += QString::fromStdString(s); }
    void append(std::string_view s) { m_text += QString::fromUtf8(s.data(), qsizetype(s.size())); }
    void append(QChar c) { m_text += c; }
    void append(bool b) { m_text += b ? QLatin1String("true") : QLatin1String("false"); }
    void append(char c) { m_text += QLatin1Char(c); }
    template <std::integral I>
    requires(!std::same_as<I, bool> && !std::same_as<I, char>) void append(I value)
    {
        m_text += QString::number(value);
    }
    void append(double value);
    void append(float value);
    void append(const Fixed& f);
    template <class T>
    void append(const Private<T>&)
    {
        m_text += QLatin1String("<private>");
    }
    template <class E>
    requires std::is_enum_v<E>
    void append(E value) { append(static_cast<std::underlying_type_t<E>>(value)); }
    // Anything else with a textual form.
    template <class T>
    requires requires(const T& t)
    {
        {
            t.toString()
            } -> std::convertible_to<QString>;
    }
    void append(const T& value) { m_text += value.toString(); }

private:
    QString m_text;
};

inline LogLine::Fixed fixed(double value, int precision) { return {value, precision}; }
template <class T>
LogLine::Private<T> priv(const T& value)
{
    return {value};
}

// A component's handle on the system log and the local log file. Every level but debug is also
// appended to the local log.
class Logger {
public:
    static constexpr const char* kSubsystem = "com.voxquill.app";

    explicit Logger(QString category) : m_category(std::move(category)) { }

    const QString& category() const { return m_category; }

    void log(LogLevel level, const LogLine& line) const;

    template <class... P>
    void debug(const P&... parts) const
    {
        logParts(LogLevel::debug, parts...);
    }
    template <class... P>
    void info(const P&... parts) const
    {
        logParts(LogLevel::info, parts...);
    }
    template <class... P>
    void notice(const P&... parts) const
    {
        logParts(LogLevel::notice, parts...);
    }
    template <class... P>
    void warning(const P&... parts) const
    {
        logParts(LogLevel::warning, parts...);
    }
    template <class... P>
    void error(const P&... parts) const
    {
        logParts(LogLevel::error, parts...);
    }
    template <class... P>
    void fault(const P&... parts) const
    {
        logParts(LogLevel::fault, parts...);
    }

private:
    template <class... P>
    void logParts(LogLevel level, const P&... parts) const
    {
        if constexpr (sizeof...(P) == 1 && (std::is_same_v<P, LogLine> && ...))
            log(level, parts...);
        else
            log(level, LogLine::of(parts...));
    }

    QString m_category;
};

} // namespace vq
