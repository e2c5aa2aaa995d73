/*
 * Serves a stored list of language codes to a view, working out each name and number when it is
 * read.
 */
#include "settings/page/LanguageList.h"

#include "style/DictationLanguage.h"

#include <QLocale>

namespace vq {

void LanguageList::setCodes(QStringList codes)
{
    if (codes == m_codes)
        return;
    // Compared before the move replaces m_codes, and announced after the reset so that readers get
    // the new count. Swapping two languages resets the list without countChanged().
    const bool counted = codes.size() != m_codes.size();
    beginResetModel();
    m_codes = std::move(codes);
    endResetModel();
    if (counted)
        Q_EMIT countChanged();
}

int LanguageList::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_codes.size()); }

QVariant LanguageList::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_codes.size())
        return {};
    const QString& code = m_codes.at(index.row());
    switch (role) {
    case CodeRole: return code;
    case NameRole: return DictationLanguage::name(code);
    // Row 0 is shown as 1.
    case NumberRole: return QLocale().toString(index.row() + 1);
    default: return {};
    }
}

QHash<int, QByteArray> LanguageList::roleNames() const
{
    return {{CodeRole, "code"}, {NameRole, "name"}, {NumberRole, "number"}};
}

} // namespace vq
