#pragma once

#include "dictionary/DictionaryTerms.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QtQml/qqmlregistration.h>

namespace vq {

// The forms the service did not keep, as rows; a row's refusal (from adding it anyway) takes the
// place of its reason for as long as the form is listed.
class NotKeptRows : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the dictionary page")
public:
    enum Role {
        FormRole = Qt::UserRole + 1,
        RefusedRole,
        MetaRole,
        RefusalRole
    };

    explicit NotKeptRows(QObject* parent = nullptr);

    void set(QList<NotKeptForm> forms);
    void setRefusal(const QString& form, const QString& refusal);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<NotKeptForm> m_forms;
    QHash<QString, QString> m_refusals;
};

} // namespace vq
