#include "pill/PillState.h"

#include "coach/TipRegistry.h"
#include "core/Clock.h"
#include "core/LocaleText.h"
#include "core/Localized.h"
#include "kit/TextMeasure.h"
#include "pill/CelebrationText.h"

#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace vq {

namespace {

const QList<float> kQuietLevels(PillState::kLevelCount, PillState::kLevelFloor);

QColor blend(const QColor& from, const QColor& to, double t)
{
    auto mix = [t](double a, double b) { return a + (b - a) * t; };
    return QColor::fromRgbF(float(mix(from.redF(), to.redF())), float(mix(from.greenF(), to.greenF())),
                            float(mix(from.blueF(), to.blueF())), 1.0f);
}

} // namespace

PillState::PillState(bool sessionShown, QObject* parent)
    : QObject(parent), m_sessionShown(sessionShown), m_levels(kQuietLevels)
{ }

PillState::~PillState() = default;

// --- Session, take and phase -----------------------------------------------------------------

void PillState::setPhase(const Phase& phase)
{
    const bool changed = !(phase == m_phase);
    m_phase = phase;
    Q_EMIT phaseChanged();
    Q_EMIT surfaceChanged();
    if (!changed)
        return;
    syncBarStatus();
    if (!m_phase.is(Phase::Kind::idle) && m_message)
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
    if (!m_sessionShown && m_message)
        Q_EMIT surfaceTaken();
}

void PillState::setHandsFree(bool value)
{
    assign(m_handsFree, value, &PillState::isHandsFreeChanged);
    Q_EMIT surfaceChanged();
}

void PillState::setCanCancelTakes(bool value)
{
    const bool changed = value != m_canCancelTakes;
    assign(m_canCancelTakes, value, &PillState::canCancelTakesChanged);
    Q_EMIT surfaceChanged();
    if (changed)
        syncBarStatus();
}

void PillState::setPointerOver(bool value)
{
    assign(m_pointerOver, value, &PillState::isPointerOverChanged);
    Q_EMIT surfaceChanged();
}

void PillState::reset(bool handsFree)
{
    assign(m_take, m_take + 1, &PillState::takeChanged);
    Q_EMIT capsuleKeyChanged();
    setPhase(Phase::recording());
    setHandsFree(handsFree);

    setHoldTip(std::nullopt);
    setMicQuietHint(std::nullopt);
    setMicHintPickerOpen(false);
    setLineTip(std::nullopt);
    setBarTip(std::nullopt);

    setExpanded(false);
    setPointerOver(false);
    setRemainingSeconds(std::nullopt);
    setNudge(std::nullopt);
    setGateQuiet(false);
    setMessageDetailShown(false);

    setStyleTag(std::nullopt);
    setStyleTagShown(false);
    setMicMenu(std::nullopt);
    setMicMenuHovered(std::nullopt);
    micMenuRowFrames.clear();
    m_micMenuFrame = QRectF();

    setOpenedFinding(0);
    setFindingsPending(false);
    assign(m_levels, kQuietLevels, &PillState::levelsChanged);
    setCorrection(std::nullopt);
    setCorrectionNotice(std::nullopt);

    endChat();
}

void PillState::pushLevel(float level)
{
    QList<float> levels = m_levels;
    if (!levels.isEmpty())
        levels.removeFirst();
    levels.append(std::max(level, kLevelFloor));
    assign(m_levels, levels, &PillState::levelsChanged);
}

void PillState::endChat()
{
    setChatting(false);
    setChat({});
    setDraft(QString());
    setComposerFocused(false);
    setDictatingFollowUp(false);
    setTranscribingFollowUp(false);
    setComposerNotice(std::nullopt);
}

// --- Resting bar -----------------------------------------------------------------------------

void PillState::setBarResident(bool value)
{
    const bool changed = value != m_barResident;
    assign(m_barResident, value, &PillState::barResidentChanged);
    Q_EMIT surfaceChanged();
    if (changed)
        syncBarStatus();
}

void PillState::setBarAnchor(BarAnchor anchor) { assign(m_barAnchor, anchor, &PillState::barAnchorChanged); }

void PillState::setBarDragging(bool value) { assign(m_barDragging, value, &PillState::barDraggingChanged); }

void PillState::setHiddenNotice(const std::optional<QDateTime>& until)
{
    assign(m_hiddenNotice, until, &PillState::hiddenNoticeChanged);
}

void PillState::setPreviewBar(const BarSnapshot& snapshot)
{
    assign(m_bar, snapshot, &PillState::barChanged);
    Q_EMIT surfaceChanged();
}

