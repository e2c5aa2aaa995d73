/*
 * Feeds the sidebar from two sides, the learning summary and the signed-in user, and passes its
 * clicks on to the window's model or to callbacks. A new summary is split into two list models
 * that live as long as this object, so QML can hold their pointers as constants. Name and initial
 * are worked out from the stored user at each read. A callback that is unset makes its action do
 * nothing.
 */
#include "window/SidebarModel.h"

#include "core/Localized.h"
#include "core/Shared.h"

#include <QTextBoundaryFinder>

namespace vq {

SidebarModel::SidebarModel(MainWindowModel& window, Links links, QObject* parent)
    : QObject(parent), m_window(window), m_links(std::move(links))
{ }

SidebarModel& SidebarModel::shared() { return Shared<SidebarModel>::get(); }

void SidebarModel::setPayload(const LearningSidebarPayload& payload)
{
    QList<SidebarHabit> working;
    for (int i = 0; i < payload.workingOn.size(); ++i)
        working << SidebarHabit::working(payload.workingOn.at(i), i);
    QList<SidebarHabit> fixed;
    for (const LearningSidebarPayload::Fixed& habit : payload.fixed)
        fixed << SidebarHabit::fixedOne(habit);
    m_working.set(std::move(working));
    m_fixed.set(std::move(fixed));
    // The lists are filled even below the threshold; only this flag tells the view to hide them.
    // It is updated after them, so a listener finds the new rows in place.
    const bool shows = !payload.belowThreshold && (!payload.workingOn.isEmpty() || !payload.fixed.isEmpty());
    if (shows != m_showsHabits) {
        m_showsHabits = shows;
        Q_EMIT habitsChanged();
    }
}

void SidebarModel::setUser(const std::optional<SessionUser>& user)
{
    if (user == m_user)
        return;
    m_user = user;
    Q_EMIT userChanged();
}

QString SidebarModel::nameOf(const std::optional<SessionUser>& user)
{
    if (!user)
        return localized("window.status.signedOut");
    if (user->displayName) {
        // " Ana  Maria" gives "Ana". A display name of spaces alone yields no words and falls
        // through to the username.
        const QStringList words = user->displayName->split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (!words.isEmpty())
            return words.first();
    }
    if (user->username)
        return *user->username;
    if (user->email)
        return *user->email;
    return localized("settings.general.account.signedIn");
}

QString SidebarModel::initialOf(const std::optional<SessionUser>& user)
{
    if (!user)
        return {};
    const QString name = nameOf(user);
    // nameOf returns a username or e-mail as it stands, even an empty one.
    if (name.isEmpty())
        return {};
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, name);
    const qsizetype end = graphemes.toNextBoundary();
    return name.left(end > 0 ? end : name.size()).toUpper();
}

void SidebarModel::showTab(const QString& tab)
{
    // A name that matches no tab is ignored.
    if (const std::optional<MainTab> parsed = fromWire<MainTab>(tab))
        show(*parsed);
}

void SidebarModel::showAllHabits()
{
    // Chosen first, so that the coach page comes up already on its habits.
    m_window.setCoachTab(CoachTab::habits);
    show(MainTab::coach);
}

void SidebarModel::beginWalkthrough()
{
    if (m_links.beginWalkthrough)
        m_links.beginWalkthrough();
}

void SidebarModel::openPrivacy() { open(m_links.privacyUrl); }

void SidebarModel::openTerms() { open(m_links.termsUrl); }

void SidebarModel::show(MainTab tab)
{
    if (m_links.showTab)
        m_links.showTab(tab);
}

void SidebarModel::open(const QUrl& url)
{
    // A link left as a default QUrl is invalid and opens nothing.
    if (m_links.openPage && url.isValid())
        m_links.openPage(url);
}

} // namespace vq
