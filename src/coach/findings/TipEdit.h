#pragma once

#include "coach/findings/TextPieces.h"

#include <QList>
#include <QString>

#include <optional>

namespace vq {

// The one stretch of words in which a finding's after differs from its before: the words to
// strike in before, and the words of after that replace them.
struct TipEdit {
    // A word of a text and the key it is compared by.
    struct Token {
        TextRange range;
        QString key;
        friend bool operator==(const Token&, const Token&) = default;
    };

    TextRange span; // in before: the words to strike
    QString replacement; // may be empty
    TextRange fix; // in after: where the replacement sits (empty when nothing replaces)

    friend bool operator==(const TipEdit&, const TipEdit&) = default;

    // Every run of non-whitespace characters without the punctuation at its ends, keyed in lower
    // case; a run of punctuation only is no token.
    static QList<Token> tokens(const QString& text);
    // Nothing when after holds every word of before (only added or reordered words), or when the
    // stretch is more than four words on either side.
    static std::optional<TipEdit> between(const QString& before, const QString& after);
};

} // namespace vq
