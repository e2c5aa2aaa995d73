/*
 * Holds a translation for its card and runs the short "copied" state. copySaid() passes the text
 * to the callback, raises the flag and starts a timer that lowers it again. Pending timers are
 * listed in m_resets so the destructor can cancel them, as their callbacks use this object.
 */
#include "cards/TranslatedCard.h"

#include "cards/ProgressLine.h"
#include "pill/TranslateWording.h"

namespace vq {

TranslatedCard::TranslatedCard(std::function<void(const QString&)> copyText, QObject* parent)
    : QObject(parent), m_copyText(std::move(copyText))
{ }

TranslatedCard::~TranslatedCard()
{
    for (const Clock::TimerId id : std::as_const(m_resets))
        Clock::shared().cancelTimer(id);
}

void TranslatedCard::setCard(const TranslationCard& card, const std::optional<QString>& spoken)
{
    m_card = card;
    m_title = TranslateWording::cardTitle(spoken);
    Q_EMIT changed();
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
        // The id is read through a shared pointer because it is known only after startTimer has
        // returned.
        m_resets.removeOne(*id);
        // A later timer finds the flag already down and signals nothing.
        if (m_copied) {
            m_copied = false;
            Q_EMIT copiedChanged();
        }
    });
    m_resets.append(*id);
}

} // namespace vq
