/*
 * Joins the settings and the navigator's selected tab to the card, chip and chooser models of the
 * style page. An action writes to the settings or the navigator, not to the cards or chips; their
 * change signals run refresh(), which rebuilds both and emits changed() so that bound text is read
 * again. The banner and cleanup texts are worked out on each call. The category is taken from the
 * navigator, and on the cleanup tab there is none, so pickStyle() and addChosenApps() return
 * without writing. The chooser stands apart: prepareChooser() fills it and addChosenApps() empties
 * it.
 */
#include "style/StyleModel.h"

#include "core/Localized.h"
#include "navigation/Navigator.h"
#include "platform/AppCatalog.h"
#include "style/AppChipEntries.h"
#include "style/AppStyleTable.h"
#include "style/StyleCards.h"
#include "style/StylePeople.h"
#include "style/StyleSettings.h"
#include "style/StyleTab.h"

namespace vq {

namespace {

// The wash is used as plain text, while title and body are translation keys that go through
// localized().
struct Banner {
    const char* wash;
    const char* title;
    const char* body;
};

// Indexed by StyleCategory::Value.
constexpr Banner kBanners[] = {
    {"golden", QT_TRID_NOOP("style.banner.personal"), QT_TRID_NOOP("style.banner.apps")},
    {"coast", QT_TRID_NOOP("style.banner.work"), QT_TRID_NOOP("style.banner.apps")},
    {"fogbank", QT_TRID_NOOP("style.banner.email"), QT_TRID_NOOP("style.banner.apps")},
    {"redwood", QT_TRID_NOOP("style.banner.other"), QT_TRID_NOOP("style.banner.other.body")},
};

} // namespace

// The guide's links read m_links, not the parameter, which has been moved from by then. This
// relies on m_links being declared before m_guide, since members are initialised in declaration
// order.
StyleModel::StyleModel(StyleSettings& settings, Navigator& navigator, AppCatalog& catalog, Links links, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
    , m_navigator(navigator)
    , m_catalog(catalog)
    , m_links(std::move(links))
    , m_names(catalog)
    , m_guide(settings, navigator,
              StyleGuide::Links{[this] { return signer(); }, [this](const QString& id) { return isInstalled(id); },
                                m_links.showStylePage})
{
    // An application counts as having an icon when the catalogue gives a non-null one at 16 by 16.
    const auto hasIcon = [this](const QString& id) { return !m_catalog.icon(id, QSize(16, 16)).isNull(); };
    for (AppChipModel* apps : {&m_chips, &m_marquee, m_guide.featured()})
        apps->setHasIcon(hasIcon);
    // These four connections carry every write made below back to the page, so the setters do not
    // call refresh() themselves.
    connect(&m_settings, &StyleSettings::stylesChanged, this, &StyleModel::refresh);
    connect(&m_settings, &StyleSettings::styleAppsChanged, this, &StyleModel::refresh);
    connect(&m_settings, &StyleSettings::formattingChanged, this, &StyleModel::refresh);
    connect(&m_navigator, &Navigator::styleTabChanged, this, &StyleModel::refresh);
    // The strip is filled only here; refresh() rebuilds the chips and cards but leaves it alone.
    QList<AppChipEntry> featured;
    for (const KnownApp& app : AppStyleTable::apps())
        if (app.featured)
            featured.append({app.id(), app.name,
                             AppStyleTable::installedId([this](const QString& id) { return isInstalled(id); }, app),
                             app.color, false});
    m_marquee.setEntries(featured);
    // No signal has arrived yet, so the first fill is made by hand.
    refresh();
}

StyleModel::~StyleModel() = default;

std::optional<StyleCategory> StyleModel::category() const { return m_navigator.styleTab().styleCategory(); }

bool StyleModel::isInstalled(const QString& id) const { return m_catalog.byId(id).has_value(); }

QStringList StyleModel::tabs() const
{
    QStringList ids;
    for (const StyleTab& tab : StyleTab::all())
        ids.append(tab.id());
    return ids;
}

QString StyleModel::tabTitle(const QString& id) const
{
    const auto tab = StyleTab::fromId(id);
    return tab ? tab->title() : QString();
}

QString StyleModel::bannerWash() const
{
    const auto c = category();
    // The category converts to its enum value and so picks the row: email is 2, which gives
    // "fogbank".
    return c ? QString::fromLatin1(kBanners[*c].wash) : QString();
}

QString StyleModel::bannerTitle() const
{
    const auto c = category();
    return c ? localized(kBanners[*c].title) : QString();
}

QString StyleModel::bannerBody() const
{
    const auto c = category();
    return c ? localized(kBanners[*c].body) : QString();
}

bool StyleModel::cleanupOff() const { return m_settings.formatting() == FormattingLevel::off; }

// The user link may be unset, and calling an empty std::function throws, so an unset link counts
// as signed out.
QString StyleModel::signer() const { return StylePeople::signer(m_links.user ? m_links.user() : std::nullopt); }

QString StyleModel::initial() const { return StylePeople::initial(m_links.user ? m_links.user() : std::nullopt); }

// Each piece of text is escaped on its own, so a "<" or "&" in a translation shows as a character
// and only the bold tags act as markup.
QString StyleModel::cleanupBody()
{
    // The path to the history row's menu item that shows a take as spoken.
    return localized("style.cleanup.body.before").toHtmlEscaped() + QStringLiteral("<b>") +
        QStringLiteral(" \u22EF \u203A ").toHtmlEscaped() + localized("history.row.asSpoken").toHtmlEscaped() +
        QStringLiteral("</b>") + localized("style.cleanup.body.after").toHtmlEscaped();
}

QString StyleModel::blurb() const { return m_settings.formatting().blurb(); }

QString StyleModel::doesCaption() const
{
    return localized("style.cleanup.does.caption %@", m_settings.formatting().title());
}

QStringList StyleModel::does() const { return m_settings.formatting().does(); }

void StyleModel::pickStyle(const QString& choice)
{
    const auto c = category();
    const auto value = fromWire<StyleChoice>(choice);
    if (!c || !value)
        return;
    // Works on a copy of all four choices, so the other categories are written back as they were
    // stored.
    WritingStyles styles = m_settings.styles();
    // A known choice that the category does not offer, such as "very-casual" on the work tab,
    // leaves the copy unchanged.
    styles.setChoice(*c, *value);
    m_settings.setStyles(styles);
}

void StyleModel::pickLevel(const QString& level)
{
    if (const auto value = fromWire<FormattingLevel>(level))
        m_settings.setFormatting(*value);
}

QString StyleModel::tab() const { return m_navigator.styleTab().id(); }

void StyleModel::setTab(const QString& id)
{
    if (const auto tab = StyleTab::fromId(id))
        m_navigator.setStyleTab(*tab);
}

void StyleModel::showCleanup() { m_navigator.setStyleTab(StyleTab::cleanup()); }

void StyleModel::removeApp(const QString& id)
{
    QMap<QString, StyleCategory> apps = m_settings.styleApps();
    // An id without an entry removes nothing, and then no write is made.
    if (apps.remove(id) > 0)
        m_settings.setStyleApps(apps);
}

void StyleModel::prepareChooser() { m_chooser.setApps(m_catalog.apps()); }

void StyleModel::addChosenApps()
{
    // Read once before the loop, so the whole batch goes to one category.
    const auto c = category();
    if (!c)
        return;
    for (const QString& id : m_chooser.chosenIds()) {
        // Only applications of the catalogue are ever assigned.
        if (!isInstalled(id))
            continue;
        // Read again on each pass, so that the map holds the entries written by the passes before
        // it.
        QMap<QString, StyleCategory> apps = m_settings.styleApps();
        // Replaces an existing entry: an application assigned to work moves to personal when it is
        // added there.
        apps.insert(id, *c);
        m_settings.setStyleApps(apps);
    }
    m_chooser.setApps({});
}

void StyleModel::openGuide()
{
    // Without this link only the overlay is set.
    if (m_links.bringUp)
        m_links.bringUp();
    m_navigator.setOverlay(WindowOverlay::styleGuide());
}

QString StyleModel::addPrompt() const
{
    const auto c = category();
    return c ? localized("style.addApp.prompt %@", c->title()) : QString();
}

// The sample messages carry the signer's name, so a change of user needs this call as much as a
// change of settings does.
void StyleModel::refresh()
{
    if (const auto c = category()) {
        m_categoryCards.setCards(StyleCards::ofCategory(*c, m_settings.styles(), signer(), false));
        AppChipEntries::Links links{[this](const QString& id) { return isInstalled(id); },
                                    [this](const QString& id) { return m_names.lookup(id).name; }};
        m_chips.setEntries(AppChipEntries::of(*c, m_settings.styleApps(), links));
    } else {
        // On the cleanup tab both models are emptied, so nothing of the last category stays in
        // them.
        m_categoryCards.setCards({});
        m_chips.setEntries({});
    }
    m_cleanupCards.setCards(StyleCards::ofCleanup(m_settings.formatting()));
    // Emitted last, so that whoever reads the page on this signal finds the models already filled.
    Q_EMIT changed();
}

} // namespace vq
