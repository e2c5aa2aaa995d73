#pragma once

// User-perceived characters (extended grapheme clusters, by ICU's rules): limits stated in
// characters count these, so an emoji with its modifiers or a letter with its combining marks is
// one character and is never cut in two. Offsets are UTF-16 units of the QString.

#include <QString>
#include <QStringView>

#include <vector>

namespace vq::Characters {

// The offsets at which characters begin, followed by the text's length: "e\u0301x" gives
// {0, 2, 3}; an empty text gives {0}.
std::vector<qsizetype> boundaries(QStringView text);
// How many characters the text holds.
qsizetype count(QStringView text);
// Its first `n` characters (the whole text when it holds fewer).
QString first(QStringView text, qsizetype n);
// Its last `n` characters (the whole text when it holds fewer).
QString last(QStringView text, qsizetype n);
// The beginning of the character that holds `offset` (offsets at or past the end stay).
qsizetype startOf(QStringView text, qsizetype offset);

} // namespace vq::Characters
