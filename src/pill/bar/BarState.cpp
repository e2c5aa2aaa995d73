/*
 * Keeps the bar's live model and its published snapshot apart: the bar's actions change the model
 * first, then publishBar() builds a snapshot from it, compares that with the last one and notifies
 * on a difference. The name getters read the snapshot, while toggleBarSheet() decides by the
 * model, which may be ahead until the next publish. setStatus() writes both sides itself, and
 * setPreviewBar() only the snapshot.
 */
#include "pill/bar/BarState.h"

#include "coach/findings/TipRegistry.h"
#include "core/Clock.h"
#include "pill/PillFields.h"

namespace vq {

BarState::BarState(QObject* parent) : QObject(parent) { }

BarState::~BarState() = default;

void BarState::setBarResident(bool value)
{
    assignNotifying(this, m_barResident, value, &BarState::barResidentChanged);
}

void BarState::setBarAnchor(BarAnchor anchor)
{
    assignNotifying(this, m_barAnchor, anchor, &BarState::barAnchorChanged);
}

void BarState::setBarDragging(bool value)
{
    assignNotifying(this, m_barDragging, value, &BarState::barDraggingChanged);
}

void BarState::setHiddenNotice(const std::optional<QDateTime>& until)
{
    assignNotifying(this, m_hiddenNotice, until, &BarState::hiddenNoticeChanged);
}

// Leaves m_barModel alone, so the next publishBar() compares the model with this preview and
// replaces it if they differ.
void BarState::setPreviewBar(const BarSnapshot& snapshot)
{
    assignNotifying(this, m_bar, snapshot, &BarState::barChanged);
}

void BarState::setStatus(const std::optional<BarStatus>& status)
{
    if (status == m_barModel.status)
        return;
    // Both copies take the status, so the next publishBar() finds no difference on its account.
    // barChanged is emitted here without the opening and tip checks made there.
    m_barModel.status = status;
    m_bar.status = status;
    Q_EMIT barChanged();
}

void BarState::setBarApp(const std::optional<FloatBarApp>& app)
{
    assignNotifying(this, m_barApp, app, &BarState::barAppChanged);
}

void BarState::setBarTip(const std::optional<ProTip>& tip)
{
    assignNotifying(this, m_barTip, tip, &BarState::barTipChanged);
}

// `field` is one of the model's own frames, changed in place. No snapshot is built for it:
// FloatBar::hitRects() reads the frame straight from the model.
void BarState::setFrame(QRectF& field, const QRectF& frame)
{
    if (replaceFrame(field, frame))
        Q_EMIT framesChanged();
}

void BarState::publishBar(double now)
{
    const BarSnapshot next(m_barModel, now);
    if (next == m_bar)
        return;
    // Taken before m_bar is overwritten, since an opening and a newly covering sheet show only by
    // comparing old with new.
    const BarStage oldStage = m_bar.stage;
    const bool hadSheet = m_bar.sheet.has_value();
    m_bar = next;
    Q_EMIT barChanged();
    if (next.stage == BarStage::open && !(oldStage == BarStage::open))
        Q_EMIT barOpened();
    if (m_barTip) {
        const ProTipAnchor anchor = TipRegistry::def(m_barTip->id()).anchor;
        const bool buttonGone = (anchor == ProTipAnchor::barTranslate || anchor == ProTipAnchor::barTransforms) &&
            !(next.stage == BarStage::open);
        // Only the step from no sheet to a sheet counts: going from recent to settings leaves the
        // tip.
        const bool covered = next.sheet.has_value() && !hadSheet;
        if (buttonGone || covered)
            setBarTip(std::nullopt);
    }
}

void BarState::restBar()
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

void BarState::toggleBarSheet(BarSheet sheet)
{
    // An empty optional never equals a sheet, so with none open `sheet` opens; with recent open,
    // asking for settings replaces it in one step.
    m_barModel.sheet = m_barModel.sheet == sheet ? std::nullopt : std::optional(sheet);
    m_barModel.recentLeftAt.reset();
    // Emitted before the publish, so a directly connected slot still reads the old sheet from the
    // snapshot.
    if (sheet == BarSheet::settings)
        Q_EMIT barAppSheetToggled();
    publishBar(Clock::shared().uptimeSeconds());
}

bool BarState::pasteFromBar(int count, int offset, const QString& origin)
{
    m_log.notice("bar paste from ", origin, ": count ", count, ", offset ", offset);
    const bool pasted = onBarPaste ? onBarPaste(count, offset) : false;
    // Read after the callback, so the time the paste takes is not deducted from the flash.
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

// Names match exactly, case included; one outside the table emits nothing.
void BarState::barTransform(const QString& transform)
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

void BarState::toggleBarSheetNamed(const QString& sheet)
{
    for (const auto& [name, value] : sheetNames()) {
        if (name == sheet)
            return toggleBarSheet(value);
    }
}

QString BarState::barSheetName() const
{
    // An empty optional equals none of the values, so without a sheet the loop falls through to
    // the empty string.
    for (const auto& [name, value] : sheetNames()) {
        if (m_bar.sheet == value)
            return name;
    }
    return {};
}

QString BarState::barStageName() const
{
    switch (m_bar.stage.kind()) {
    case BarStage::Kind::wake: return QStringLiteral("wake");
    case BarStage::Kind::open: return QStringLiteral("open");
    case BarStage::Kind::rest: break;
    }
    return QStringLiteral("rest");
}

} // namespace vq
