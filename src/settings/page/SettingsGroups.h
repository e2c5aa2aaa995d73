#pragma once

#include "navigation/WindowPlaces.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

namespace vq {

// The sections of one group of the settings card's sidebar, in order: each one's name (its wire
// value) and title.
class SettingsGroupSections : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the settings card's groups")
public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        TitleRole
    };

    explicit SettingsGroupSections(QList<SettingsSection> sections, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<SettingsSection> m_sections;
};

// The settings card's sidebar: its two groups in order, each a heading over its sections.
class SettingsGroups : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the settings card")
public:
    enum Role {
        HeadingRole = Qt::UserRole + 1,
        SectionsRole // the group's SettingsGroupSections
    };

    explicit SettingsGroups(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    struct Group {
        const char* headingKey;
        SettingsGroupSections* sections; // a child of the groups
    };
    QList<Group> m_groups;
};

} // namespace vq
