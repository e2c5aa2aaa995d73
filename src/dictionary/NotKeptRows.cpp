/*
 * Lists the forms that were not kept and pairs them with refusals held apart in a hash keyed by
 * form. Because of that key, a refusal outlasts a refresh that brings its form back, even in
 * another position.
 */
#include "dictionary/NotKeptRows.h"

#include "dictionary/TermFacts.h"

#include <algorithm>

namespace vq {

NotKeptRows::NotKeptRows(QObject* parent) : QAbstractListModel(parent) { }

void NotKeptRows::set(QList<NotKeptForm> forms)
{
    beginResetModel();
    m_forms = std::move(forms);
    // A form that left the list takes its refusal with it.
    for (auto it = m_refusals.begin(); it != m_refusals.end();)
        it = std::any_of(m_forms.begin(), m_forms.end(), [&](const NotKeptForm& f) { return f.form == it.key(); })
            ? std::next(it)
            : m_refusals.erase(it);
    // Closed only after the pruning, so views reread rows and refusals that already agree.
    endResetModel();
}

void NotKeptRows::setRefusal(const QString& form, const QString& refusal)
{
    // A form that is not listed is ignored, so m_refusals holds no key without a row. The loop
    // runs on after a match to signal every row with that form.
    for (int i = 0; i < m_forms.size(); ++i)
        if (m_forms.at(i).form == form) {
            m_refusals.insert(form, refusal);
            Q_EMIT dataChanged(index(i), index(i));
        }
}

int NotKeptRows::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_forms.size()); }

QVariant NotKeptRows::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_forms.size())
        return {};
    const NotKeptForm& f = m_forms.at(index.row());
    switch (role) {
    case FormRole: return f.form;
    case RefusedRole: return TermFacts::isRefused(f);
    case MetaRole: return TermFacts::notKeptMeta(f);
    // A null string when there is no refusal; MetaRole is answered either way.
    case RefusalRole: return m_refusals.value(f.form);
    default: return {};
    }
}

QHash<int, QByteArray> NotKeptRows::roleNames() const
{
    return {{FormRole, "form"}, {RefusedRole, "refused"}, {MetaRole, "meta"}, {RefusalRole, "refusal"}};
}

} // namespace vq
