/*
 * Keeps one translated card's data for its properties and passes the person's actions on to the
 * attached card state. A phase change runs follow, which copies a translated phase's card through
 * setCard; that rebuilds the title and announces the change. Copying works apart from this, on the
 * shared clock.
 */
#include "coach/cards/TranslatedCard.h"

#include "coach/cards/ProgressLine.h"
#include "pill/sheets/TranslateWording.h"

#include <QClipboard>
#include <QGuiApplication>

namespace vq {

TranslatedCard::TranslatedCard(std::function<void(const QString&)> copyText, QObject* parent)
    : QObject(parent), m_copyText(std::move(copyText))
{ }

TranslatedCard::TranslatedCard(QObject* parent)
    : TranslatedCard([](const QString& text) { QGuiApplication::clipboard()->setText(text); }, parent)
{ }

TranslatedCard::~TranslatedCard()
{
    // The pending callbacks capture this, so they must not outlive the object.
    for (const Clock::TimerId id : std::as_const(m_resets))
        Clock::shared().cancelTimer(id);
}

void TranslatedCard::setCard(const TranslationCard& card, const std::optional<QString>& spoken)
{
    m_card = card;
    m_spoken = spoken;
    m_title = TranslateWording::cardTitle(spoken);
    Q_EMIT changed();
}

void TranslatedCard::setMetrics(const FindingsStackMetrics& metrics)
{
    m_metrics = metrics;
    Q_EMIT changed();
}

void TranslatedCard::setCardState(CardState* state)
{
    if (state == m_state)
        return;
    if (m_state)
        disconnect(m_state, nullptr, this, nullptr);
    m_state = state;
    if (m_state)
        connect(m_state, &CardState::phaseChanged, this, &TranslatedCard::follow);
    // Runs before cardStateChanged, so a listener already finds the new state's card in place.
    follow();
    Q_EMIT cardStateChanged();
}

void TranslatedCard::setSpoken(const QString& tag)
{
    m_spoken = tag.isEmpty() ? std::nullopt : std::optional<QString>(tag);
    setCard(m_card, m_spoken);
}

void TranslatedCard::follow()
{
    // In other phases, or with no state, the last card stays, and seeInHistory still uses its
    // entryId.
    if (m_state && m_state->phase().is(PillPhase::Kind::translated))
        setCard(m_state->phase().translationCard(), m_spoken);
}

void TranslatedCard::close()
{
    if (m_state)
        m_state->dismissTip();
}

void TranslatedCard::seeInHistory()
{
    if (m_state)
        m_state->seeTranslation(m_card.entryId);
}

void TranslatedCard::engage()
{
    if (m_state)
        m_state->tipEngaged();
}

QString TranslatedCard::progress() const
{
    return m_card.saidInEnglish.isEmpty() ? QString() : ProgressLine::sentence(m_card.saidInEnglish);
}

void TranslatedCard::copySaid()
{
    if (m_copyText)
        m_copyText(m_card.said);
    m_copied = true;
    Q_EMIT copiedChanged();
    // Each copy has its own reset: the first one due ends the "copied" face.
    const auto id = std::make_shared<Clock::TimerId>();
    *id = Clock::shared().startTimer(kCopiedMs, [this, id] {
        m_resets.removeOne(*id);
        if (m_copied) {
            m_copied = false;
            Q_EMIT copiedChanged();
        }
    });
    m_resets.append(*id);
}

} // namespace vq
