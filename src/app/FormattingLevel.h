#pragma once

#include "core/Decoding.h"

#include <QJsonValue>
#include <QString>

#include <array>
#include <optional>

namespace vq {

// How far the service cleans a transcript up before it is pasted. Stored ("formatting.enabled")
// and sent as its raw value, the case name.
class FormattingLevel {
public:
    enum Value { off, light, medium, high };

    constexpr FormattingLevel(Value value) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    // Every level, in the order pickers show them.
    static constexpr std::array<FormattingLevel, 4> allCases() { return {off, light, medium, high}; }

    // The level whose raw value is exactly `raw` (case-sensitive), or nothing.
    static std::optional<FormattingLevel> fromRawValue(QStringView raw);
    QString rawValue() const;

    // Localisation keys: "formatting.<raw>", "formatting.<raw>.blurb", "formatting.<raw>.example".
    const char* titleKey() const;
    const char* blurbKey() const;
    const char* exampleKey() const;
    // Their texts in the interface language.
    QString title() const;
    QString blurb() const;
    QString example() const;

    // The JSON form: the raw value as a string; any other value fails.
    QJsonValue toJson() const { return rawValue(); }
    static Decoded<FormattingLevel> fromJson(const QJsonValue& value);


private:
    Value m_value;
};

inline size_t qHash(FormattingLevel level, size_t seed = 0) noexcept { return ::qHash(int(level), seed); }

} // namespace vq
