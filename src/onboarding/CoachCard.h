#pragma once

#include "coach/findings/StyledRun.h"
#include "onboarding/PracticeTake.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace vq {

// The walkthrough's coach card: which part of the person's sentence it sets in bold, the runs of
// the coach's prose, and the built-in sample tip. Both texts reach the card as words to lay out,
// never as markup. Reached from QML as the singleton `CoachCard`.
class CoachCard : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit CoachCard(QObject* parent = nullptr) : QObject(parent) { }

    // The words of the tip in the sentence: a gap tip's target, else its better words; any other
    // tip's said words.
    static QString phrase(const OnboardingTip& tip);
    // The sentence with the first match of the phrase (ignoring case) as a strong run, as the
    // sentence writes it; the whole sentence as one run when there is no match or no phrase.
    static StyledText contextLine(const OnboardingTip& tip, const QString& context);
    // Runs cut into the pieces a flowing line lays out: each word (or the part of a word inside
    // one run) with `text`, `strong`, `gap` (a space follows) and `lineBreak` (a line ends there).
    static QVariantList pieces(const StyledText& runs);

    // For QML: a tip as OnboardingPractice::toMap writes it.
    Q_INVOKABLE static QVariantList contextPieces(const QVariantMap& tip, const QString& context);
    Q_INVOKABLE static QVariantList prosePieces(const QString& explanation);
    // The prose's words without their marks, as screen readers read them.
    Q_INVOKABLE static QString prosePlain(const QString& explanation);
    Q_INVOKABLE static QVariantMap sampleTip();

    static OnboardingTip tipFromMap(const QVariantMap& map);
};

} // namespace vq
