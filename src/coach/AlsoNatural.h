#pragma once

#include "coach/findings/TextPieces.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vq {

// The further natural ways to say something, shown beside a finding: the words all of them share
// with the finding's after shown once, and the words of a phrase the speaker did not say.
namespace AlsoNatural {

struct Distilled {
    QString shared; // the start of after up to the words every alternative begins with
    QStringList rests; // each alternative from its first word past the shared ones
    friend bool operator==(const Distilled&, const Distilled&) = default;
};

// Nothing without alternatives, without words in after, or when the alternatives share no word
// with it while keeping one of their own.
std::optional<Distilled> distil(const QString& after, const QStringList& alternatives);
// The ranges of the phrase's words the speaker did not say (neighbours joined), by a word-level
// longest common subsequence; empty when every word was said or more than half are new.
QList<TextRange> keywords(const QString& phrase, const QString& said);

} // namespace AlsoNatural

} // namespace vq
