#pragma once

#include "coach/findings/Brief.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace vq {

// A brief as the cards and chips draw it: one line of runs, each shown verbatim in one of four
// inks (the kept context, the tint of the fix and its marks, the struck colour, the muted arrow),
// perhaps struck through, underlined or in the fix's weight. The runs come from the brief's form:
// a letter edit marks only the letters added or taken out; a change in place strikes the old
// words and sets the fix after one space; "say" and "drop" put the words into their sentence; an
// insertion marks each added and punctuation run; a swap sets before and after either side of an
// arrow. Nothing in any run is read as markup.
struct BriefText {
    struct Run {
        enum class Ink {
            ink,
            tint,
            struck,
            muted
        };
        QString text;
        Ink ink = Ink::ink;
        bool strike = false;
        bool underline = false;
        bool fix = false; // in the fix's weight

        friend bool operator==(const Run&, const Run&) = default;
    };

    QList<Run> runs;
    // Before, an arrow and after: on one line the arrow is a symbol between the two.
    bool swap = false;

    friend bool operator==(const BriefText&, const BriefText&) = default;

    // `strikes`: what is taken out is drawn struck through (it keeps its colour either way).
    static BriefText of(const Brief& brief, bool strikes = true);
    // The compact brief of a finding: a gap as a swap without strikes; any other kind widened in
    // `context`, made with its form as hint, its context cut to three words a side.
    static BriefText compact(CoachTipKind kind, const QString& before, const QString& after,
                             std::optional<BriefForm> form, const std::optional<QString>& context);

    // The runs' words, for screen readers and a row's name.
    QString plain() const;
    // The runs cut into words for a view that wraps them like a paragraph: a list of words, each
    // {pieces: [{text, ink ("ink", "tint", "struck", "muted"), strike, underline, fix}], space}
    // where `space` says a space follows the word. Spaces themselves are never drawn as pieces.
    QVariantList words() const;
    // What a view draws: {words, swap, plain} and for a swap {before, beforeStrike, after}.
    QVariantMap toVariant() const;
};

} // namespace vq
