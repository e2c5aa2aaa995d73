/*
 * Keeps the results of the practice steps and turns them into the strings and maps that QML reads,
 * with the wire tables supplying the names. The setters compare with what is held before they
 * signal, so a repeated report stays silent; storeTranslateRead signals without comparing. Takes
 * and translate reads sit in two hashes that share takesChanged, and drop and clear empty both.
 */
#include "onboarding/OnboardingPractice.h"

#include "core/WireValue.h"

namespace vq {

// Has to stand before coachReadName, because a specialization must be declared ahead of the first
// use that would instantiate the template.
template <>
struct WireTable<OnboardingPractice::CoachRead> {
    static constexpr const char* name = "coach read";
    static constexpr WireRow<OnboardingPractice::CoachRead> rows[] = {
        {OnboardingPractice::CoachRead::none, "none"},
        {OnboardingPractice::CoachRead::reading, "reading"},
        {OnboardingPractice::CoachRead::tip, "tip"},
        {OnboardingPractice::CoachRead::clean, "clean"}};
};

namespace {

// QML hands steps over by name. When a name yields no step, hasTake answers false and lines an
// empty list.
std::optional<OnboardingStep> stepNamed(const QString& name) { return fromWire<OnboardingStep>(name); }

QVariantMap takeMap(const PracticeTake& take)
{
    QVariantMap map{{QStringLiteral("text"), take.text},
                    {QStringLiteral("words"), take.words},
                    {QStringLiteral("seconds"), take.seconds},
                    {QStringLiteral("handsFree"), take.handsFree},
                    {QStringLiteral("translated"), take.translated},
                    {QStringLiteral("inEnglish"), take.inEnglish}};
    if (take.raw)
        map.insert(QStringLiteral("raw"), *take.raw);
    return map;
}

} // namespace

OnboardingTip OnboardingTip::from(const CoachTip& tip)
{
    // The tip keeps its kind only as a label, so whether it is a gap is settled here, while the
    // enum is still at hand.
    return {kindLabel(tip.kind),           tip.headline, tip.before, tip.after, tip.explanation,
            tip.kind == CoachTipKind::gap, tip.target};
}

OnboardingPractice::OnboardingPractice(QObject* parent) : QObject(parent) { }

QString OnboardingPractice::stateName() const { return toWire(m_state); }

void OnboardingPractice::setState(State state, const QString& message)
{
    // A message counts only with failed and is dropped for other states. A second failure with a
    // different message is still a change and is announced.
    const QString shown = state == State::failed ? message : QString();
    if (m_state == state && m_message == shown)
        return;
    // Both members are set before the signal, since state and message share it and a slot may read
    // either one.
    m_state = state;
    m_message = shown;
    Q_EMIT stateChanged();
}

std::optional<PracticeTake> OnboardingPractice::take(OnboardingStep step) const
{
    const auto it = m_takes.constFind(step);
    return it == m_takes.constEnd() ? std::nullopt : std::optional(*it);
}

void OnboardingPractice::store(OnboardingStep step, const PracticeTake& take)
{
    // Storing an equal take again is no change. The step's translate read is left as it is here;
    // drop removes the two together.
    const auto it = m_takes.constFind(step);
    if (it != m_takes.constEnd() && *it == take)
        return;
    m_takes.insert(step, take);
    Q_EMIT takesChanged();
}

bool OnboardingPractice::hasTake(const QString& step) const
{
    const auto named = stepNamed(step);
    return named && m_takes.contains(*named);
}

QVariantMap OnboardingPractice::takesMap() const
{
    // The map sorts by step name, so its order is not the order of the walkthrough.
    QVariantMap map;
    for (auto it = m_takes.constBegin(); it != m_takes.constEnd(); ++it)
        map.insert(toWire(it.key()), takeMap(it.value()));
    return map;
}

std::optional<CoachResult> OnboardingPractice::translateRead(OnboardingStep step) const
{
    const auto it = m_translateReads.constFind(step);
    return it == m_translateReads.constEnd() ? std::nullopt : std::optional(*it);
}

void OnboardingPractice::storeTranslateRead(OnboardingStep step, const CoachResult& read)
{
    m_translateReads.insert(step, read);
    // The notes under the take read the gaps found in it.
    Q_EMIT takesChanged();
}

QString OnboardingPractice::coachReadName() const { return toWire(m_coachRead); }

QVariantMap OnboardingPractice::toMap(const OnboardingTip& tip)
{
    QVariantMap map{{QStringLiteral("kind"), tip.kind},
                    {QStringLiteral("headline"), tip.headline},
                    {QStringLiteral("before"), tip.before},
                    {QStringLiteral("after"), tip.after},
                    {QStringLiteral("explanation"), tip.explanation},
                    {QStringLiteral("isGap"), tip.isGap}};
    if (tip.target)
        map.insert(QStringLiteral("target"), *tip.target);
    return map;
}

QVariantMap OnboardingPractice::coachTipMap() const { return m_coachTip ? toMap(*m_coachTip) : QVariantMap(); }

void OnboardingPractice::setCoachRead(CoachRead read, std::optional<OnboardingTip> tip)
{
    // Cleared before the comparison, so a tip passed along with another read neither gets stored
    // nor counts as a change.
    if (read != CoachRead::tip)
        tip.reset();
    if (m_coachRead == read && m_coachTip == tip)
        return;
    m_coachRead = read;
    m_coachTip = std::move(tip);
    Q_EMIT coachReadChanged();
}

void OnboardingPractice::setFirstRead(const QString& band)
{
    if (m_firstRead == band)
        return;
    m_firstRead = band;
    Q_EMIT firstReadChanged();
}

QStringList OnboardingPractice::lines(const QString& step) const
{
    // The notes are worked out anew on each call and not kept. m_notes is tested first because
    // calling an empty std::function throws.
    const auto named = stepNamed(step);
    if (!named || !m_notes)
        return {};
    const auto found = take(*named);
    return found ? m_notes(*named, *found) : QStringList();
}

void OnboardingPractice::drop(OnboardingStep step)
{
    // Two separate statements on purpose: joined directly by ||, the second removal would be
    // skipped whenever the first one found something. One signal then covers both.
    const bool had = m_takes.remove(step) > 0;
    const bool read = m_translateReads.remove(step) > 0;
    if (had || read)
        Q_EMIT takesChanged();
}

void OnboardingPractice::clear()
{
    // The first three go through their setters, so each signals only if it held something else. A
    // slot called directly by those signals still sees the old takes, which go last. The notes
    // function stays set for the next run.
    setState(State::waiting);
    setCoachRead(CoachRead::none);
    setFirstRead({});
    if (!m_takes.isEmpty() || !m_translateReads.isEmpty()) {
        m_takes.clear();
        m_translateReads.clear();
        Q_EMIT takesChanged();
    }
}

} // namespace vq
