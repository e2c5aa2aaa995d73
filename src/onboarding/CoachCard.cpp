/*
 * Prepares the coach card's texts for a line that flows word by word. contextLine() splits the
 * person's sentence into runs around the tip's phrase, CoachProse does the same for the coach's
 * explanation, and pieces() cuts either into words for QML. Tips arrive from QML as maps, which
 * tipFromMap() turns back into the struct that phrase() reads.
 */
#include "onboarding/CoachCard.h"

#include "coach/cards/CoachProse.h"
#include "onboarding/OnboardingPractice.h"

namespace vq {

QString CoachCard::phrase(const OnboardingTip& tip)
{
    if (tip.isGap)
        return tip.target ? *tip.target : tip.after;
    return tip.before;
}

// Example: the phrase "after the lunch" in "We met After the lunch today" gives "We met ", a
// strong "After the lunch" and " today". A match at either end adds no empty run there.
StyledText CoachCard::contextLine(const OnboardingTip& tip, const QString& context)
{
    const QString find = phrase(tip);
    // indexOf finds an empty string at 0, so an empty phrase is made a miss here; otherwise an
    // empty strong run would lead the line.
    const qsizetype at = find.isEmpty() ? -1 : context.indexOf(find, 0, Qt::CaseInsensitive);
    if (at < 0)
        return StyledRuns::verbatim(context);
    StyledText runs;
    if (at > 0)
        runs << StyledRun{context.left(at)};
    runs << StyledRun{context.mid(at, find.size()), true};
    if (at + find.size() < context.size())
        runs << StyledRun{context.mid(at + find.size())};
    return runs;
}

// Example: "met ", a strong "after lunch" and "." become "met" with a gap, "after" with a gap,
// "lunch" without one and ".", so the full stop stays against the word.
QVariantList CoachCard::pieces(const StyledText& runs)
{
    QVariantList out;
    auto add = [&out](const QString& text, bool strong, bool gap, bool lineBreak) {
        out << QVariantMap{{QStringLiteral("text"), text},
                           {QStringLiteral("strong"), strong},
                           {QStringLiteral("gap"), gap},
                           {QStringLiteral("lineBreak"), lineBreak}};
    };
    for (const StyledRun& run : runs) {
        QString word;
        for (const QChar c : run.text) {
            // Tested before isSpace(), which is also true for a newline and would turn the break
            // into a gap.
            if (c == u'\n') {
                if (!word.isEmpty())
                    add(word, run.strong, false, false);
                word.clear();
                add({}, false, false, true);
            } else if (c.isSpace()) {
                if (!word.isEmpty()) {
                    add(word, run.strong, true, false);
                    word.clear();
                } else if (!out.isEmpty()) {
                    // A space at the start of a run belongs after the previous run's last piece.
                    QVariantMap last = out.last().toMap();
                    // Spaces after a line break are dropped, as are those before the first word;
                    // several spaces in a row still make one gap.
                    if (!last.value(QStringLiteral("lineBreak")).toBool()) {
                        last.insert(QStringLiteral("gap"), true);
                        // `last` is a copy of the map in the list, so it has to be written back.
                        out.last() = last;
                    }
                }
            } else {
                word += c;
            }
        }
        // The end of a run is not a space: a word split between two runs becomes two pieces with
        // no gap between them.
        if (!word.isEmpty())
            add(word, run.strong, false, false);
    }
    return out;
}

OnboardingTip CoachCard::tipFromMap(const QVariantMap& map)
{
    OnboardingTip tip;
    tip.kind = map.value(QStringLiteral("kind")).toString();
    tip.headline = map.value(QStringLiteral("headline")).toString();
    tip.before = map.value(QStringLiteral("before")).toString();
    tip.after = map.value(QStringLiteral("after")).toString();
    tip.explanation = map.value(QStringLiteral("explanation")).toString();
    tip.isGap = map.value(QStringLiteral("isGap")).toBool();
    const QVariant target = map.value(QStringLiteral("target"));
    // Keeps a missing target apart from an empty one, since phrase() falls back to the better
    // words only when there is none.
    if (target.isValid() && !target.isNull())
        tip.target = target.toString();
    return tip;
}

QVariantList CoachCard::contextPieces(const QVariantMap& tip, const QString& context)
{
    return pieces(contextLine(tipFromMap(tip), context));
}

QVariantList CoachCard::prosePieces(const QString& explanation) { return pieces(CoachProse::text(explanation)); }

// Reads the same parsed prose as prosePieces(), so the spoken and the drawn words agree.
QString CoachCard::prosePlain(const QString& explanation) { return StyledRuns::plain(CoachProse::text(explanation)); }

QVariantMap CoachCard::sampleTip() { return OnboardingPractice::toMap(OnboardingTip::sample()); }

} // namespace vq
