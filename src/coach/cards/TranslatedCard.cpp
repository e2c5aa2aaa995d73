#include "coach/cards/TranslatedCard.h"

#include "coach/cards/ProgressLine.h"
#include "pill/PillFollow.h"
#include "pill/sheets/TranslateWording.h"
#include "pill/surface/CardState.h"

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

void TranslatedCard::setPill(PillState* pill)
{
    if (!followPill(m_pill, pill, this, &TranslatedCard::follow, &PillState::phaseChanged))
        return;
    follow();
    Q_EMIT pillChanged();
}

void TranslatedCard::setSpoken(const QString& tag)
{
    m_spoken = tag.isEmpty() ? std::nullopt : std::optional<QString>(tag);
    setCard(m_card, m_spoken);
}

void TranslatedCard::follow()
{
    if (m_pill && m_pill->phase().is(PillPhase::Kind::translated))
        setCard(m_pill->phase().translationCard(), m_spoken);
}

void TranslatedCard::close()
{
    if (m_pill)
        m_pill->card().dismissTip();
}

void TranslatedCard::seeInHistory()
{
    if (m_pill)
        m_pill->card().seeTranslation(m_card.entryId);
}

void TranslatedCard::engage()
{
    if (m_pill)
        m_pill->card().tipEngaged();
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
