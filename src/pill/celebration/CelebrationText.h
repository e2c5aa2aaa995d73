#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vq {

// A stretch of the celebration line in one weight: medium, or semibold where it is emphasised.
struct TextRun {
    QString text;
    bool emphasised = false;

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// The celebration line's words: the sentence set at 12.5 points medium with the first occurrence of
// each emphasised piece set semibold, measured in the shared text measure and, when it is wider
// than its room, cut in the middle. The surface is sized from the same runs, so it fits the text.
class CelebrationText {
public:
    static constexpr double kPoints = 12.5;

    // The sentence in runs: the first occurrence of each piece (a plain, case-sensitive search)
    // emphasised; a piece that does not occur is skipped. Neighbouring runs differ in weight.
    static QList<TextRun> runs(const QString& sentence, const QStringList& pieces);
    // The runs' unrounded width, each in its own weight.
    static double width(const QList<TextRun>& runs);
    // The runs as they fit in `room` points: unchanged when they fit, else with graphemes taken out
    // of the middle for an ellipsis, keeping as many as fit (one more at the front than at the end).
    static QList<TextRun> elided(const QList<TextRun>& runs, double room);
    // All the runs' text.
    static QString text(const QList<TextRun>& runs);
};

} // namespace vq
