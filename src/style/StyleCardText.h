#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vq {

// The sample bubble of a style card: the words it marks while the pointer is over the card.
namespace StyleCardText {

struct Span {
    qsizetype start = 0;
    qsizetype length = 0;
    bool operator==(const Span&) const = default;
};

// For each mark in order, its first occurrence in the whole text (exact and case-sensitive); a
// mark that does not occur, or is empty, gives no span.
QList<Span> highlights(const QString& text, const QStringList& marks);

// The sample as rich text for a text item: every character escaped, the highlighted spans on a
// background of `colour` ("#F6DFA0"), line breaks kept. Without marks, the escaped text alone.
QString richText(const QString& text, const QStringList& marks, const QString& colour);

} // namespace StyleCardText

} // namespace vq
