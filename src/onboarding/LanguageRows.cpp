/*
 * Builds the checklist's rows from the query and the picks and keeps them until one of the two
 * changes. Nothing is looked up before a view asks: rowCount() and data() go through shownRows(),
 * which fills the table and the rows together, and release() drops both together. The setters
 * store and announce their value first, then rebuild() makes the rows again under a model reset,
 * if there are any.
 */
#include "onboarding/LanguageRows.h"

#include "onboarding/OnboardingLanguages.h"

#include <QSet>

namespace vq {

namespace {

QString trimmed(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && (text[start] == u' ' || text[start] == u'\t'))
        ++start;
    while (end > start && (text[end - 1] == u' ' || text[end - 1] == u'\t'))
        --end;
    return text.mid(start, end - start);
}

} // namespace

LanguageRows::LanguageRows(QObject* parent) : QAbstractListModel(parent) { }

QStringList LanguageRows::suggestionCodes(const QStringList& picks, const QStringList& suggested,
                                          const QStringList& all)
{
    // The picks go in as they are, without the English check. With picks de, suggested fr and de,
    // and all de, es and fr, the result is de, fr, es.
    QStringList codes = picks;
    QSet<QString> seen(picks.begin(), picks.end());
    for (const QStringList* list : {&suggested, &all})
        for (const QString& code : *list) {
            if (OnboardingLanguages::isEnglish(code) || seen.contains(code))
                continue;
            seen.insert(code);
            codes << code;
        }
    return codes;
}

QList<SpokenLanguages::Item> LanguageRows::rows(const SpokenLanguages::Table& table, const QString& query,
                                                const QStringList& picks)
{
    const QString text = trimmed(query);
    QList<SpokenLanguages::Item> found;
    if (!text.isEmpty()) {
        // A search keeps the table's own order, so picks get no place at the front here.
        for (const auto& item : table.search(text))
            if (!OnboardingLanguages::isEnglish(item.code))
                found << item;
        return found;
    }
    QStringList all;
    for (const auto& item : table.items())
        all << item.code;
    for (const QString& code : suggestionCodes(picks, SpokenLanguages::suggested(), all)) {
        // A name equal to the code marks a code without a name. A picked one is kept all the same,
        // or its row would vanish and could not be unticked.
        const SpokenLanguages::Item item = SpokenLanguages::item(code);
        // A system setting that names no language ("C", "POSIX") is not offered.
        if (item.name.compare(code, Qt::CaseInsensitive) == 0 && !picks.contains(code))
            continue;
        found << item;
    }
    return found;
}

void LanguageRows::setQuery(const QString& value)
{
    if (m_query == value)
        return;
    m_query = value;
    Q_EMIT queryChanged();
    rebuild();
}

void LanguageRows::setPicks(const QStringList& picks)
{
    if (m_picks == picks)
        return;
    m_picks = picks;
    Q_EMIT picksChanged();
    rebuild();
}

bool LanguageRows::full() const { return m_picks.size() >= OnboardingLanguages::kPickLimit; }

void LanguageRows::rebuild()
{
    // Rows no view has asked for yet are found when one does.
    if (!m_rows)
        return;
    beginResetModel();
    // The table is present whenever the rows are, since both are filled and dropped together.
    m_rows = rows(*m_table, m_query, m_picks);
    endResetModel();
}

void LanguageRows::release()
{
    if (!m_rows)
        return;
    beginResetModel();
    m_rows.reset();
    m_table.reset();
    endResetModel();
}

const QList<SpokenLanguages::Item>& LanguageRows::shownRows() const
{
    // Filling here needs no model reset, because no view has been given a row count since the rows
    // were last dropped.
    if (!m_rows) {
        m_table = SpokenLanguages::table();
        m_rows = rows(*m_table, m_query, m_picks);
    }
    return *m_rows;
}

int LanguageRows::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(shownRows().size()); }

QVariant LanguageRows::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= shownRows().size())
        return {};
    const SpokenLanguages::Item& item = shownRows()[index.row()];
    const bool picked = m_picks.contains(item.code);
    switch (role) {
    case CodeRole: return item.code;
    case NameRole: return item.name;
    case AutonymRole: return item.autonym == item.name ? QString() : item.autonym;
    case PickedRole: return picked;
    // A picked row stays enabled at the limit so that it can be unticked, which makes room for
    // another.
    case EnabledRole: return picked || !full();
    default: return {};
    }
}

QHash<int, QByteArray> LanguageRows::roleNames() const
{
    return {{CodeRole, "code"},
            {NameRole, "name"},
            {AutonymRole, "autonym"},
            {PickedRole, "picked"},
            {EnabledRole, "rowEnabled"}};
}

} // namespace vq
