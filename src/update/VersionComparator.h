#pragma once

#include <QString>

#include <compare>

namespace vq {

// The ordering of release version strings used across self-update: "1.10" is after "1.9",
// a pre-release ("1.0b2", "1.0rc1") comes before its release ("1.0"), and trailing zero parts do
// not count ("1.0" and "1.0.0" are the same). A version is cut into runs of digits, of letters and
// other characters, and of separators ("." and blanks), compared run by run: numbers by value,
// text by code points, and between runs of different kinds text < separator < number.
class VersionComparator {
public:
    static std::strong_ordering compare(const QString& a, const QString& b);
};

} // namespace vq
