#pragma once

#include "pill/celebration/Confetti.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <optional>

namespace vq {

// The confetti pieces as a fixed list of 22 rows for a view to repeat: each row's place, turn,
// opacity and colour at the burst's `elapsed` time. A new time rewrites the rows in place and
// reports them changed; the list itself never grows, shrinks or allocates.
class ConfettiModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("held by the celebration line")

    // Seconds since the burst began.
    Q_PROPERTY(double elapsed READ elapsed WRITE setElapsed NOTIFY elapsedChanged)

public:
    enum Role {
        ShownRole = Qt::UserRole + 1,
        XRole,
        YRole,
        RotationRole,
        OpacityRole,
        ColorRole,
    };

    explicit ConfettiModel(QObject* parent = nullptr);

    double elapsed() const { return m_elapsed; }
    void setElapsed(double seconds);
    // Piece `index` now; none while it is not in the air.
    const std::optional<ConfettiPiece>& pieceAt(int index) const { return m_pieces[std::size_t(index)]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void elapsedChanged();

private:
    double m_elapsed = -1;
    std::array<std::optional<ConfettiPiece>, Confetti::kPieces> m_pieces;
};

} // namespace vq
