/*
 * Turns the stored list of preferred languages into numbered chips and writes clicks back to the
 * same settings. The data runs in a circle: toggle() edits a copy of the stored list and hands it
 * to the settings, whose change signal runs reload(), which rebuilds the chips. toggle() therefore
 * leaves m_chips alone. The summary and the full flag are read straight from the settings, and
 * changed() tells their bindings to read again.
 */
#include "pill/sheets/LanguageDrawerModel.h"

#include "core/Localized.h"
#include "style/DictationLanguage.h"
#include "style/StyleSettings.h"

#include <QLocale>

namespace vq {

namespace {

const QStringList& fixedCodes()
{
    static const QStringList codes{QStringLiteral("en"), QStringLiteral("zh-cn"), QStringLiteral("ja"),
                                   QStringLiteral("es"), QStringLiteral("ko"),    QStringLiteral("fr")};
    return codes;
}

} // namespace

LanguageDrawerModel::LanguageDrawerModel(StyleSettings& settings, QObject* parent)
    : QAbstractListModel(parent), m_settings(settings)
{
    connect(&settings, &StyleSettings::preferredLanguagesChanged, this, &LanguageDrawerModel::reload);
    reload();
}

int LanguageDrawerModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_chips.size());
}

QVariant LanguageDrawerModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_chips.size())
        return {};
    const Chip& chip = m_chips[index.row()];
    switch (role) {
    case codeRole: return chip.code;
    case nameRole: return DictationLanguage::name(chip.code);
    // The digit is written in the user's locale; a chip that is not chosen gets an empty string
    // instead of a zero.
    case numberRole: return chip.number > 0 ? QLocale().toString(chip.number) : QString();
    case chosenRole: return chip.number > 0;
    case dimmedRole: return chip.dimmed;
    default: return {};
    }
}

QHash<int, QByteArray> LanguageDrawerModel::roleNames() const
{
    return {
        {codeRole, "code"}, {nameRole, "name"}, {numberRole, "number"}, {chosenRole, "chosen"}, {dimmedRole, "dimmed"}};
}

QList<LanguageDrawerModel::Chip> LanguageDrawerModel::chips(const QStringList& preferred)
{
    // Works on a copy of the shared fixed list. With "de" and "en" preferred, the six fixed codes
    // come first and "de" follows as the seventh; "de" is numbered 1 and "en" 2, so the numbers
    // follow the choice and not the chip's place.
    QStringList codes = fixedCodes();
    for (const QString& code : preferred)
        if (!codes.contains(code))
            codes.append(code);
    // At or above the limit, so a stored list that is already longer than three also dims the
    // remaining chips.
    const bool isFull = preferred.size() >= kLimit;
    QList<Chip> chips;
    for (const QString& code : codes) {
        // indexOf() gives -1 for a code that is not preferred, which the added 1 turns into the 0
        // that marks an unchosen chip.
        const int number = int(preferred.indexOf(code)) + 1;
        chips.append(Chip{code, number, number == 0 && isFull});
    }
    return chips;
}

QString LanguageDrawerModel::summary(const QStringList& preferred)
{
    if (preferred.isEmpty())
        return localized("floatbar.app.languages.auto");
    QStringList names;
    for (const QString& code : preferred)
        names.append(DictationLanguage::name(code));
    return names.join(QStringLiteral(" + "));
}

QString LanguageDrawerModel::summary() const { return summary(m_settings.preferredLanguages()); }

bool LanguageDrawerModel::full() const { return m_settings.preferredLanguages().size() >= kLimit; }

QString LanguageDrawerModel::limitNote() const { return localized("language.add.limit %lld", kLimit); }

void LanguageDrawerModel::toggle(int row)
{
    if (row < 0 || row >= m_chips.size())
        return;
    // Copied, not referenced: storing the list can run reload() and replace m_chips before this
    // function returns.
    const Chip chip = m_chips[row];
    QStringList preferred = m_settings.preferredLanguages();
    // Removal is tried first, so a chosen chip can be taken out even when the list is full. The
    // addition checks the stored list's size as well as the chip's mark.
    if (chip.number > 0)
        preferred.removeAll(chip.code);
    else if (!chip.dimmed && preferred.size() < kLimit)
        preferred.append(chip.code);
    else
        return;
    m_settings.setPreferredLanguages(preferred);
}

void LanguageDrawerModel::reload()
{
    beginResetModel();
    m_chips = chips(m_settings.preferredLanguages());
    endResetModel();
    Q_EMIT changed();
}

} // namespace vq
