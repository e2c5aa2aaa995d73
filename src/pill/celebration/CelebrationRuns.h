#pragma once

#include "pill/celebration/CelebrationText.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

namespace vq {

// The celebration line's runs for a view to repeat, each with its text and whether it is
// emphasised.
class CelebrationRuns : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("held by the celebration line")

public:
    enum Role {
        TextRole = Qt::UserRole + 1,
        EmphasisedRole,
    };

    using QAbstractListModel::QAbstractListModel;

    // New runs; the view is told only when they differ.
    void setRuns(const QList<TextRun>& runs);
    const QList<TextRun>& runs() const { return m_runs; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<TextRun> m_runs;
};

} // namespace vq
