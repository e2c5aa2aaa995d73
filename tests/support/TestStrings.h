#pragma once

#include <QString>

#include <ostream>

// What gtest prints for a QString that fails a check: its text in quotes, not its bytes.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace vq::test {

// A QString from a UTF-8 literal (texts with accents, dashes and curly quotes).
inline QString u8(const char* text) { return QString::fromUtf8(text); }

} // namespace vq::test