void PillState::setBarApp(const std::optional<FloatBarApp>& app) { assign(m_barApp, app, &PillState::barAppChanged); }

void PillState::setBarTip(const std::optional<ProTip>& tip) { assign(m_barTip, tip, &PillState::barTipChanged); }

// --- Level meter, capsule and countdown ------------------------------------------------------

void PillState::setMicSymbol(const QString& symbol) { assign(m_micSymbol, symbol, &PillState::micSymbolChanged); }

void PillState::setStyleTag(const std::optional<StyleTag>& tag)
{
    assign(m_styleTag, tag, &PillState::styleTagChanged);
    Q_EMIT surfaceChanged();
}

void PillState::setStyleTagShown(bool value)
{
    assign(m_styleTagShown, value, &PillState::styleTagShownChanged);
    Q_EMIT surfaceChanged();
}

void PillState::setStyleTagWidth(double width)
{
    assign(m_styleTagWidth, width, &PillState::styleTagWidthChanged);
    Q_EMIT surfaceChanged();
}

void PillState::setCapsuleMeasure(const std::optional<CapsuleMeasure>& measure)
{
    assign(m_capsuleMeasure, measure, &PillState::capsuleMeasureChanged);
    Q_EMIT surfaceChanged();
}

void PillState::reportCapsuleWidth(const QString& key, double width)
{
    const CapsuleMeasure measure{key, width};
    if (m_capsuleMeasure != measure)
        setCapsuleMeasure(measure);
}

void PillState::setRemainingSeconds(const std::optional<int>& seconds)
{
    assign(m_remainingSeconds, seconds, &PillState::remainingSecondsChanged);
}

void PillState::setNudge(const std::optional<SpeechNudge>& nudge) { assign(m_nudge, nudge, &PillState::nudgeChanged); }

void PillState::setGateQuiet(bool value) { assign(m_gateQuiet, value, &PillState::gateQuietChanged); }

void PillState::setMicQuietHint(const std::optional<QString>& deviceName)
{
    assign(m_micQuietHint, deviceName, &PillState::micQuietHintChanged);
}

void PillState::setMicHintPickerOpen(bool value)
{
    assign(m_micHintPickerOpen, value, &PillState::micHintPickerOpenChanged);
}

// --- Microphone menu -------------------------------------------------------------------------

void PillState::setMicMenu(const std::optional<QList<MicMenuRow>>& rows)
{
    assign(m_micMenu, rows, &PillState::micMenuChanged);
}

void PillState::setMicMenuSelected(const QString& id)
{
    assign(m_micMenuSelected, id, &PillState::micMenuSelectedChanged);
}

void PillState::setMicMenuHovered(const std::optional<QString>& id)
{
    assign(m_micMenuHovered, id, &PillState::micMenuHoveredChanged);
}

void PillState::setMicMenuHoveredText(const QString& id)
{
    setMicMenuHovered(id.isNull() ? std::nullopt : std::optional(id));
}

QVariantList PillState::micMenuRows() const
{
    QVariantList rows;
    for (const MicMenuRow& row : m_micMenu.value_or(QList<MicMenuRow>())) {
        rows.append(QVariantMap{{QStringLiteral("id"), row.id},
                                {QStringLiteral("name"), row.name},
                                {QStringLiteral("symbol"), row.symbol}});
    }
    return rows;
}

// --- Coach card, chat and tips ---------------------------------------------------------------

