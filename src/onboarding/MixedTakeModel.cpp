/*
 * Turns one snapshot of a practice step into all the texts, marks and card its screen shows.
 * refresh() gathers the step, the language, its sample, the take and what was read of it into
 * Inputs, face() derives a Face from these alone, and the getters only hand out parts of the
 * stored result. A card is chosen in a fixed order: a take wins over a sample, and a sample over
 * the invitation to use one's own words. Both the answers and the walkthrough may be absent, so
 * each has a fallback.
 */
#include "onboarding/MixedTakeModel.h"

#include "core/Localized.h"
#include "core/WireValue.h"
#include "onboarding/Onboarding.h"
#include "onboarding/OnboardingAnswers.h"
#include "onboarding/TakeScript.h"
#include "onboarding/TranslateSample.h"

#include <algorithm>

namespace vq {

// Joined straight onto the late phrase in sampleFor, so it brings its own comma and space.
const QString MixedTakeModel::kWholeTail = QStringLiteral(", order without me.");

namespace {

// Where the dictate key's cap goes in a hint's sentence.
const QString kKeySlot = QString(QChar(0x0001));

bool isMixedStep(OnboardingStep step)
{
    return step == OnboardingStep::tryWithHelp || step == OnboardingStep::tryMixed;
}

// Only the ends are stripped: "one, two;" becomes "one, two". A text made of nothing but stops
// ends with both indexes equal and gives an empty string.
QString trimmedOfStops(const QString& text)
{
    const auto stop = [](QChar c) { return c == u',' || c == u'.' || c == u';'; };
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && stop(text.at(from)))
        ++from;
    while (to > from && stop(text.at(to - 1)))
        --to;
    return text.mid(from, to - from);
}

MixedTakeModel::Card cardFor(const MixedTakeModel::Inputs& in, const QString& ownWords)
{
    using Card = MixedTakeModel::Card;
    using Kind = MixedTakeModel::CardKind;
    const bool mixed = isMixedStep(in.step);
    if (in.take) {
        // The raw transcript is preferred when the take has one, so the card quotes what was said
        // rather than its processed text.
        const QString said = in.take->raw.value_or(in.take->text);
        if (mixed) {
            // A gap turns the card into the coach's. The excerpt is cut from the take's text, not
            // the raw words, around the tip's target or, without one, its "after" wording.
            if (const auto tip = MixedTakeModel::gapTip(in.read))
                return Card{
                    Kind::coach,
                    {},
                    tip,
                    MixedTakeModel::excerpt(in.take->text, tip->target.value_or(tip->after), MixedTakeModel::kReach)};
            return Card{Kind::said, {said, {}}, std::nullopt, {}};
        }
        // For the whole-sentence step the sample's phrases are passed on as marks for the spoken
        // text; without a sample there are none.
        return Card{Kind::said, {said, in.sample ? in.sample->marks : QStringList()}, std::nullopt, {}};
    }
    if (in.sample)
        return Card{Kind::sample, *in.sample, std::nullopt, {}};
    return Card{Kind::own, {ownWords, {}}, std::nullopt, {}};
}

} // namespace

MixedTakeModel::MixedTakeModel(QObject* parent) : PracticeScreenModel(parent) { }

// With ten words, a match at index 7 and a reach of 5, words 2 to 8 are kept and both ends get an
// ellipsis, since 2 is above 0 and 8 is below the last index, 9.
QString MixedTakeModel::excerpt(const QString& text, const QString& around, int reach)
{
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    // The needle is looked for inside single words, so one that holds a space matches none and the
    // whole text comes back. An empty needle matches the first word.
    const QString needle = around.toLower();
    qsizetype i = 0;
    while (i < words.size() && !words[i].toLower().contains(needle))
        ++i;
    // An empty text also leaves here, so the last index below is never negative.
    if (i == words.size())
        return text;
    const qsizetype last = words.size() - 1;
    const qsizetype lo = std::max<qsizetype>(0, i - reach);
    const qsizetype hi = std::min(i + 1, last);
    // Stops are trimmed before the ellipses go on, so that a comma or full stop never sits between
    // a word at the edge and its ellipsis.
    QString piece = trimmedOfStops(words.mid(lo, hi - lo + 1).join(u' '));
    if (i - reach > 0)
        piece.prepend(QChar(0x2026));
    if (i + 1 < last)
        piece.append(QChar(0x2026));
    return piece;
}

std::optional<OnboardingTip> MixedTakeModel::gapTip(const std::optional<CoachResult>& read)
{
    if (!read)
        return std::nullopt;
    if (read->tip && read->tip->kind == CoachTipKind::gap)
        return OnboardingTip::from(*read->tip);
    // Asides are searched only when the lead finding is not a gap. They are another type than the
    // lead tip, so the fields are filled by hand, with empty strings for a missing headline or
    // explanation.
    for (const CoachAside& aside : read->also)
        if (aside.kind == CoachTipKind::gap)
            return OnboardingTip{kindLabel(CoachTipKind::gap),
                                 aside.headline.value_or(QString()),
                                 aside.before,
                                 aside.after,
                                 aside.explanation.value_or(QString()),
                                 true,
                                 aside.target};
    return std::nullopt;
}

