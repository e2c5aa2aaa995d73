#pragma once

// The brief form of a finding: just the change with a little context, for the few words of room
// a chip or a card header has. Pure functions.

#include "coach/findings/CoachTip.h"
#include "coach/findings/TextPieces.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace vq {

// An in-word change: letters taken out of or put into one word.
struct LetterEdit {
    QString head; // the unchanged start of the word
    QString removed;
    QString added; // exactly one of removed and added is empty
    QString rest; // the unchanged end of the word

    friend bool operator==(const LetterEdit&, const LetterEdit&) = default;

    // Nothing for texts with whitespace, equal texts, more than three letters changed, fewer than
    // three unchanged, or a change that is not only letters.
    static std::optional<LetterEdit> between(const QString& a, const QString& b);
};

struct Brief {
    // A piece of the after text of an insertion.
    struct Run {
        enum class Mark {
            kept, // as said
            added, // inserted words
            punctuation, // added punctuation
        };
        QString text;
        Mark mark = Mark::kept;
        friend bool operator==(const Run&, const Run&) = default;
    };

    // The struck words with their fix in place.
    struct Inline {
        QString lead;
        QString struck;
        QString fix; // may be empty
        QString tail;
        friend bool operator==(const Inline&, const Inline&) = default;
    };
    // Only the words to say, with at most two words of lead-in.
    struct Say {
        QString text;
        friend bool operator==(const Say&, const Say&) = default;
    };
    // Only the words to delete.
    struct Drop {
        QString text;
        friend bool operator==(const Drop&, const Drop&) = default;
    };
    // The whole after text, with what was added marked.
    struct Insert {
        QList<Run> runs;
        friend bool operator==(const Insert&, const Insert&) = default;
    };
    // The whole before and after side by side.
    struct Swap {
        QString before;
        QString after;
        friend bool operator==(const Swap&, const Swap&) = default;
    };

    std::variant<Inline, Say, Drop, Insert, Swap> form;

    friend bool operator==(const Brief&, const Brief&) = default;

    // "inline", "say", "drop", "insert" or "swap".
    QString formName() const;

    // An insertion when after only adds one or two words (and punctuation); else the word-level
    // change in place, shaped by the hint when it is long or covers the whole of before.
    static Brief make(const QString& before, const QString& after, std::optional<BriefForm> hint);

    // A short before and after grown by the same words of the sentence around them in `text`
    // (found ignoring case and accents), up to five words in all.
    struct Texts {
        QString before;
        QString after;
        friend bool operator==(const Texts&, const Texts&) = default;
    };
    static Texts widened(const QString& before, const QString& after, const std::optional<QString>& text);
    // The context around the change cut to `maxContextWords` words on each side, each cut marked
    // with "…"; a cut always removes at least two words. Say, drop and swap are kept whole.
    Brief shortened(int maxContextWords) const;
};

// Insertions of one or two words into a text.
namespace Insertion {

struct Word {
    TextRange range;
    QString key; // lower case; an unspaced-script character as it is
    friend bool operator==(const Word&, const Word&) = default;
};

// Runs of letters and numbers, and every unspaced-script character on its own.
QList<Word> words(const QString& text);
// The after text as runs when it is before with one or two words, and perhaps punctuation,
// inserted; nothing otherwise.
std::optional<QList<Brief::Run>> runs(const QString& before, const QString& after);

} // namespace Insertion

} // namespace vq