void PillState::setExpanded(bool value) { assign(m_expanded, value, &PillState::isExpandedChanged); }
void PillState::setOpenedFinding(int index) { assign(m_openedFinding, index, &PillState::openedFindingChanged); }
void PillState::setCard(int counter) { assign(m_card, counter, &PillState::cardChanged); }
void PillState::setFindingsPending(bool value) { assign(m_findingsPending, value, &PillState::findingsPendingChanged); }
void PillState::setTipClock(const std::optional<TipClock>& clock)
{
    assign(m_tipClock, clock, &PillState::tipClockChanged);
}
void PillState::setHoldTip(const std::optional<ProTip>& tip) { assign(m_holdTip, tip, &PillState::holdTipChanged); }
void PillState::setLineTip(const std::optional<ProTip>& tip) { assign(m_lineTip, tip, &PillState::lineTipChanged); }
void PillState::setChatting(bool value) { assign(m_chatting, value, &PillState::isChattingChanged); }
void PillState::setChat(const QList<CoachChatTurn>& turns) { assign(m_chat, turns, &PillState::chatChanged); }
void PillState::setDraft(const QString& text)
{
    if (text == m_draft)
        return;
    assign(m_draft, text, &PillState::draftChanged);
    // Typing (or dictated words joining the draft) takes the notice away.
    setComposerNotice(std::nullopt);
}
void PillState::setComposerFocused(bool value) { assign(m_composerFocused, value, &PillState::composerFocusedChanged); }
void PillState::setDictatingFollowUp(bool value)
{
    assign(m_dictatingFollowUp, value, &PillState::isDictatingFollowUpChanged);
}
void PillState::setTranscribingFollowUp(bool value)
{
    assign(m_transcribingFollowUp, value, &PillState::isTranscribingFollowUpChanged);
}
void PillState::setComposerNotice(const std::optional<QString>& notice)
{
    assign(m_composerNotice, notice, &PillState::composerNoticeChanged);
}
void PillState::setCorrection(const std::optional<QString>& text)
{
    assign(m_correction, text, &PillState::correctionChanged);
}
void PillState::setCorrectionNotice(const std::optional<QString>& notice)
{
    assign(m_correctionNotice, notice, &PillState::correctionNoticeChanged);
}

// --- Message and pointer ---------------------------------------------------------------------

void PillState::setMessage(const std::optional<ShownMessage>& message)
{
    assign(m_message, message, &PillState::messageChanged);
    Q_EMIT capsuleKeyChanged();
    Q_EMIT surfaceChanged();
}

void PillState::setMessageDetailShown(bool value)
{
    assign(m_messageDetailShown, value, &PillState::messageDetailShownChanged);
}

void PillState::setPointerTarget(const std::optional<Target>& target)
{
    assign(m_pointerTarget, target, &PillState::pointerTargetChanged);
}

// --- Derived values --------------------------------------------------------------------------

QString PillState::capsuleKey() const
{
    if (m_message)
        return QStringLiteral("message-%1-%2").arg(m_take).arg(m_message->def.id.rawValue());
    return QStringLiteral("recording-%1").arg(m_take);
}

std::optional<std::pair<QString, QString>> PillState::nudgeText() const
{
    if (!m_nudge)
        return std::nullopt;
    switch (m_nudge->kind()) {
    case SpeechNudge::Kind::stopping:
        return std::pair(localized("pill.nudge.stopping %lld", qint64(m_nudge->seconds())),
                         localized("pill.nudge.stopping.help %lld", qint64(m_nudge->seconds())));
    case SpeechNudge::Kind::quiet: return std::pair(localized("pill.nudge.quiet"), localized("pill.nudge.quiet.help"));
    case SpeechNudge::Kind::stillThere:
        return std::pair(localized("pill.nudge.stillThere"), localized("pill.nudge.stillThere.help"));
    case SpeechNudge::Kind::noSpeech:
    case SpeechNudge::Kind::autoFinish: break;
    }
    return std::nullopt;
}

QString PillState::nudgeWord() const
{
    const auto text = nudgeText();
    return text ? text->first : QString();
}

QString PillState::nudgeHelp() const
{
    const auto text = nudgeText();
    return text ? text->second : QString();
}

std::optional<QColor> PillState::urgencyTint() const
{
    if (!m_remainingSeconds)
        return std::nullopt;
    double f = 0;
    if (countdownLead >= 1)
        f = 1.0 - double(*m_remainingSeconds) / double(countdownLead);
    if (std::isnan(f))
        f = 0;
    f = std::clamp(f, 0.0, 1.0);
    static const QColor yellow(242, 201, 76);
    static const QColor red(229, 72, 77);
    const QColor orange = stoppingTint();
    if (f < 0.5)
        return blend(yellow, orange, 2 * f);
    return blend(orange, red, 2 * (f - 0.5));
}

QVariant PillState::remainingSecondsValue() const
{
    return m_remainingSeconds ? QVariant(*m_remainingSeconds) : QVariant();
}

