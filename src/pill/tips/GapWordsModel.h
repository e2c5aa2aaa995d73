#pragma once

#include "coach/findings/CoachTip.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

namespace vq {

// Words a speaker said in another language, each with its English, as a tip's chips show them.
class GapWordsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the bubble that shows it")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    enum Role {
        saidRole = Qt::UserRole + 1,
        englishRole,
    };

    using QAbstractListModel::QAbstractListModel;

    // Replaces the words; the view hears of it only when they differ.
    void setWords(const QList<GapWord>& words);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    QList<GapWord> m_words;
};

} // namespace vq
