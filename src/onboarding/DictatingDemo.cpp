/*
 * Plays the stages of a dictation on a pill of its own. A stage change goes through setStage(),
 * which restyles the pill with configure() and then tells the views. Two coroutines drive it:
 * cycle() ticks for the whole life, moving the level bars and, until the person takes over, the
 * stage; chain() plays what follows a key release. Both wait on tokens that come from m_life, so
 * end() stops them together.
 */
#include "onboarding/DictatingDemo.h"

#include "core/Localized.h"
#include "onboarding/Onboarding.h"
#include "pill/PillState.h"
#include "pill/bar/BarState.h"
#include "pill/surface/CapsuleState.h"
#include "pill/surface/CardState.h"

#include <QJsonDocument>

#include <array>
#include <cmath>

namespace vq {

namespace {

// In the order of DictatingStage: a stage's value is the index of its name, and
// dictatingStageNamed() turns the index back into the stage.
constexpr std::array kStageNames{"talking", "transcribing", "landed", "tip"};

} // namespace

std::optional<DictatingStage> dictatingStageFromRaw(int raw)
{
    if (raw < 0 || raw > 3)
        return std::nullopt;
    return DictatingStage(raw);
}

QString dictatingStageName(DictatingStage stage) { return QString::fromLatin1(kStageNames[size_t(stage)]); }

std::optional<DictatingStage> dictatingStageNamed(const QString& name)
{
    for (size_t i = 0; i < kStageNames.size(); ++i)
        if (name == QLatin1String(kStageNames[i]))
            return DictatingStage(i);
    return std::nullopt;
}

DictatingDemo::DictatingDemo(Links links, Onboarding& flow, TranslateMode* translate, bool flat, Clock& clock,
                             QObject* parent)
    : QObject(parent)
    , m_links(std::move(links))
    , m_flow(flow)
    , m_translate(translate)
    , m_clock(clock)
    , m_pill(std::make_unique<PillState>(true))
{
    // Called directly because m_stage already is talking, and setStage() would return without
    // styling the new pill.
    configure(*m_pill, m_stage);
    // The connection is kept so that end() can drop it without going through m_flow.
    m_keyWatch = connect(&flow, &Onboarding::keyHeldChanged, this, &DictatingDemo::keyHeldChanged);
    if (!flat)
        m_cycle = cycle(m_life);
}

DictatingDemo::~DictatingDemo() { end(); }

// Runs when the screen goes and again from the destructor, so it has to bear being called twice.
void DictatingDemo::end()
{
    // The waits end at once and the tasks with them, before the pill goes.
    m_life.cancel();
    // The walkthrough may be gone by the time a retired demonstration is deleted.
    disconnect(m_keyWatch);
}

std::optional<CoachTip> DictatingDemo::decodeSampleTip(const QJsonObject& object)
{
    // The tip is written out as JSON text because the decoder reads bytes, not a QJsonObject.
    const QByteArray text = QJsonDocument(object).toJson(QJsonDocument::Compact);
    const Decoded<CoachTip> tip = Json::parseAs<CoachTip>(text);
    if (!tip)
        return std::nullopt;
    return *tip;
}

// Decoded on the first call and kept for the program's life, a failure included.
const std::optional<CoachTip>& DictatingDemo::sampleTip()
{
    static const std::optional<CoachTip> tip = decodeSampleTip(QJsonObject{
        {QStringLiteral("kind"), QStringLiteral("grammar")},
        {QStringLiteral("score"), 4},
        {QStringLiteral("before"), QStringLiteral("after the lunch")},
        {QStringLiteral("after"), QStringLiteral("after lunch")},
        {QStringLiteral("headline"), QStringLiteral("No \u201Cthe\u201D before meals")},
        {QStringLiteral("explanation"),
         QStringLiteral("Meals take no article in English: after lunch, before dinner.")},
    });
    return tip;
}

void DictatingDemo::configure(PillState& pill, DictatingStage stage)
{
    pill.bar().setBarResident(true);
    switch (stage) {
    case DictatingStage::talking:
        pill.reset(false);
        // Fills the wave with fixed levels between 0.2 and 0.8, so the talking look starts the
        // same each time: the first is 0.2, the third about 0.79.
        for (int i = 0; i < CapsuleState::kLevelCount; ++i)
            pill.capsule().pushLevel(float(std::abs(std::sin(0.7 * i)) * 0.6 + 0.2));
        pill.setSessionShown(true);
        break;
    case DictatingStage::transcribing:
        pill.setPhase(PillState::Phase::processing());
        pill.setSessionShown(true);
        break;
    case DictatingStage::landed:
        pill.setPhase(PillState::Phase::idle());
        pill.setSessionShown(false);
        break;
    case DictatingStage::tip:
        // Without a decoded tip the pill keeps the look of the stage before.
        if (const auto& tip = sampleTip()) {
            pill.setPhase(PillState::Phase::tip(*tip, {}, 0));
            pill.card().setExpanded(false);
            pill.card().utterance = localized("onboarding.dictating.sampleSaid");
            pill.setSessionShown(true);
        }
        break;
    }
}

QList<DictatingStage> DictatingDemo::stages() const
{
    QList<DictatingStage> list{DictatingStage::talking, DictatingStage::transcribing, DictatingStage::landed};
    // Asked afresh on each call. The link is tested first because calling an empty std::function
    // throws.
    if (m_links.coaching && m_links.coaching())
        list << DictatingStage::tip;
    return list;
}

QStringList DictatingDemo::stageNames() const
{
    QStringList names;
    for (DictatingStage s : stages())
        names << dictatingStageName(s);
    return names;
}

QString DictatingDemo::detail() const
{
    switch (m_stage) {
    case DictatingStage::talking:
        return localized("onboarding.dictating.talking.detail %@",
                         m_links.dictateKey ? m_links.dictateKey() : QString());
    case DictatingStage::transcribing: return localized("onboarding.dictating.transcribing.detail");
    case DictatingStage::landed: return localized("onboarding.dictating.landed.detail");
    case DictatingStage::tip: return localized("onboarding.dictating.tip.detail");
    }
    return {};
}

QString DictatingDemo::fieldText() const
{
    return m_stage == DictatingStage::landed || m_stage == DictatingStage::tip
        ? localized("onboarding.dictating.sample")
        : QString();
}

// An unknown name is ignored and does not count as the person taking over.
void DictatingDemo::pick(const QString& stage)
{
    if (const auto s = dictatingStageNamed(stage))
        pick(*s);
}

void DictatingDemo::pick(DictatingStage stage)
{
    // Comes first and regardless of the stage, so clicking the chip already shown also stops the
    // automatic advance.
    setUserPicked();
    setStage(stage);
}

void DictatingDemo::coachingChanged() { Q_EMIT stagesChanged(); }

void DictatingDemo::setStage(DictatingStage stage)
{
    // Repeating the current stage must not restyle the pill, which would reset a running wave.
    if (stage == m_stage)
        return;
    m_stage = stage;
    // The pill is restyled before the signals, so a view that reacts to them finds pill and stage
    // in step.
    configure(*m_pill, stage);
    Q_EMIT stageChanged();
    Q_EMIT detailChanged();
}

void DictatingDemo::setUserPicked()
{
    if (m_userPicked)
        return;
    m_userPicked = true;
    Q_EMIT userPickedChanged();
}

void DictatingDemo::keyHeldChanged()
{
    // After end() a key change must not start a new chain.
    if (m_life.isCancelled())
        return;
    setUserPicked();
    // A new press or release replaces the chain of the last release.
    m_chainToken.cancel();
    if (m_flow.keyHeld()) {
        setStage(DictatingStage::talking);
        return;
    }
    // A release counts only if talking still shows. When a chip was picked while the key was down,
    // the picked stage stays.
    if (m_stage != DictatingStage::talking)
        return;
    setStage(DictatingStage::transcribing);
    // A new child of m_life for each release: the next key change can cancel this chain alone, and
    // end() still reaches it.
    m_chainToken = m_life.child();
    m_chain = chain(m_chainToken);
}

// Counted from the release, landed comes after 1400 ms and the tip after 3000 ms. The token is
// taken by value, so the coroutine keeps its own while m_chainToken is replaced.
QCoro::Task<void> DictatingDemo::chain(CancelToken token)
{
    // Each await stands alone: g++ 12 mishandles an await inside a wider condition.
    const bool landed = co_await sleepUnlessCancelled(kLandMs, token, m_clock);
    // Picking a chip does not cancel the token, so the stage is checked again after the wait;
    // otherwise the chain would overrule the pick.
    if (!landed || m_stage != DictatingStage::transcribing)
        co_return;
    setStage(DictatingStage::landed);
    // Read only now, so switching the coach on or off during the first wait still counts.
    if (!m_links.coaching || !m_links.coaching())
        co_return;
    const bool tipped = co_await sleepUnlessCancelled(kTipMs, token, m_clock);
    if (!tipped || m_stage != DictatingStage::landed)
        co_return;
    setStage(DictatingStage::tip);
}

// Keeps running after the person takes over, because the wave still has to move whenever talking
// shows.
QCoro::Task<void> DictatingDemo::cycle(CancelToken life)
{
    for (int n = 1;; ++n) {
        const bool ticked = co_await sleepUnlessCancelled(kTickMs, life, m_clock);
        // A cancelled wait leaves before any member is touched, since the demonstration may be on
        // its way out.
        if (!ticked)
            co_return;
        if (m_stage == DictatingStage::talking) {
            const double t = 0.35 * n;
            // Levels stay between 0.25 and 0.8. The slower cosine makes the swings of the sine
            // grow and shrink: tick 4 has t = 1.4 and gives about 0.72.
            m_pill->capsule().pushLevel(float(std::abs(std::cos(0.37 * t) * std::sin(t)) * 0.55 + 0.25));
        }
        // n starts at 1, so the first change comes at tick 40, after 40 × 70 ms = 2.8 s. With the
        // coach off the stages go talking, transcribing, landed and, by the modulo, back to
        // talking at tick 120.
        if (!m_userPicked && n % kTicksPerStage == 0) {
            const QList<DictatingStage> list = stages();
            const qsizetype at = list.indexOf(m_stage);
            if (at >= 0)
                setStage(list[(at + 1) % list.size()]);
        }
    }
}

} // namespace vq