std::optional<QString> PillState::statusWords(const Phase& phase)
{
    switch (phase.kind()) {
    case Phase::Kind::processing: return localized("pill.status.transcribing");
    case Phase::Kind::coaching: return localized("pill.status.coaching");
    case Phase::Kind::retrying:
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
    return std::ceil(width) + 1;
}

bool PillState::statusClosable() const { return m_phase.is(Phase::Kind::coaching) || m_canCancelTakes; }

void PillState::syncBarStatus()
{
    std::optional<BarStatus> status;
    if (m_sessionShown && m_barResident) {
        if (const auto words = statusWords(m_phase))
            status = BarStatus{statusWordWidth(*words), statusClosable()};
    }
    if (status == m_barModel.status)
        return;
    m_barModel.status = status;
    m_bar.status = status;
    Q_EMIT barChanged();
    Q_EMIT surfaceChanged();
}

// --- The projection --------------------------------------------------------------------------

SurfaceState PillState::barBase() const
{
    if (!m_barResident)
        return SurfaceState::hidden();
    switch (m_bar.stage.kind()) {
    case BarStage::Kind::wake: return SurfaceState::wake(m_bar.stage.amount());
    case BarStage::Kind::open: return SurfaceState::open();
    case BarStage::Kind::rest: break;
    }
    return SurfaceState::rest();
}

SurfaceState PillState::surface() const
{
    const SurfaceState base = barBase();
    if (!m_sessionShown)
        return base;
    if (m_message)
        return SurfaceState::message(messageSpec(*m_message));
    switch (m_phase.kind()) {
    case Phase::Kind::idle:
    case Phase::Kind::tip:
    case Phase::Kind::translated:
    case Phase::Kind::proTip: return base;
    case Phase::Kind::recording:
        return SurfaceState::recording(measuredCapsule(capsuleKey()).value_or(SurfaceLayout::kRecordingWidth) +
                                       styleTagShare());
    case Phase::Kind::processing:
    case Phase::Kind::retrying:
    case Phase::Kind::coaching: {
        BarStatus status;
        if (m_bar.status)
            status = *m_bar.status;
        else
            status = BarStatus{statusWordWidth(statusWords(m_phase).value_or(QString())), statusClosable()};
        StatusLook look = StatusLook::alone(m_pointerOver);
        if (m_barResident) {
            switch (m_bar.stage.kind()) {
            case BarStage::Kind::wake: look = StatusLook::wake(m_bar.stage.amount()); break;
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
    spec.textWidth = TextMeasure::points(message.text, 13, FontWeight::medium);
    if (message.detail)
        spec.textWidth = std::max(spec.textWidth, TextMeasure::points(*message.detail, 12, FontWeight::regular));
    if (d.action)
        spec.actionWidth = TextMeasure::points(localized(messageActionKey(*d.action)), 12, FontWeight::semibold) + 24;
    const bool recording = m_phase.is(Phase::Kind::recording);
    spec.controls = d.controls;
    if (d.takeEffect.kind() == TakeEffect::Kind::continueTake && !recording)
        spec.controls = {};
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
    for (const QString& word : words.mid(0, 3))
        parts.append(QChar(0x2018) + word + QChar(0x2019));
    const QString sentence = localized("pill.celebrate.saidYourself %@", LocaleText::joinedList(parts));
    return {sentence, parts};
}

double PillState::celebrationTextWidth(const QStringList& words)
{
    const auto [sentence, parts] = sentenceParts(words);
    return std::ceil(CelebrationText::width(CelebrationText::runs(sentence, parts))) + 1;
}

double PillState::styleTagShare() const
{
    if (!m_phase.is(Phase::Kind::recording) || !m_styleTag || !m_styleTagShown)
        return 0;
    // The tag's trailing gap (11 beside the end caps, else 8) less its pull-in (none beside the
    // end caps, else 11), as the capsule lays the tag out.
    return m_handsFree ? m_styleTagWidth + 11 : m_styleTagWidth + 8 - 11;
}

std::optional<double> PillState::measuredCapsule(const QString& key) const
{
    if (m_capsuleMeasure && m_capsuleMeasure->key == key)
        return m_capsuleMeasure->width;
    return std::nullopt;
}

void PillState::publishBar(double now)
{
    const BarSnapshot next(m_barModel, now);
    if (next == m_bar)
        return;
    const BarStage oldStage = m_bar.stage;
    const bool hadSheet = m_bar.sheet.has_value();
    m_bar = next;
    Q_EMIT barChanged();
    Q_EMIT surfaceChanged();
    if (next.stage == BarStage::open && !(oldStage == BarStage::open))
        Q_EMIT barOpened();
    if (m_barTip) {
        const ProTipAnchor anchor = TipRegistry::def(m_barTip->id()).anchor;
        const bool buttonGone = (anchor == ProTipAnchor::barTranslate || anchor == ProTipAnchor::barTransforms) &&
            !(next.stage == BarStage::open);
        const bool covered = next.sheet.has_value() && !hadSheet;
        if (buttonGone || covered)
            setBarTip(std::nullopt);
    }
}

void PillState::restBar()
{
    BarModel& m = m_barModel;
    if (m.stage == BarStage::rest && !m.sheet && !m.hover)
        return;
    m.stage = BarStage::rest;
    m.hover.reset();
    m.labelButton.reset();
    m.labelWarmUntil.reset();
    m.sheet.reset();
    m.heldOpenUntil.reset();
    publishBar(Clock::shared().uptimeSeconds());
}

void PillState::toggleBarSheet(BarSheet sheet)
{
    m_barModel.sheet = m_barModel.sheet == sheet ? std::nullopt : std::optional(sheet);
    m_barModel.recentLeftAt.reset();
    if (sheet == BarSheet::settings)
        Q_EMIT barAppSheetToggled();
    publishBar(Clock::shared().uptimeSeconds());
}

bool PillState::pasteFromBar(int count, int offset, const QString& origin)
{
    m_log.notice("bar paste from ", origin, ": count ", count, ", offset ", offset);
    const bool pasted = onBarPaste ? onBarPaste(count, offset) : false;
    const double now = Clock::shared().uptimeSeconds();
    if (pasted) {
        m_barModel.flash = BarFlash::pasted;
        m_barModel.flashUntil = now + kFlashSeconds;
        m_barModel.sheet.reset();
        m_barModel.recentSpent = true;
        m_barModel.recentLeftAt.reset();
        publishBar(now);
        return true;
    }
    if (!m_barModel.sheet)
        return false;
    m_barModel.sheet.reset();
    publishBar(now);
    return false;
}

bool PillState::messageTakesPointer() const
{
    if (!m_message)
        return false;
    const MessageDef& d = m_message->def;
    return d.sticky() || d.action.has_value() || MessageCatalog::detail(d.id).has_value();
}

bool PillState::isInteractive() const
{
    switch (m_phase.kind()) {
    case Phase::Kind::recording:
    case Phase::Kind::tip:
    case Phase::Kind::translated:
    case Phase::Kind::proTip:
    case Phase::Kind::celebrating:
    case Phase::Kind::coaching: return true;
    case Phase::Kind::processing:
    case Phase::Kind::retrying: return m_canCancelTakes || messageTakesPointer();
    case Phase::Kind::idle:
    case Phase::Kind::coachClear: break;
    }
    return messageTakesPointer();
}

bool PillState::cardOnScreen() const { return m_sessionShown && m_phase.isCard(); }

void PillState::closeStatus()
{
    if (m_phase.is(Phase::Kind::coaching))
        Q_EMIT dismissCoachingRequested();
    else
        Q_EMIT cancelTakesRequested();
}

// --- The views' forms ------------------------------------------------------------------------

void PillState::barTransform(const QString& transform)
{
    static const QList<std::pair<QString, Transform>> names{
        {QStringLiteral("proofread"), Transform::proofread},
        {QStringLiteral("polish"), Transform::polish},
        {QStringLiteral("prompt"), Transform::prompt},
        {QStringLiteral("nativize"), Transform::nativize},
    };
    for (const auto& [name, value] : names) {
        if (name == transform) {
            Q_EMIT barTransformRequested(value);
            return;
        }
    }
}

namespace {

const QList<std::pair<QString, BarSheet>>& sheetNames()
{
    static const QList<std::pair<QString, BarSheet>> names{
        {QStringLiteral("recent"), BarSheet::recent},
        {QStringLiteral("settings"), BarSheet::settings},
        {QStringLiteral("transforms"), BarSheet::transforms},
        {QStringLiteral("hide"), BarSheet::hide},
    };
    return names;
}

} // namespace

void PillState::toggleBarSheetNamed(const QString& sheet)
{
    for (const auto& [name, value] : sheetNames()) {
        if (name == sheet)
            return toggleBarSheet(value);
    }
}

QString PillState::barSheetName() const
{
    for (const auto& [name, value] : sheetNames()) {
        if (m_bar.sheet == value)
            return name;
    }
    return {};
}

void PillState::messageAction()
{
    if (m_message && m_message->def.action)
        Q_EMIT messageActionRequested(*m_message->def.action);
}

QString PillState::barStageName() const
{
    switch (m_bar.stage.kind()) {
    case BarStage::Kind::wake: return QStringLiteral("wake");
    case BarStage::Kind::open: return QStringLiteral("open");
    case BarStage::Kind::rest: break;
    }
    return QStringLiteral("rest");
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
