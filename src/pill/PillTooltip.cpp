/*
 * Chooses the tooltip's card from the pill's state and works out where it stands. Each followed
 * change runs refresh(), which rebuilds the card and emits changed(); frameFor() then places the
 * card for its drawn size, and reportFrame() hands the drawn frame back to the model while the
 * card takes clicks. overBarTranslate() separates the bar's label from the pill's own controls in
 * the choice, the placing and the reporting, so these agree on which case holds.
 */
#include "pill/PillTooltip.h"

#include "core/Localized.h"
#include "pill/PillFollow.h"
#include "pill/bar/BarState.h"
#include "pill/bar/FloatBar.h"
#include "pill/sheets/MicMenuState.h"
#include "pill/surface/CapsuleState.h"

namespace vq {

void PillTooltip::setPill(PillState* pill)
{
    // These signals cover the state that content() and place() read. A new input there needs its
    // signal here, or the card goes stale.
    if (!followPill(m_pill, pill, this, &PillTooltip::refresh, &PillState::pointerTargetChanged,
                    &MicMenuState::micMenuChanged, &CapsuleState::nudgeChanged, &PillState::surfaceChanged,
                    &BarState::barAnchorChanged, &BarState::barChanged, &BarState::barTipChanged))
        return;
    refresh();
}

void PillTooltip::setTranslate(TranslateMode* translate)
{
    if (m_translate == translate)
        return;
    // Without this, changes of the previous mode would go on refreshing the tooltip.
    if (m_translate)
        disconnect(m_translate, nullptr, this, nullptr);
    m_translate = translate;
    if (m_translate)
        connect(m_translate, &TranslateMode::changed, this, &PillTooltip::refresh);
    refresh();
}

void PillTooltip::refresh()
{
    // The card is replaced first because clickable() reads it, and changed() comes last so that
    // readers find card and frames in step.
    m_card = m_pill ? content(*m_pill, m_translate) : std::nullopt;
    if (m_pill && !clickable()) {
        // Both frames are emptied, since the last clickable card may have stood over either the
        // bar or the pill.
        m_pill->setTooltipFrame({});
        m_pill->bar().setBarLabelFrame({});
    }
    Q_EMIT changed();
}

RichDetailCard PillTooltip::card(PillTarget target, const PillState& pill, const TranslateMode* translate)
{
    switch (target) {
    case PillTarget::mic: return RichDetailCard::plainTooltip(localized("pill.mic.help"));
    case PillTarget::translate:
        // Without a mode object the card falls back to a plain caption.
        return translate ? translate->tooltip() : RichDetailCard::plainTooltip(localized("floatbar.app.translate"));
    case PillTarget::discard: return RichDetailCard::plainTooltip(localized("pill.discard.help"));
    case PillTarget::insert: return RichDetailCard::plainTooltip(localized("pill.insert.help"));
    case PillTarget::nudge: return RichDetailCard::plainTooltip(pill.capsule().nudgeHelp());
    }
    return {};
}

bool PillTooltip::overBarTranslate(const PillState& pill)
{
    const BarSnapshot& bar = pill.bar().snapshot();
    return bar.stage == BarStage::open && bar.label == ButtonID::translate && !bar.flash && !pill.cardOnScreen() &&
        !pill.bar().barTip();
}

std::optional<RichDetailCard> PillTooltip::content(const PillState& pill, const TranslateMode* translate)
{
    // Tested first because the bar's label needs no pointer target.
    if (overBarTranslate(pill))
        return card(PillTarget::translate, pill, translate);
    if (!pill.pointerTarget() || pill.micMenu().rows())
        return std::nullopt;
    return card(*pill.pointerTarget(), pill, translate);
}

QRectF PillTooltip::place(const PillState& pill, QSizeF size)
{
    const BarLayout layout = pill.bar().barLayout();
    if (overBarTranslate(pill))
        return FloatBar::labelRect(ButtonID::translate, size, layout, pill.bar().snapshot().status);
    const SurfaceSpec spec = SurfaceLayout::spec(pill.surface(), layout);
    // Stays empty for the nudge and when nothing is targeted; the card is then centred on the
    // whole surface.
    std::optional<double> x;
    if (pill.pointerTarget()) {
        switch (*pill.pointerTarget()) {
        case PillTarget::mic: x = SurfaceLayout::tooltipCenterX(MessageControl::mic, spec); break;
        case PillTarget::translate: x = SurfaceLayout::tooltipCenterX(MessageControl::translate, spec); break;
        case PillTarget::discard: x = SurfaceLayout::tooltipCenterX(MessageControl::leftCap, spec); break;
        case PillTarget::insert: x = SurfaceLayout::tooltipCenterX(MessageControl::rightCap, spec); break;
        case PillTarget::nudge: break;
        }
    }
    const double originX = spec.frame.left();
    // Measured from the surface's left edge. With that edge at 100, a control centred at 140 and a
    // card 60 wide, this is 40, and a centred bar puts the card's left side at 110.
    const double at = x.value_or(spec.frame.center().x()) - originX;
    // Centred over the control; at a side anchor also kept the panel's margin from its edges.
    const double left = layout.anchor == BarAnchor::center
        ? originX + at - size.width() / 2
        : originX + at - layout.centredOverBar(size.width(), at, originX);
    // Y grows downwards: a surface top of 300 puts the card's bottom at 294, and a card 28 high
    // starts at 266.
    const double bottom = spec.frame.top() - kGap;
    return {left, bottom - size.height(), size.width(), size.height()};
}

QString PillTooltip::accent() const
{
    return m_card && m_card->accent == RichDetailCard::Accent::translate ? QStringLiteral("translate")
                                                                         : QStringLiteral("primary");
}

bool PillTooltip::clickable() const
{
    // The card and both pointers are tested before use, so a missing mode makes the card
    // unclickable.
    return m_card && m_pill && (m_pill->pointerTarget() == PillTarget::translate || overBarTranslate(*m_pill)) &&
        m_translate && !m_translate->available();
}

QRectF PillTooltip::frameFor(double width, double height) const
{
    return m_pill ? place(*m_pill, QSizeF(width, height)) : QRectF();
}

void PillTooltip::reportFrame(const QRectF& frame)
{
    if (!m_pill)
        return;
    // Over the open bar the card's frame keeps the bar open while the pointer is on it.
    if (overBarTranslate(*m_pill))
        m_pill->bar().setBarLabelFrame(clickable() ? frame : QRectF());
    else
        m_pill->setTooltipFrame(clickable() ? frame : QRectF());
}

void PillTooltip::press(int index)
{
    // The index comes from the view, so a press with no card or outside the button list is
    // ignored.
    if (!m_card || index < 0 || index >= m_card->buttons.size())
        return;
    // A copy, so it does not depend on m_card, which refresh() replaces.
    const DetailAction action = m_card->buttons[index].action;
    // The tooltips' one button leads to the spoken languages.
    if (action == DetailAction::open(DetailPlace::spokenLanguages) && m_translate)
        m_translate->openSpokenLanguages();
}

} // namespace vq
