#pragma once

#include <QString>

#include <optional>

namespace vq {

// The stretch of a take around the words a finding is about: up to 64 characters (grapheme
// clusters) on each side of the phrase, cut at plain spaces where it can be, each cut marked "…".
struct Excerpt {
    QString lead; // before the phrase; starts with "…" when the window starts inside the text
    QString phrase; // the match in the text's own letters, case and accents
    QString tail; // after the phrase; ends with "…" when the window ends inside the text

    friend bool operator==(const Excerpt&, const Excerpt&) = default;

    static constexpr int kReach = 64;

    // The first occurrence of the trimmed phrase in the text, found ignoring case and accents;
    // nothing for a blank phrase, an empty text or a phrase the text does not hold.
    static std::optional<Excerpt> of(const QString& phrase, const QString& text);
};

} // namespace vq
