/*
 * Turns the help menu's actions into calls on the links given at construction. Mail passes through
 * feedbackMail(), which builds the link or returns nothing, and both pages pass through
 * openPage(), which drops an invalid or empty URL.
 */
#include "onboarding/HelpPillModel.h"

#include <QRegularExpression>

namespace vq {

HelpPillModel::HelpPillModel(QString supportAddress, QUrl privacy, QUrl terms, Links links, QObject* parent)
    : QObject(parent)
    , m_supportAddress(std::move(supportAddress))
    , m_privacy(std::move(privacy))
    , m_terms(std::move(terms))
    , m_links(std::move(links))
{ }

std::optional<QUrl> HelpPillModel::feedbackMail(const QString& address)
{
    // One plain address: no second recipient, header or body can ride along.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+$"));
    // Both sides of the @ need at least one character, so an empty address gives no mail.
    if (!plain.match(address).hasMatch())
        return std::nullopt;
    const QUrl mail(QStringLiteral("mailto:") + address);
    if (!mail.isValid())
        return std::nullopt;
    return mail;
}

void HelpPillModel::sendFeedback() const
{
    const auto mail = feedbackMail(m_supportAddress);
    // The link may be unset, and calling an empty std::function throws.
    if (mail && m_links.openMail)
        m_links.openMail(*mail);
}

void HelpPillModel::openPrivacy() const { openPage(m_privacy); }

void HelpPillModel::openTerms() const { openPage(m_terms); }

void HelpPillModel::openPage(const QUrl& page) const
{
    if (page.isValid() && !page.isEmpty() && m_links.openPage)
        m_links.openPage(page);
}

} // namespace vq
