/*
 * Turns the session's state and the state of the pill's parts into one value, the surface to draw.
 * Setters store a field, then emit signals, and surface() works the answer out anew each time it
 * is read. One derived value is stored: syncBarStatus() pushes the status chip's width and close
 * flag into the bar, and surface() reads them back. It therefore has to run after each change of
 * phase, session display, cancelability or bar residency, with the new value already stored.
 */
#include "pill/PillState.h"

#include "core/LocaleText.h"
#include "core/Localized.h"
#include "kit/TextMeasure.h"
#include "pill/PillFields.h"
#include "pill/bar/BarState.h"
#include "pill/celebration/CelebrationText.h"
#include "pill/messages/MessageState.h"
#include "pill/sheets/MicMenuState.h"
#include "pill/surface/CapsuleState.h"
#include "pill/surface/CardState.h"

#include <algorithm>
#include <cmath>

namespace vq {

PillState::PillState(bool sessionShown, QObject* parent)
    : QObject(parent)
    , m_bar(new BarState(this))
    , m_capsule(new CapsuleState(this))
    , m_micMenu(new MicMenuState(this))
    , m_card(new CardState(this))
    , m_message(new MessageState(this))
    , m_sessionShown(sessionShown)
{
    // The parts' changes that the projection reads.
    connect(m_bar, &BarState::barResidentChanged, this, [this] {
        Q_EMIT surfaceChanged();
        // Residency is one of the conditions for a status in syncBarStatus(): a bar that leaves
        // loses its status, and one that comes back while a take is processing gets the current
        // one.
        syncBarStatus();
    });
    connect(m_bar, &BarState::barChanged, this, &PillState::surfaceChanged);
    for (auto changed : {&CapsuleState::styleTagChanged, &CapsuleState::styleTagShownChanged,
                         &CapsuleState::styleTagWidthChanged, &CapsuleState::capsuleMeasureChanged})
        connect(m_capsule, changed, this, &PillState::surfaceChanged);
    // The capsule key is computed from the shown message and has no setter, so its change has to
    // be announced here.
    connect(m_message, &MessageState::messageChanged, this, [this] {
        Q_EMIT capsuleKeyChanged();
        Q_EMIT surfaceChanged();
    });
    connect(m_bar, &BarState::framesChanged, this, &PillState::framesChanged);
    connect(m_micMenu, &MicMenuState::framesChanged, this, &PillState::framesChanged);
    connect(m_card, &CardState::framesChanged, this, &PillState::framesChanged);
    connect(m_message, &MessageState::framesChanged, this, &PillState::framesChanged);
}

PillState::~PillState() = default;

// --- Session, take and phase -----------------------------------------------------------------

void PillState::setPhase(const Phase& phase)
{
    // Compared before the assignment overwrites the old value. The notifications go out either
    // way, but the rules after the early return run on a real change only.
    const bool changed = !(phase == m_phase);
    m_phase = phase;
    Q_EMIT phaseChanged();
    // The current phase, not `phase`: a listener above may have set another since.
    m_card->setPhase(m_phase);
    Q_EMIT surfaceChanged();
    // Setting recording again while a message shows over the recording ends here, so the message
    // does not lose the surface.
    if (!changed)
        return;
    syncBarStatus();
    // Going idle leaves a message up. The message is not cleared here: the signal's receiver has
    // to do that.
    if (!m_phase.is(Phase::Kind::idle) && m_message->shown())
        Q_EMIT surfaceTaken();
}

void PillState::setSessionShown(bool shown)
{
    const bool changed = shown != m_sessionShown;
    m_sessionShown = shown;
    Q_EMIT isSessionShownChanged();
    Q_EMIT surfaceChanged();
    if (!changed)
        return;
    syncBarStatus();
    // surface() already stops returning the message once the session is hidden. This signal lets
    // its owner end it as well.
    if (!m_sessionShown && m_message->shown())
        Q_EMIT surfaceTaken();
}

void PillState::setHandsFree(bool value)
{
    assignNotifying(this, m_handsFree, value, &PillState::isHandsFreeChanged);
    Q_EMIT surfaceChanged();
}

void PillState::setCanCancelTakes(bool value)
{
    // Read before assignNotifying() stores the new value, after which the two would be equal.
    const bool changed = value != m_canCancelTakes;
    assignNotifying(this, m_canCancelTakes, value, &PillState::canCancelTakesChanged);
    Q_EMIT surfaceChanged();
    if (changed)
        syncBarStatus();
}

void PillState::setPointerOver(bool value)
{
    assignNotifying(this, m_pointerOver, value, &PillState::isPointerOverChanged);
    Q_EMIT surfaceChanged();
}

void PillState::reset(bool handsFree)
{
    // The take goes up before the phase is announced, so capsuleKey() already differs when
    // surface() is read. A width measured for "recording-4" is then not used for "recording-5".
    assignNotifying(this, m_take, m_take + 1, &PillState::takeChanged);
    Q_EMIT capsuleKeyChanged();
    // The phase is announced before the fields below are cleared, so a directly connected listener
    // can still read the previous take's hints here. From any phase other than recording, a shown
    // message also loses the surface at this point.
    setPhase(Phase::recording());
    setHandsFree(handsFree);

    m_card->setHoldTip(std::nullopt);
    m_capsule->setMicQuietHint(std::nullopt);
    m_capsule->setMicHintPickerOpen(false);
    m_card->setLineTip(std::nullopt);
    m_bar->setBarTip(std::nullopt);

    m_card->setExpanded(false);
    setPointerOver(false);
    m_capsule->setRemainingSeconds(std::nullopt);
    m_capsule->setNudge(std::nullopt);
    m_capsule->setGateQuiet(false);
    m_message->setMessageDetailShown(false);

    // With no tag, styleTagShare() is 0, so the new capsule starts without the old tag's width.
    m_capsule->setStyleTag(std::nullopt);
    m_capsule->setStyleTagShown(false);
    m_micMenu->setRows(std::nullopt);
    m_micMenu->setMicMenuHovered(std::nullopt);
    m_micMenu->clearFrames();

    m_card->setOpenedFinding(0);
    m_card->setFindingsPending(false);
    m_capsule->clearLevels();
    m_card->setCorrection(std::nullopt);
    m_card->setCorrectionNotice(std::nullopt);

    m_card->endChat();
}

void PillState::setFrame(QRectF& field, const QRectF& frame)
{
    if (replaceFrame(field, frame))
        Q_EMIT framesChanged();
}

void PillState::setPointerTarget(const std::optional<Target>& target)
{
    assignNotifying(this, m_pointerTarget, target, &PillState::pointerTargetChanged);
}

// --- Derived values --------------------------------------------------------------------------

QString PillState::capsuleKey() const
{
    // Both the take and the message are in the key, so the same message shown in takes 3 and 4 has
    // two keys and is measured for each.
    if (const auto& message = m_message->shown())
        return QStringLiteral("message-%1-%2").arg(m_take).arg(message->def.id.rawValue());
    return QStringLiteral("recording-%1").arg(m_take);
}

// An empty result also tells syncBarStatus() that the phase has no status chip, so words added for
// another phase would give the bar a status there.
std::optional<QString> PillState::statusWords(const Phase& phase)
{
    switch (phase.kind()) {
    case Phase::Kind::processing: return localized("pill.status.transcribing");
    case Phase::Kind::coaching: return localized("pill.status.coaching");
    case Phase::Kind::retrying:
        // The second attempt passes 2 and 3, the attempt and the limit. The casts to qint64 match
        // the %lld placeholders.
        return localized(QStringLiteral("pill.status.retrying %lld %lld"),
                         {TextArg(qint64(phase.attempt())), TextArg(qint64(kRetryAttempts))});
    default: return std::nullopt;
    }
}

double PillState::statusWordWidth(const QString& text)
{
    const TextMeasure& measure = TextMeasure::shared();
    const double width = measure.width(text, 12, FontWeight::medium) +
        measure.width(QStringLiteral("..."), 12, FontWeight::medium);
    // Rounded up, plus one point: 61.2 for the words and 9.1 for the dots make 70.3, which gives
    // 72.
    return std::ceil(width) + 1;
}

bool PillState::statusClosable() const { return m_phase.is(Phase::Kind::coaching) || m_canCancelTakes; }

void PillState::syncBarStatus()
{
    // Stays empty unless the session is shown, the bar is resident and the phase has words. The
    // empty value is passed on too, which clears the status of an earlier phase.
    std::optional<BarStatus> status;
    if (m_sessionShown && m_bar->barResident()) {
        if (const auto words = statusWords(m_phase))
            status = BarStatus{statusWordWidth(*words), statusClosable()};
    }
    m_bar->setStatus(status);
}

// --- The projection --------------------------------------------------------------------------

SurfaceState PillState::barBase() const
{
    // Without a resident bar nothing lies under the session's surfaces, so an idle pill is hidden.
    if (!m_bar->barResident())
        return SurfaceState::hidden();
    switch (m_bar->snapshot().stage.kind()) {
    case BarStage::Kind::wake: return SurfaceState::wake(m_bar->snapshot().stage.amount());
    case BarStage::Kind::open: return SurfaceState::open();
    case BarStage::Kind::rest: break;
    }
    return SurfaceState::rest();
}

SurfaceState PillState::surface() const
{
    const SurfaceState base = barBase();
    // The order of the tests sets the priority: a hidden session leaves just the bar, then a
    // message wins over every phase, and only then does the phase decide.
    if (!m_sessionShown)
        return base;
    if (const auto& message = m_message->shown())
        return SurfaceState::message(messageSpec(*message));
    switch (m_phase.kind()) {
    case Phase::Kind::idle:
    case Phase::Kind::tip:
    case Phase::Kind::translated:
    // The card phases change nothing here: the surface stays the bar's, and cardOnScreen() reports
    // the card.
    case Phase::Kind::proTip: return base;
    case Phase::Kind::recording:
        // No message shows at this point, so the key is the recording one. Until a width has been
        // measured for this take, the default width stands in.
        return SurfaceState::recording(
            m_capsule->measuredCapsule(capsuleKey()).value_or(SurfaceLayout::kRecordingWidth) + styleTagShare());
    case Phase::Kind::processing:
    case Phase::Kind::retrying:
    case Phase::Kind::coaching: {
        BarStatus status;
        // The bar's own status is preferred, so the chip and the bar use the same width. A bar
        // that is not resident has none, and the same formula is applied here instead.
        if (m_bar->snapshot().status)
            status = *m_bar->snapshot().status;
        else
            status = BarStatus{statusWordWidth(statusWords(m_phase).value_or(QString())), statusClosable()};
        // Hovering matters only for a chip without a resident bar; otherwise the look follows the
        // bar's stage.
        StatusLook look = StatusLook::alone(m_pointerOver);
        if (m_bar->barResident()) {
            switch (m_bar->snapshot().stage.kind()) {
            case BarStage::Kind::wake: look = StatusLook::wake(m_bar->snapshot().stage.amount()); break;
            case BarStage::Kind::rest: look = StatusLook::rest; break;
            case BarStage::Kind::open: look = StatusLook::open; break;
            }
        }
        return SurfaceState::status(status, look);
    }
    case Phase::Kind::celebrating: return SurfaceState::celebration(celebrationTextWidth(m_phase.words()));
    case Phase::Kind::coachClear: return SurfaceState::allClear();
    }
    return base;
}

MessageSpec PillState::messageSpec(const ShownMessage& message) const
{
    const MessageDef& d = message.def;
    MessageSpec spec;
    // The wider of the two lines counts: a text of 180 and a detail of 210 give 210.
    spec.textWidth = TextMeasure::points(message.text, 13, FontWeight::medium);
    if (message.detail)
        spec.textWidth = std::max(spec.textWidth, TextMeasure::points(*message.detail, 12, FontWeight::regular));
    if (d.action)
        spec.actionWidth = TextMeasure::points(localized(messageActionKey(*d.action)), 12, FontWeight::semibold) + 24;
    const bool recording = m_phase.is(Phase::Kind::recording);
    spec.controls = d.controls;
    // Controls that go with continuing a take are dropped when no take is recording.
    if (d.takeEffect.kind() == TakeEffect::Kind::continueTake && !recording)
        spec.controls = {};
    // The caps need a hands-free take that is recording now. Flags are only removed here, so a cap
    // shows only if the message's definition lists it.
    if (!(m_handsFree && recording)) {
        spec.controls.setFlag(MessageControl::leftCap, false);
        spec.controls.setFlag(MessageControl::rightCap, false);
    }
    spec.lines = d.lines;
    spec.dismissible = d.sticky();
    spec.severity = d.severity;
    return spec;
}

std::pair<QString, QStringList> PillState::sentenceParts(const QStringList& words)
{
    QStringList parts;
    // Four words give three quoted parts; a shorter list is used whole, and an empty one gives no
    // parts.
    for (const QString& word : words.mid(0, 3))
        parts.append(QChar(0x2018) + word + QChar(0x2019));
    const QString sentence = localized("pill.celebrate.saidYourself %@", LocaleText::joinedList(parts));
    return {sentence, parts};
}

double PillState::celebrationTextWidth(const QStringList& words)
{
    const auto [sentence, parts] = sentenceParts(words);
    // Rounded like the status words: 140.2 becomes 142.
    return std::ceil(CelebrationText::width(CelebrationText::runs(sentence, parts))) + 1;
}

double PillState::styleTagShare() const
{
    const CapsuleState& c = *m_capsule;
    // A tag that is set but not shown takes no room. For a tag 40 wide the result is 51 in a
    // hands-free take and 37 otherwise.
    if (!m_phase.is(Phase::Kind::recording) || !c.styleTag() || !c.styleTagShown())
        return 0;
    // The tag's trailing gap (11 beside the end caps, else 8) less its pull-in (none beside the
    // end caps, else 11), as the capsule lays the tag out.
    return m_handsFree ? c.styleTagWidth() + 11 : c.styleTagWidth() + 8 - 11;
}

bool PillState::isInteractive() const
{
    // Coaching takes the pointer whatever m_canCancelTakes says, because its chip can always be
    // closed. Processing and retrying need cancelable takes or a message that takes the pointer,
    // and the remaining phases need such a message.
    switch (m_phase.kind()) {
    case Phase::Kind::recording:
    case Phase::Kind::tip:
    case Phase::Kind::translated:
    case Phase::Kind::proTip:
    case Phase::Kind::celebrating:
    case Phase::Kind::coaching: return true;
    case Phase::Kind::processing:
    case Phase::Kind::retrying: return m_canCancelTakes || m_message->messageTakesPointer();
    case Phase::Kind::idle:
    case Phase::Kind::coachClear: break;
    }
    return m_message->messageTakesPointer();
}

bool PillState::cardOnScreen() const { return m_sessionShown && m_phase.isCard(); }

void PillState::closeStatus()
{
    // Mirrors statusClosable(): coaching is tested first because closing it dismisses the coaching
    // even when takes could be cancelled.
    if (m_phase.is(Phase::Kind::coaching))
        Q_EMIT dismissCoachingRequested();
    else
        Q_EMIT cancelTakesRequested();
}

QString PillState::pointerTargetName() const
{
    if (!m_pointerTarget)
        return {};
    switch (*m_pointerTarget) {
    case Target::mic: return QStringLiteral("mic");
    case Target::translate: return QStringLiteral("translate");
    case Target::discard: return QStringLiteral("discard");
    case Target::insert: return QStringLiteral("insert");
    case Target::nudge: return QStringLiteral("nudge");
    }
    return {};
}

QString PillState::surfaceKindName() const
{
    // Each read runs the whole projection, text measuring included. The names reach QML through
    // surfaceKind, so changing one changes what bindings see.
    switch (surface().kind()) {
    case SurfaceState::Kind::wake: return QStringLiteral("wake");
    case SurfaceState::Kind::recording: return QStringLiteral("recording");
    case SurfaceState::Kind::message: return QStringLiteral("message");
    case SurfaceState::Kind::status: return QStringLiteral("status");
    case SurfaceState::Kind::celebration: return QStringLiteral("celebration");
    case SurfaceState::Kind::hidden: return QStringLiteral("hidden");
    case SurfaceState::Kind::rest: return QStringLiteral("rest");
    case SurfaceState::Kind::open: return QStringLiteral("open");
    case SurfaceState::Kind::allClear: return QStringLiteral("allClear");
    }
    return {};
}

} // namespace vq
