#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace vq {

// One correction the person made to a pasted transcript: a run of whole words as pasted and what
// the person made of it, with a little of the surrounding final text.
struct EditPair {
    QString original;
    QString corrected;
    std::optional<QString> context;

    // {"original", "corrected"} and "context" only when there is one.
    QJsonObject toJson() const;
    bool operator==(const EditPair&) const = default;
};

// The corrections of one edit session: what changed between the field's value once the paste had
// landed (the baseline) and its value when the session ended, kept only where the edit touches
// the pasted text and is more than punctuation. Pure and deterministic.
namespace EditPairs {

// Half-open UTF-16 ranges of the text's tokens (maximal runs without white space).
struct Span {
    qsizetype start = 0;
    qsizetype end = 0;
    bool operator==(const Span&) const = default;
};
QList<Span> tokens(const QString& text);

QList<EditPair> pairs(const QString& baseline, const QString& final, const QString& pasted);

} // namespace EditPairs

} // namespace vq
