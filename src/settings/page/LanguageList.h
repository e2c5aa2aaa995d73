#pragma once

#include <QAbstractListModel>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace vq {

// Spoken languages as a view lists them, in order: each one's code, name and place in the list
// (numbered from 1 in the interface's digits).
class LanguageList : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the language picker")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    enum Role {
        CodeRole = Qt::UserRole + 1,
        NameRole,
        NumberRole
    };

    using QAbstractListModel::QAbstractListModel;

    // Replaces the languages; the view hears of it only when they differ.
    void setCodes(QStringList codes);
    const QStringList& codes() const { return m_codes; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    QStringList m_codes;
};

} // namespace vq
