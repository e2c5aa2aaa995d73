#include "dictionary/DictionaryPageModel.h"

#include "core/Defaults.h"
#include "core/Localized.h"
#include "dictionary/LearningSettings.h"
#include "dictionary/TermFacts.h"
#include "dictionary/TermStore.h"
#include "kit/FrameTokens.h"
#include "kit/PageText.h"

#include <QCollator>
#include <QVariantMap>

#include <algorithm>

namespace vq {

namespace {

// The search text without the spaces and tabs around it (line breaks stay).
QString trimmedQuery(const QString& query)
{
    const auto blank = [](QChar c) { return c.category() == QChar::Separator_Space || c == QLatin1Char('\t'); };
    qsizetype from = 0, to = query.size();
    while (from < to && blank(query.at(from)))
        ++from;
    while (to > from && blank(query.at(to - 1)))
        --to;
    return query.mid(from, to - from);
}

bool passesTab(const DictionaryEntry& e, DictionaryFilter tab)
{
    switch (tab) {
    case DictionaryFilter::learned: return e.isLearned();
    case DictionaryFilter::added: return !e.isLearned();
    case DictionaryFilter::resting: return e.isResting();
    case DictionaryFilter::all:
    case DictionaryFilter::notKept: return true;
    }
    return true;
}

bool matches(const DictionaryEntry& e, const QString& query)
{
    if (e.term.contains(query, Qt::CaseInsensitive))
        return true;
    return std::any_of(e.heardAs.begin(), e.heardAs.end(),
                       [&](const QString& form) { return form.contains(query, Qt::CaseInsensitive); });
}

} // namespace

DictionaryPageModel::DictionaryPageModel(TermStore& store, LearningSettings& settings, Defaults& defaults, Links links,
                                         Clock& clock, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_settings(settings)
    , m_defaults(defaults)
    , m_links(std::move(links))
    , m_clock(clock)
    , m_rows(new EntryRows(this))
    , m_notKeptRows(new NotKeptRows(this))
    , m_addBox(new AddTermBox(store, this))
    , m_chips(new CategoryChipRows(this))
{
    connect(&store, &TermStore::listsChanged, this, &DictionaryPageModel::update);
    connect(&store, &TermStore::freshlyLearnedChanged, this, &DictionaryPageModel::changed);
    connect(&settings, &LearningSettings::contextAccuracyChanged, this, &DictionaryPageModel::changed);
    connect(&settings, &LearningSettings::learnFromFixesChanged, this, &DictionaryPageModel::changed);
    update();
}

DictionaryPageModel::~DictionaryPageModel() { m_visit.cancel(); }

QList<DictionaryEntry> DictionaryPageModel::visibleEntries(const QList<DictionaryEntry>& entries, const View& view)
{
    const QString query = trimmedQuery(view.query);
    QList<DictionaryEntry> out;
    for (const DictionaryEntry& e : entries) {
        if (!passesTab(e, view.filter) || (view.category && e.category != *view.category))
            continue;
        if (!query.isEmpty() && !matches(e, query))
            continue;
        out << e;
    }
    if (view.sortAZ) {
        QCollator collator;
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        std::stable_sort(out.begin(), out.end(), [&](const DictionaryEntry& a, const DictionaryEntry& b) {
            return collator.compare(a.term, b.term) < 0;
        });
    } else {
        std::stable_partition(out.begin(), out.end(), [](const DictionaryEntry& e) { return !e.isResting(); });
    }
    return out;
}

QList<DictionaryFilter> DictionaryPageModel::tabsFor(bool insights)
{
    QList<DictionaryFilter> tabs{DictionaryFilter::all, DictionaryFilter::learned, DictionaryFilter::added,
                                 DictionaryFilter::resting};
    if (insights)
        tabs << DictionaryFilter::notKept;
    return tabs;
}

std::optional<qsizetype> DictionaryPageModel::countOf(DictionaryFilter tab, const QList<DictionaryEntry>& entries,
                                                      const QList<NotKeptForm>& notKept, bool signedIn)
{
    if (!signedIn)
        return std::nullopt;
    if (tab == DictionaryFilter::notKept)
        return notKept.size();
    return std::count_if(entries.begin(), entries.end(), [&](const DictionaryEntry& e) { return passesTab(e, tab); });
}

QString DictionaryPageModel::emptyTextFor(const View& view)
{
    if (!view.query.isEmpty() || view.category)
        return localized("dictionary.empty.search");
    switch (view.filter) {
    case DictionaryFilter::learned: return localized("dictionary.empty.learned");
    case DictionaryFilter::added: return localized("dictionary.empty.added");
    case DictionaryFilter::resting: return localized("dictionary.empty.resting");
    default: return localized("dictionary.empty.search");
    }
}

const char* DictionaryPageModel::learningOffKey(bool contextAccuracy, bool learnFromFixes)
{
    if (!contextAccuracy)
        return QT_TRID_NOOP("dictionary.learningOff");
    if (!learnFromFixes)
        return QT_TRID_NOOP("dictionary.learningOff.fixes");
    return nullptr;
}

bool DictionaryPageModel::signedIn() const { return m_links.signedIn && m_links.signedIn(); }

QStringList DictionaryPageModel::tabs() const
{
    QStringList out;
    for (const DictionaryFilter tab : tabsFor(m_store.insights()))
        out << toWire(tab);
    return out;
}

QVariantMap DictionaryPageModel::counts() const
{
    QVariantMap out;
    for (const DictionaryFilter tab : tabsFor(m_store.insights()))
        if (const QVariant n = count(toWire(tab)); n.isValid())
            out.insert(toWire(tab), n);
    return out;
}

void DictionaryPageModel::setFilter(const QString& filter)
{
    const auto tab = fromWire<DictionaryFilter>(filter);
    if (!tab || *tab == m_view.filter)
        return;
    m_view.filter = *tab;
    update();
}

QString DictionaryPageModel::category() const { return m_view.category ? toWire(*m_view.category) : QString(); }

void DictionaryPageModel::setQuery(const QString& query)
{
    if (query == m_view.query)
        return;
    m_view.query = query;
    update();
}

bool DictionaryPageModel::insights() const { return m_store.insights(); }

QString DictionaryPageModel::listState() const
{
    if (!signedIn())
        return QStringLiteral("signedOut");
    if (m_view.filter == DictionaryFilter::notKept)
        return QStringLiteral("notKept");
    if (m_store.entries().isEmpty())
        return QStringLiteral("empty");
    return m_rows->rowCount() == 0 ? QStringLiteral("none") : QStringLiteral("rows");
}

bool DictionaryPageModel::chipsShown() const
{
    return m_view.filter != DictionaryFilter::notKept && !m_store.entries().isEmpty();
}

bool DictionaryPageModel::bannerShown() const { return !m_defaults.boolValue(QLatin1String(kBannerKey)); }

QString DictionaryPageModel::bannerTitle() const
{
    return PageText::accentedMarkup(localized("dictionary.banner.title %@", QStringLiteral("Voxquill")),
                                    FrameTokens::accent());
}

QString DictionaryPageModel::learningOffText() const
{
    const char* key = learningOffKey(m_settings.contextAccuracy(), m_settings.learnFromFixes());
    return key ? localized(key) : QString();
}

bool DictionaryPageModel::toastShown() const
{
    return m_store.freshlyLearned().has_value() && m_view.filter != DictionaryFilter::notKept;
}

QString DictionaryPageModel::toastLead() const
{
    return m_store.freshlyLearned() ? TermFacts::toastSentence(*m_store.freshlyLearned()).lead : QString();
}

QString DictionaryPageModel::toastTerm() const
{
    return m_store.freshlyLearned() ? m_store.freshlyLearned()->term : QString();
}

QString DictionaryPageModel::toastTail() const
{
    return m_store.freshlyLearned() ? TermFacts::toastSentence(*m_store.freshlyLearned()).tail : QString();
}

QString DictionaryPageModel::toastCategory() const
{
    return m_store.freshlyLearned() ? toWire(m_store.freshlyLearned()->category) : QString();
}

void DictionaryPageModel::setHoverTerm(const QString& term)
{
    m_hoverTerm = term;
    update();
}

QString DictionaryPageModel::tabTitle(const QString& tab) const
{
    switch (fromWire<DictionaryFilter>(tab).value_or(DictionaryFilter::all)) {
    case DictionaryFilter::all: return localized("dictionary.tab.all");
    case DictionaryFilter::learned: return localized("dictionary.tab.learned");
    case DictionaryFilter::added: return localized("dictionary.tab.added");
    case DictionaryFilter::resting: return localized("dictionary.tab.resting");
    case DictionaryFilter::notKept: return localized("dictionary.tab.notKept");
    }
    return {};
}

QVariant DictionaryPageModel::count(const QString& tab) const
{
    const auto filter = fromWire<DictionaryFilter>(tab);
    if (!filter)
        return {};
    const auto n = countOf(*filter, m_store.entries(), m_store.notKept(), signedIn());
    return n ? QVariant(qint64(*n)) : QVariant();
}

void DictionaryPageModel::pickCategory(const QString& category)
{
    const std::optional<TermCategory> picked = category.isEmpty() ? std::nullopt
                                                                  : std::optional(TermCategories::fromText(category));
    m_view.category = picked == m_view.category ? std::nullopt : picked;
    update();
}

void DictionaryPageModel::toggleSearch()
{
    m_searching = !m_searching;
    if (!m_searching)
        m_view.query.clear();
    update();
}

void DictionaryPageModel::toggleSort()
{
    m_view.sortAZ = !m_view.sortAZ;
    update();
}

void DictionaryPageModel::toggleWhy(const QString& term)
{
    if (!m_store.insights())
        return;
    m_why = m_why == term ? QString() : term;
    update();
}

void DictionaryPageModel::dismissBanner()
{
    m_defaults.set(QLatin1String(kBannerKey), true);
    Q_EMIT changed();
}

void DictionaryPageModel::openLearningSettings()
{
    if (m_links.openLearningSettings)
        m_links.openLearningSettings();
}

void DictionaryPageModel::pageShown()
{
    m_visit.cancel();
    m_visit = CancelToken();
    runRefresh(&m_store, m_visit);
}

void DictionaryPageModel::pageHidden() { m_visit.cancel(); }

QCoro::Task<void> DictionaryPageModel::runRefresh(TermStore* store, CancelToken visit)
{
    try {
        co_await store->refresh(visit);
    } catch (const Cancelled&) {
        // The page went before the answer; the store keeps what it had.
    }
}

void DictionaryPageModel::rename(const QString& term, const QString& draft) { m_store.rename(term, draft); }

void DictionaryPageModel::remove(const QString& term) { m_store.remove(term); }

void DictionaryPageModel::keep(const QString& term) { m_store.keep(term); }

void DictionaryPageModel::setCategory(const QString& term, const QString& category)
{
    m_store.setCategory(term, TermCategories::fromText(category));
}

void DictionaryPageModel::addNotKept(const QString& form) { runAddNotKept(this, &m_store, form); }

QCoro::Task<void> DictionaryPageModel::runAddNotKept(QPointer<DictionaryPageModel> page, TermStore* store, QString form)
{
    const TermStore::AddOutcome outcome = co_await store->addNotKept(form);
    if (page && !outcome.isAdded())
        page->m_notKeptRows->setRefusal(form, outcome.refusal);
}

void DictionaryPageModel::undoLearned()
{
    if (const auto& fresh = m_store.freshlyLearned())
        m_store.remove(fresh->term);
}

void DictionaryPageModel::closeToast() { m_store.dismissFreshlyLearned(); }

QVariantList DictionaryPageModel::menuItems(const QString& current) const
{
    QVariantList out;
    for (const TermCategory c : TermCategories::all())
        out << QVariantMap{{QStringLiteral("value"), toWire(c)},
                           {QStringLiteral("title"), TermCategories::title(c)},
                           {QStringLiteral("checked"), toWire(c) == current}};
    return out;
}

QVariantList DictionaryPageModel::sampleChips() const
{
    // Samples of a person, a medicine and a street: examples, not words of any language.
    const std::pair<const char*, TermCategory> samples[] = {
        {"Dr. Okafor", TermCategory::person}, {"Zyrtec", TermCategory::term}, {"Delancey St.", TermCategory::place}};
    QVariantList out;
    for (const auto& [text, category] : samples) {
        const auto [fill, ink] = TermCategories::colors(category);
        out << QVariantMap{{QStringLiteral("text"), QString::fromUtf8(text)},
                           {QStringLiteral("fill"), fill},
                           {QStringLiteral("ink"), ink}};
    }
    return out;
}

void DictionaryPageModel::update()
{
    EntryRows::Context context;
    context.now = m_clock.now();
    context.insights = m_store.insights();
    context.why = m_why;
    context.hoverTerm = m_hoverTerm;
    m_rows->set(visibleEntries(m_store.entries(), m_view), std::move(context));
    m_notKeptRows->set(m_store.notKept());
    Q_EMIT changed();
}

} // namespace vq
