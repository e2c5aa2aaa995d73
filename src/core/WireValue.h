#pragma once

#include <QLatin1String>
#include <QString>
#include <QStringView>

#include <concepts>
#include <optional>

namespace vq {

// One case of a stored or wire enum and the text it is stored or sent as.
template <class E>
struct WireRow {
    E value;
    const char* text; // Latin-1
};

// The table of an enum whose cases are stored or sent as text, specialized next to the enum:
//
//   enum class BarAnchor { left, center, right };
//   template <>
//   struct WireTable<BarAnchor> {
//       static constexpr const char* name = "bar anchor"; // names it in decode failures
//       static constexpr WireRow<BarAnchor> rows[] = {
//           {BarAnchor::left, "left"}, {BarAnchor::center, "center"}, {BarAnchor::right, "right"}};
//   };
//
// toWire, fromWire and Json::decode then serve the enum; no enum writes its own.
template <class E>
struct WireTable;

template <class E>
concept WireEnum = requires
{
    {
        WireTable<E>::name
        } -> std::convertible_to<const char*>;
    {
        WireTable<E>::rows[0].text
        } -> std::convertible_to<const char*>;
};

// The text of a case (empty for a case the table lacks).
template <WireEnum E>
QString toWire(E value)
{
    for (const auto& row : WireTable<E>::rows)
        if (row.value == value)
            return QString::fromLatin1(row.text);
    return {};
}

// The case whose text is exactly `text` (case-sensitive); nothing for any other text.
template <WireEnum E>
std::optional<E> fromWire(QStringView text)
{
    for (const auto& row : WireTable<E>::rows)
        if (text == QLatin1String(row.text))
            return row.value;
    return std::nullopt;
}

} // namespace vq
