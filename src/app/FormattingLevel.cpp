/*
 * Looks up the texts of a formatting level in one table whose row number is the enum value.
 * Strings and JSON become a level through fromRawValue(), which searches the table; the accessors
 * go the other way by indexing it. The table holds translation keys, which title(), blurb() and
 * example() translate on each call.
 */
#include "app/FormattingLevel.h"

#include "core/Localized.h"

namespace vq {

namespace {

struct Row {
    const char* raw;
    const char* title;
    const char* blurb;
    const char* example;
};

// Indexed by FormattingLevel::Value.
constexpr Row kRows[] = {
    {"off", QT_TRID_NOOP("formatting.off"), QT_TRID_NOOP("formatting.off.blurb"), QT_TRID_NOOP("formatting.off.example")},
    {"light", QT_TRID_NOOP("formatting.light"), QT_TRID_NOOP("formatting.light.blurb"), QT_TRID_NOOP("formatting.light.example")},
    {"medium", QT_TRID_NOOP("formatting.medium"), QT_TRID_NOOP("formatting.medium.blurb"), QT_TRID_NOOP("formatting.medium.example")},
    {"high", QT_TRID_NOOP("formatting.high"), QT_TRID_NOOP("formatting.high.blurb"), QT_TRID_NOOP("formatting.high.example")},
};

} // namespace

std::optional<FormattingLevel> FormattingLevel::fromRawValue(QStringView raw)
{
    // A level converts to its enum value to index the table: light is 1, the second row. An empty
    // text, or "Light" with a capital, matches no row.
    for (FormattingLevel level : allCases())
        if (raw == QLatin1String(kRows[level].raw))
            return level;
    return std::nullopt;
}

QString FormattingLevel::rawValue() const { return QLatin1String(kRows[m_value].raw); }
const char* FormattingLevel::titleKey() const { return kRows[m_value].title; }
const char* FormattingLevel::blurbKey() const { return kRows[m_value].blurb; }
const char* FormattingLevel::exampleKey() const { return kRows[m_value].example; }
QString FormattingLevel::title() const { return localized(titleKey()); }
QString FormattingLevel::blurb() const { return localized(blurbKey()); }
QString FormattingLevel::example() const { return localized(exampleKey()); }

Decoded<FormattingLevel> FormattingLevel::fromJson(const QJsonValue& value)
{
    // The two failures stay apart: the number 3 gives typeMismatch, while the string "High" passes
    // this check and ends as dataCorrupted.
    if (!value.isString())
        return DecodeError{DecodeError::Kind::typeMismatch, QStringLiteral("Expected a string for a formatting level.")};
    if (const auto level = fromRawValue(value.toString()))
        return *level;
    return DecodeError{DecodeError::Kind::dataCorrupted, QStringLiteral("The string names no formatting level.")};
}

} // namespace vq