std::optional<MarkedText> MixedTakeModel::sampleFor(OnboardingStep step, const std::optional<QString>& code)
{
    // A language without a row has no sample, and the face then falls back to the "own words"
    // texts.
    const auto row = TranslateSample::sample(code);
    if (!row)
        return std::nullopt;
    if (step == OnboardingStep::tryWithHelp || step == OnboardingStep::tryMixed) {
        const bool mail = step == OnboardingStep::tryWithHelp;
        const TakeScript::Kept kept = TakeScript::kept(mail ? row->email : row->mixed,
                                                       mail ? row->emailPieces : row->mixedPieces);
        return MarkedText{kept.text, kept.pieces};
    }
    // Only the late phrase is marked; the English tail stays plain.
    return MarkedText{row->late + kWholeTail, {row->late}};
}

// Static and without access to the model's members: a new dependency has to come in through Inputs
// and be filled by refresh().
MixedTakeModel::Face MixedTakeModel::face(const Inputs& in)
{
    Face face;
    const QString& name = in.language.name;
    face.windowWidth = in.take ? 440 : 470;
    if (in.step == OnboardingStep::tryWhole) {
        // A take spoken in English already counts as landed, as does a translated one. With both
        // flags false the guide reads "notEnglish" and no sticker shows.
        const bool landed = in.take && (in.take->translated || in.take->inEnglish);
        face.titleKey = QT_TRID_NOOP("onboarding.mix.title");
        face.subtitle = localized("onboarding.mix.subtitle");
        face.chatQuestion = localized("onboarding.mix.question");
        face.sticker = landed ? localized("onboarding.sticker.good") : QString();
        face.card = cardFor(in, localized("onboarding.mix.own %@", name));
        face.guide = !in.take ? QStringLiteral("hint") : landed ? QStringLiteral("done") : QStringLiteral("notEnglish");
        return face;
    }
    const bool mail = in.step == OnboardingStep::tryWithHelp;
    face.titleKey = mail ? QT_TRID_NOOP("onboarding.tryWithHelp.title") : QT_TRID_NOOP("onboarding.tryMixed.title");
    if (mail)
        face.subtitle = localized("onboarding.tryWithHelp.subtitle %@", name);
    else if (in.sample)
        face.subtitle = localized(QStringLiteral("onboarding.tryMixed.subtitle %@ %@"), {in.dictateKey, name});
    else
        face.subtitle = localized(QStringLiteral("onboarding.tryMixed.subtitleOwn %@ %@"), {in.dictateKey, name});
    // The slot character goes in here instead of the key's name, whereas the chat subtitle above
    // gets the name itself.
    face.hint = in.sample ? localized("onboarding.takes.hintRead %@", kKeySlot)
                          : localized(QStringLiteral("onboarding.takes.hintSay %@ %@"), {kKeySlot, name});
    if (!mail)
        face.chatQuestion = in.firstName ? localized("onboarding.tryMixed.question %@", *in.firstName)
                                         : localized("onboarding.tryMixed.questionNoName");
    face.sticker = in.take ? localized("onboarding.sticker.nice") : QString();
    face.card = cardFor(
        in, mail ? localized("onboarding.tryWithHelp.own %@", name) : localized("onboarding.tryMixed.own %@", name));
    return face;
}

QString MixedTakeModel::stepName() const { return toWire(m_step); }

// Unknown names, the current step and steps this screen does not serve are ignored without a
// signal.
void MixedTakeModel::setStepName(const QString& step)
{
    const auto named = fromWire<OnboardingStep>(step);
    if (!named || *named == m_step ||
        (*named != OnboardingStep::tryWithHelp && *named != OnboardingStep::tryMixed &&
         *named != OnboardingStep::tryWhole))
        return;
    // The step must be set before refresh(), which reads it to pick the sample and the take.
    m_step = *named;
    Q_EMIT inputsChanged();
    refresh();
}

QString MixedTakeModel::cardKind() const
{
    switch (m_face.card.kind) {
    case CardKind::coach: return QStringLiteral("coach");
    case CardKind::said: return QStringLiteral("said");
    case CardKind::sample: return QStringLiteral("sample");
    case CardKind::own: break;
    }
    return QStringLiteral("own");
}

QVariantMap MixedTakeModel::tip() const
{
    return m_face.card.tip ? OnboardingPractice::toMap(*m_face.card.tip) : QVariantMap();
}

// Rebuilds the face from nothing and announces it each time, even when the result is the same.
void MixedTakeModel::refresh()
{
    Inputs in;
    in.step = m_step;
    in.language = m_answers ? m_answers->practiceLanguage()
                            : PracticeLanguage{false, std::nullopt, Onboarding::languageName({})};
    // Needs the language set above; without answers there is no code to look up.
    in.sample = sampleFor(m_step, in.language.code);
    if (m_flow) {
        in.take = m_flow->practice()->take(m_step);
        in.read = m_flow->practice()->translateRead(m_step);
    }
    if (m_answers) {
        const QString first = m_answers->firstName();
        // An empty name is left unset, so that face() picks the question without a name.
        if (!first.isEmpty())
            in.firstName = first;
        in.dictateKey = m_answers->dictateKey();
    }
    m_hasTake = in.take.has_value();
    m_face = face(in);
    Q_EMIT changed();
}

} // namespace vq
