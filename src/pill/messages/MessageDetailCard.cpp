/*
 * Builds the card that explains the shown message, works out where it stands and runs its buttons.
 * Changes of the message, its detail flag, the surface or the bar's anchor lead to refresh, which
 * rebuilds the card from the pill and notifies the view. The view asks frameFor for a place,
 * reports the frame it drew, and passes presses back by index. The pill, translate mode and
 * actions are held weakly, so each is tested before use.
 */
#include "pill/messages/MessageDetailCard.h"

#include "core/Localized.h"
#include "pill/PillFollow.h"
#include "pill/bar/BarState.h"
#include "pill/messages/MessageCatalog.h"
#include "pill/messages/MessageState.h"
#include "pill/surface/SurfaceLayout.h"

namespace vq {

namespace {

// Actions the card runs without the detail actions: a retry of the take and the spoken languages.
bool runsAlone(const DetailAction& action)
{
    return action.kind() == DetailAction::Kind::retry || action == DetailAction::open(DetailPlace::spokenLanguages);
}

} // namespace

void MessageDetailCard::setPill(PillState* pill)
{
    if (!followPill(m_pill, pill, this, &MessageDetailCard::refresh, &MessageState::messageChanged,
                    &MessageState::messageDetailShownChanged, &PillState::surfaceChanged, &BarState::barAnchorChanged))
        return;
    refresh();
}

void MessageDetailCard::setTranslate(TranslateMode* translate)
{
    if (m_translate == translate)
        return;
    m_translate = translate;
    Q_EMIT changed();
}

void MessageDetailCard::setActions(DetailActions* actions)
{
    if (m_actions == actions)
        return;
    m_actions = actions;
    // Whether actions are present decides which buttons content keeps, so the card is rebuilt; the
    // translate mode has no part in that and setTranslate only notifies.
    refresh();
}

void MessageDetailCard::refresh()
{
    m_card = m_pill ? content(*m_pill, m_actions != nullptr) : std::nullopt;
    // With no card left, the stored frame is emptied here without waiting for the view to report
    // it gone.
    if (m_pill && !m_card)
        m_pill->message().setMessageDetailFrame({});
    Q_EMIT changed();
}

std::optional<RichDetailCard> MessageDetailCard::content(const PillState& pill, bool allActions)
{
    if (!pill.message().messageDetailShown() || !pill.message().shown() ||
        pill.surface().kind() != SurfaceState::Kind::message)
        return std::nullopt;
    const std::optional<RichDetail> detail = MessageCatalog::detail(pill.message().shown()->def.id);
    if (!detail)
        return std::nullopt;
    RichDetailCard card;
    card.symbol = detail->symbol;
    if (detail->titleKey)
        card.title = localized(*detail->titleKey);
    card.detail = localized(detail->bodyKey);
    card.control = detail->control;
    // press takes its index from this filtered list, not from the catalogue's own buttons.
    for (const DetailButton& b : detail->buttons)
        if (allActions || runsAlone(b.action))
            card.buttons.append({localized(b.titleKey), b.action});
    return card;
}

QRectF MessageDetailCard::place(const PillState& pill, QSizeF size)
{
    const BarLayout layout = pill.bar().barLayout();
    const SurfaceSpec spec = SurfaceLayout::spec(pill.surface(), layout);
    // y grows downwards: with the surface's top at 100 and a card 60 high, the bottom is 92 and
    // the top 32.
    const double bottom = spec.frame.top() - kGap;
    return {layout.standingLeft(size.width()), bottom - size.height(), size.width(), size.height()};
}

QRectF MessageDetailCard::frameFor(double width, double height) const
{
    return m_pill ? place(*m_pill, QSizeF(width, height)) : QRectF();
}

void MessageDetailCard::reportFrame(const QRectF& frame)
{
    if (m_pill)
        m_pill->message().setMessageDetailFrame(m_card ? frame : QRectF());
}

void MessageDetailCard::press(int index)
{
    if (!m_card || !m_pill || index < 0 || index >= m_card->buttons.size())
        return;
    // Copied first, because running the action can change the message, and refresh then replaces
    // m_card along with its buttons.
    const DetailAction action = m_card->buttons[index].action;
    // The callback holds its own weak pointer, so it does nothing if it is run after the pill is
    // gone.
    QPointer<PillState> pill = m_pill;
    const auto retry = [pill] {
        if (pill)
            Q_EMIT pill->message().messageActionRequested(MessageAction::retry);
    };
    if (m_actions)
        m_actions->perform(action, retry);
    else if (action.kind() == DetailAction::Kind::retry)
        retry();
    else if (action == DetailAction::open(DetailPlace::spokenLanguages) && m_translate)
        m_translate->openSpokenLanguages();
}

} // namespace vq
