/*
 * Builds the sidebar as two nested list models. The outer one holds a fixed set of groups made in
 * its constructor and hands out each group's inner model through SectionsRole, so a view can nest
 * one list in another. Neither model changes after construction, so no reset or insert signals are
 * sent.
 */
#include "settings/page/SettingsGroups.h"

#include "core/Localized.h"
#include "core/WireValue.h"

namespace vq {

SettingsGroupSections::SettingsGroupSections(QList<SettingsSection> sections, QObject* parent)
    : QAbstractListModel(parent), m_sections(std::move(sections))
{ }

int SettingsGroupSections::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_sections.size());
}

QVariant SettingsGroupSections::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_sections.size())
        return {};
    const SettingsSection section = m_sections.at(index.row());
    switch (role) {
    case NameRole: return toWire(section);
    case TitleRole: return titleOf(section);
    default: return {};
    }
}

QHash<int, QByteArray> SettingsGroupSections::roleNames() const { return {{NameRole, "name"}, {TitleRole, "title"}}; }

SettingsGroups::SettingsGroups(QObject* parent) : QAbstractListModel(parent)
{
    using S = SettingsSection;
    // The headings are kept as text ids, which QT_TRID_NOOP only marks for translation; data()
    // looks up the text. Passing this as parent makes Qt delete the inner models with the groups,
    // since Group holds bare pointers.
    m_groups = {
        {QT_TRID_NOOP("window.sidebar.settings"),
         new SettingsGroupSections({S::general, S::system, S::coach, S::shortcuts, S::experimental}, this)},
        {QT_TRID_NOOP("settings.section.account"), new SettingsGroupSections({S::account, S::privacy}, this)},
    };
}

int SettingsGroups::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_groups.size()); }

QVariant SettingsGroups::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_groups.size())
        return {};
    const Group& group = m_groups.at(index.row());
    switch (role) {
    case HeadingRole: return localized(group.headingKey);
    // Cast to QObject* so that the variant holds a type QML reads as an object.
    case SectionsRole: return QVariant::fromValue(static_cast<QObject*>(group.sections));
    default: return {};
    }
}

QHash<int, QByteArray> SettingsGroups::roleNames() const
{
    return {{HeadingRole, "heading"}, {SectionsRole, "sections"}};
}

} // namespace vq
