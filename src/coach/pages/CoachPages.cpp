/*
 * Joins the coach's report, the history and the navigation to the models of the tabs. Nothing is
 * filled until use() sets m_used; before that, report and history changes are ignored, as the
 * first fill reads the current state anyway. From then on a report change refills four models
 * through fill(), and a history change refills the overview alone. The tab and the habit id are
 * not kept here but read from the navigator, whose signals are passed on.
 */
#include "coach/pages/CoachPages.h"

#include "coach/pages/CoachDays.h"
#include "coach/pages/ShareCard.h"
#include "core/Clock.h"
#include "core/LocaleText.h"
#include "core/Localized.h"
#include "core/WireValue.h"
#include "history/HistoryStore.h"
#include "service/Env.h"

namespace vq {

// The habit and tips models are built from m_links and not from links, which has been moved from
// by then. This relies on m_links being declared ahead of both in the class, since members are
// initialised in that order.
CoachPages::CoachPages(CoachData& coach, Links links, Clock& clock, QObject* parent)
    : QObject(parent)
    , m_coach(coach)
    , m_links(std::move(links))
    , m_clock(clock)
    , m_habit(coach, HabitPage::Links{m_links.sidebarLabel, m_links.appName, m_links.history}, clock)
    , m_tips(m_links.history, CoachTips::Links{m_links.showSuggestionsCard}, clock)
{
    connect(&m_coach, &CoachData::reportChanged, this, &CoachPages::fill);
    // The best sentence is looked up among the takes: a take kept or removed may show or hide it.
    if (m_links.history)
        connect(m_links.history, &HistoryStore::entriesChanged, this, [this] {
            if (m_used)
                showOverview();
        });
    if (m_links.navigator) {
        connect(m_links.navigator, &Navigator::coachTabChanged, this, &CoachPages::tabChanged);
        connect(m_links.navigator, &Navigator::habitIdChanged, this, &CoachPages::habitIdChanged);
    }
}

QString CoachPages::tabName() const
{
    return toWire(m_links.navigator ? m_links.navigator->coachTab() : CoachTab::overview);
}

void CoachPages::setTabName(const QString& name)
{
    if (const auto tab = fromWire<CoachTab>(name); tab && m_links.navigator)
        m_links.navigator->setCoachTab(*tab);
}

QString CoachPages::habitIdText() const
{
    return m_links.navigator ? m_links.navigator->habitId().value_or(QString()) : QString();
}

QString CoachPages::weekLine(const QDate& today)
{
    // Six days back and not seven, because today is itself one of the seven days.
    const QString skeleton = QStringLiteral("MMMd");
    return localized(
        QStringLiteral("coach.header.week %@ %@"),
        {LocaleText::formattedDate(today.addDays(-6), skeleton), LocaleText::formattedDate(today, skeleton)});
}

QString CoachPages::weekLine() const { return weekLine(m_clock.now().toLocalTime().date()); }

QString CoachPages::placeholder() const
{
    return m_links.signedIn && m_links.signedIn() ? localized("common.loading") : localized("coach.signedOut");
}

QString CoachPages::tabTitle(const QString& tab)
{
    // The macro marks the ids for the translation tools, which could not find them in the call
    // below, where the key is a variable.
    static const std::pair<const char*, const char*> kTitles[] = {
        {"overview", QT_TRID_NOOP("coach.tab.overview")}, {"levels", QT_TRID_NOOP("coach.tab.levels")},
        {"habits", QT_TRID_NOOP("coach.tab.habits")},     {"words", QT_TRID_NOOP("coach.tab.words")},
        {"tips", QT_TRID_NOOP("coach.tab.tips")},
    };
    for (const auto& [name, key] : kTitles) {
        if (tab == QLatin1String(name))
            return localized(key);
    }
    return tab;
}

// The flag is set before the fill starts, so a getter reached during the fill returns its model
// without starting another.
void CoachPages::use()
{
    // Read from a binding: the models are filled without the pages' own signal, which the
    // binding reading them may depend on, and their contents are all the fill changes.
    if (!std::exchange(m_used, true))
        fillModels();
}

void CoachPages::cameIntoView()
{
    use();
    // Sent even when nothing was refilled: the week line comes from the clock, and a new day alone
    // brings no report change.
    Q_EMIT changed();
    m_coach.startRefreshIfStale();
}

void CoachPages::showHabit(const QString& id)
{
    if (m_links.showHabit && !id.isEmpty())
        m_links.showHabit(id);
}

void CoachPages::copyScoreCard()
{
    if (m_links.copyImage && m_coach.scores() && m_coach.scores()->window.overall)
        m_links.copyImage(ShareCard::render(*m_coach.scores(), Env::siteURL().host()));
}

void CoachPages::shareScoreCard()
{
    if (m_links.shareImage && m_coach.scores() && m_coach.scores()->window.overall)
        m_links.shareImage(ShareCard::render(*m_coach.scores(), Env::siteURL().host()));
}

void CoachPages::fill()
{
    if (!m_used)
        return;
    fillModels();
    Q_EMIT changed();
}

// The habit and tips models are not filled here, as they were handed their sources in the
// constructor.
void CoachPages::fillModels()
{
    showOverview();
    m_levels.show(m_coach);
    m_habits.show(m_coach.skills(), CoachDays::shortDay);
    m_words.show(m_coach.skills(), CoachDays::shortDay);
}

void CoachPages::showOverview()
{
    m_overview.show(m_coach.overview(), m_links.appName,
                    m_links.history ? m_links.history->entries() : QList<HistoryEntry>{});
}

} // namespace vq
