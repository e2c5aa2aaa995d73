#pragma once

#include "core/WireValue.h"

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace vq {

// How far the service cleans a transcript up before it is pasted. Stored ("formatting.enabled")
// and sent as the case name (its WireTable below).
class FormattingLevel {
public:
    enum Value {
        off,
        light,
        medium,
        high
    };

    constexpr FormattingLevel(Value value) : m_value(value) { }
    constexpr operator Value() const { return m_value; }

    // Every level, in the order pickers show them.
    static constexpr std::array<FormattingLevel, 4> allCases() { return {off, light, medium, high}; }

    // Localisation keys: "formatting.<case>", "formatting.<case>.blurb", "formatting.<case>.example".
    const char* titleKey() const;
    const char* blurbKey() const;
    const char* exampleKey() const;
    // Their texts in the interface language.
    QString title() const;
    QString blurb() const;
    QString example() const;
    // The cleanup card's detail: "style.cleanup.<case>.short".
    const char* shortKey() const;
    QString shortDescription() const;
    // What the level does to a transcript, in the order the cleanup panel lists it
    // ("style.cleanup.does.*"): three items for off, five for light, six for medium and high.
    QList<const char*> doesKeys() const;
    QStringList does() const;

private:
    Value m_value;
};

template <>
struct WireTable<FormattingLevel> {
    static constexpr const char* name = "formatting level";
    static constexpr WireRow<FormattingLevel> rows[] = {
        {FormattingLevel::off, "off"},
        {FormattingLevel::light, "light"},
        {FormattingLevel::medium, "medium"},
        {FormattingLevel::high, "high"},
    };
};

inline size_t qHash(FormattingLevel level, size_t seed = 0) noexcept { return ::qHash(int(level), seed); }

} // namespace vq
