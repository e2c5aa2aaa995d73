/*
 * Holds the confetti pieces for the current moment and hands them to a view by role. setElapsed()
 * computes each piece anew from the time alone, so times may jump forwards or back. data() only
 * reads what was stored, so a view sees all rows at the same moment.
 */
#include "pill/celebration/ConfettiModel.h"

namespace vq {

namespace {

// The roles a new time changes; made once, so reporting a frame copies no list.
const QList<int>& movingRoles()
{
    static const QList<int> kRoles{ConfettiModel::ShownRole, ConfettiModel::XRole, ConfettiModel::YRole,
                                   ConfettiModel::RotationRole, ConfettiModel::OpacityRole};
    return kRoles;
}

} // namespace

ConfettiModel::ConfettiModel(QObject* parent) : QAbstractListModel(parent) { }

void ConfettiModel::setElapsed(double seconds)
{
    // The stored time starts at -1, so a first call with 0 still fills the pieces.
    if (seconds == m_elapsed)
        return;
    m_elapsed = seconds;
    for (int i = 0; i < Confetti::kPieces; ++i)
        m_pieces[std::size_t(i)] = Confetti::piece(i, seconds);
    // The rows are updated before the signal, since views read them back while handling it.
    Q_EMIT dataChanged(index(0), index(Confetti::kPieces - 1), movingRoles());
    Q_EMIT elapsedChanged();
}

int ConfettiModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Confetti::kPieces; }

QVariant ConfettiModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int row = index.row();
    // Colour depends on the row alone, which is why movingRoles() leaves it out.
    if (role == ColorRole)
        return Confetti::color(row);
    const std::optional<ConfettiPiece>& piece = m_pieces[std::size_t(row)];
    switch (role) {
    // A piece not in the air reports false here and zeros for the other roles.
    case ShownRole: return piece.has_value();
    case XRole: return piece ? piece->x : 0.0;
    case YRole: return piece ? piece->y : 0.0;
    case RotationRole: return piece ? piece->rotation : 0.0;
    case OpacityRole: return piece ? piece->opacity : 0.0;
    default: return {};
    }
}

QHash<int, QByteArray> ConfettiModel::roleNames() const
{
    return {{ShownRole, "shown"},          {XRole, "pieceX"},        {YRole, "pieceY"}, {RotationRole, "pieceRotation"},
            {OpacityRole, "pieceOpacity"}, {ColorRole, "pieceColor"}};
}

} // namespace vq
