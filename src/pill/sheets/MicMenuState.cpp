/*
 * Holds what the microphone menu shows and where it was drawn, and notifies its readers. The rows
 * are kept twice: as an optional list, whose presence means the menu is open, and as a list model
 * for the view. An absent list and an empty one look the same in the model, so only the optional
 * tells a closed menu from an open one without rows.
 */
#include "pill/sheets/MicMenuState.h"

#include "pill/PillFields.h"

namespace vq {

void MicMenuRowList::setRows(const QList<MicMenuRow>& rows)
{
    // An equal list skips the reset, which would make the view build its rows again.
    if (rows == m_rows)
        return;
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

int MicMenuRowList::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant MicMenuRowList::data(const QModelIndex& index, int role) const
{
    // A valid index has a row of zero or more, so the upper bound is the only one left to check.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const MicMenuRow& row = m_rows.at(index.row());
    switch (role) {
    case IdRole: return row.id;
    case NameRole: return row.name;
    case SymbolRole: return row.symbol;
    default: return {};
    }
}

QHash<int, QByteArray> MicMenuRowList::roleNames() const
{
    return {{IdRole, "id"}, {NameRole, "name"}, {SymbolRole, "symbol"}};
}

MicMenuState::MicMenuState(QObject* parent) : QObject(parent), m_rowList(new MicMenuRowList(this)) { }

MicMenuState::~MicMenuState() = default;

void MicMenuState::setRows(const std::optional<QList<MicMenuRow>>& rows)
{
    m_rows = rows;
    // The model is filled before the signal, so a listener to micMenuChanged already finds the new
    // rows in it.
    m_rowList->setRows(rows.value_or(QList<MicMenuRow>()));
    Q_EMIT micMenuChanged();
}

void MicMenuState::setMicMenuSelected(const QString& id)
{
    assignNotifying(this, m_selected, id, &MicMenuState::micMenuSelectedChanged);
}

void MicMenuState::setMicMenuHovered(const std::optional<QString>& id)
{
    assignNotifying(this, m_hovered, id, &MicMenuState::micMenuHoveredChanged);
}

void MicMenuState::setMicMenuHoveredText(const QString& id)
{
    // Tests for null and not for empty, because an empty id that is not null can still name a row.
    setMicMenuHovered(id.isNull() ? std::nullopt : std::optional(id));
}

void MicMenuState::setMicMenuFrame(const QRectF& frame)
{
    if (replaceFrame(m_frame, frame))
        Q_EMIT framesChanged();
}

void MicMenuState::clearFrames()
{
    // Both are cleared directly; going through setMicMenuFrame() could emit framesChanged.
    micMenuRowFrames.clear();
    m_frame = QRectF();
}

} // namespace vq
