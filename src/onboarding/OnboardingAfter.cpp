/*
 * Handles the end of the walkthrough through two stored rows: the moment a run finished with
 * coaching off, and the flag that the question was answered. walkthroughFinished writes the
 * moment, shouldReask weighs the history against it, and either button goes through answer(),
 * which settles both rows. changed() is emitted after the rows are written, so a listener that
 * reads again finds the new state.
 */
#include "onboarding/OnboardingAfter.h"

#include "core/Localized.h"
#include "core/Shared.h"
#include "history/HistoryEntry.h"
#include "kit/LinkedText.h"

#include <algorithm>

namespace vq {

OnboardingAfter::OnboardingAfter(Links links, QUrl privacyUrl, Defaults& defaults, Clock& clock, QObject* parent)
    : QObject(parent)
    , m_links(std::move(links))
    , m_privacyUrl(std::move(privacyUrl))
    , m_defaults(defaults)
    , m_clock(clock)
{ }

OnboardingAfter& OnboardingAfter::shared() { return Shared<OnboardingAfter>::get(); }

void OnboardingAfter::walkthroughFinished(bool coach, FirstDoor door)
{
    // A later run with coaching off overwrites the moment, so entries made before that run no
    // longer count.
    if (!coach && !m_defaults.contains(reaskedRow.key))
        reaskSinceRow.write(m_defaults, m_clock.now());
    if (m_links.showHome)
        m_links.showHome();
    if (m_links.showFirstDoor)
        m_links.showFirstDoor(door);
    Q_EMIT changed();
}

bool OnboardingAfter::shouldReask(const QList<HistoryEntry>& history, bool coaching) const
{
    if (coaching || reaskedRow.read(m_defaults))
        return false;
    const auto since = reaskSinceRow.read(m_defaults);
    if (!since)
        return false;
    // The comparison is strict: an entry created at exactly the stored moment does not count.
    return std::any_of(history.cbegin(), history.cend(),
                       [&](const HistoryEntry& entry) { return entry.createdAt > *since; });
}

QString OnboardingAfter::privacyLine(const QColor& tint) const
{
    return linkedText(localized("onboarding.reask.privacy %@", m_privacyUrl.toString(QUrl::FullyEncoded)), tint);
}

QString OnboardingAfter::privacyWords() const
{
    return linkedTextWords(localized("onboarding.reask.privacy %@", m_privacyUrl.toString(QUrl::FullyEncoded)));
}

void OnboardingAfter::openLink(const QString& link)
{
    // The stored address is what opens, not the clicked text, which only has to equal it once
    // parsed.
    if (QUrl(link) == m_privacyUrl && m_links.openPage)
        m_links.openPage(m_privacyUrl);
}

void OnboardingAfter::notNow() { answer(); }

void OnboardingAfter::turnOn()
{
    // The answer is stored before the callback runs, so the question stays closed even when no
    // callback is set.
    answer();
    if (m_links.turnCoachingOn)
        m_links.turnCoachingOn();
}

void OnboardingAfter::answer()
{
    reaskedRow.write(m_defaults, true);
    reaskSinceRow.write(m_defaults, std::nullopt);
    Q_EMIT changed();
}

} // namespace vq
