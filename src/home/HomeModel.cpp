/*
 * Turns the history store, the account state and the level band into the texts and actions of the
 * home page. The texts are worked out at each read, and the store's three signals all lead to one
 * changed signal that tells readers to ask again; the level bars are the exception and are pushed
 * their level on that signal. The links are optional callbacks tested before use, so one left
 * unset gives a neutral answer or does nothing.
 */
#include "home/HomeModel.h"

#include "core/Clock.h"
#include "core/LocaleText.h"
#include "core/Localized.h"
#include "history/HistoryStore.h"
#include "home/GetStarted.h"
#include "home/LevelLadder.h"
#include "service/SessionUser.h"

namespace vq {

HomeModel::HomeModel(HistoryStore& store, HistoryList& history, GetStarted& getStarted, Links links, Clock& clock,
                     QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_history(history)
    , m_getStarted(getStarted)
    , m_links(std::move(links))
    , m_clock(clock)
{
    connect(&m_store, &HistoryStore::totalsChanged, this, &HomeModel::changed);
    connect(&m_store, &HistoryStore::entriesChanged, this, &HomeModel::changed);
    connect(&m_store, &HistoryStore::accountIdChanged, this, &HomeModel::changed);
    // The bars follow the level, which any change may move.
    connect(this, &HomeModel::changed, this, [this] { m_levelBars.show(levelIndex()); });
    // The connection above acts only on later changes, so the bars get their first level here.
    m_levelBars.show(levelIndex());
}

QString HomeModel::greetingFor(bool signedIn, const std::optional<QString>& displayName)
{
    if (!signedIn)
        return localized("home.greeting.welcome %@", QString::fromLatin1(kProductName));
    const auto name = SessionUser::firstName(displayName);
    if (!name)
        return localized("home.greeting.welcomeBack");
    return localized("home.greeting.welcomeBackName %@", *name);
}

QString HomeModel::greeting() const
{
    const bool signedIn = m_links.signedIn && m_links.signedIn();
    // The name may be passed even when nobody is signed in; greetingFor ignores it then.
    return greetingFor(signedIn, m_links.displayName ? m_links.displayName() : std::nullopt);
}

QString HomeModel::banner() const
{
    // Signing in comes first: a signed-out person sees "signIn" even when consent is missing too.
    // An unset link counts as a no, and an empty answer means no banner.
    if (!m_links.signedIn || !m_links.signedIn())
        return QStringLiteral("signIn");
    if (!m_links.aiConsented || !m_links.aiConsented())
        return QStringLiteral("consent");
    return {};
}

// Separates having no account, shown as the missing mark, from an account with nothing counted
// yet, whose streak reads "0".
bool HomeModel::accountActive() const { return m_store.accountId().has_value(); }

QString HomeModel::words() const
{
    return accountActive() ? LocaleText::compactNumber(m_store.totals().words) : QString::fromUtf8(kMissing);
}

QString HomeModel::saidInEnglish() const
{
    if (!accountActive())
        return QString::fromUtf8(kMissing);
    const std::optional<double> share = m_store.englishShare(m_clock.now());
    // The mark also stands for an active account without takes in the last seven days, where a
    // percentage would have nothing to rest on.
    return share ? LocaleText::percent(*share) : QString::fromUtf8(kMissing);
}

QString HomeModel::streak() const
{
    return accountActive() ? QString::number(m_store.streakDays()) : QString::fromUtf8(kMissing);
}

std::optional<QString> HomeModel::band() const { return m_links.band ? m_links.band() : std::nullopt; }

int HomeModel::levelIndex() const { return LevelLadder::index(band()); }

QString HomeModel::levelLine() const
{
    const std::optional<QString> b = band();
    if (!b)
        return localized("home.level.none");
    const QString name = m_links.bandName ? m_links.bandName(*b) : QString();
    // A band without a name stands alone, so no separator is left dangling.
    return name.isEmpty() ? *b : *b + QStringLiteral(" \u00B7 ") + name;
}

QString HomeModel::levelUpFrom() const
{
    // Without a current band there is nothing to compare with, so the line stays empty even when a
    // starting band is known.
    if (!band())
        return {};
    const std::optional<QString> start = m_links.startBand ? m_links.startBand() : std::nullopt;
    return start ? localized("home.level.upFrom %@", *start) : QString();
}

void HomeModel::signIn()
{
    if (m_links.openAccountSettings)
        m_links.openAccountSettings();
}

void HomeModel::askConsent()
{
    if (m_links.askConsent)
        m_links.askConsent();
}

void HomeModel::openLevels()
{
    if (m_links.openLevels)
        m_links.openLevels();
}

void HomeModel::pageShown()
{
    if (m_links.refreshCoachIfStale)
        m_links.refreshCoachIfStale();
}

void HomeModel::openStep(const QString& step)
{
    // Going there does not mark the step: it is marked when it happens.
    if (m_getStarted.isDoneNamed(step))
        return;
    // Points at the link instead of copying the function. An unknown step gives a null pointer and
    // an unset link an empty function, hence the two tests before the call.
    const std::function<void()>* go = step == QLatin1String("dictate") ? &m_links.openHome
        : step == QLatin1String("openTip")                             ? &m_links.openTips
        : step == QLatin1String("handsFree")                           ? &m_links.openShortcuts
                                                                       : nullptr;
    if (go && *go)
        (*go)();
}

} // namespace vq
