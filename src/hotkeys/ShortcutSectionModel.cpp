/*
 * Presents the gestures as a flat list for QML, where each row gives a title and a nested slots
 * model. The rows are fixed at construction; later changes happen inside the nested models.
 */
#include "hotkeys/ShortcutSectionModel.h"

#include "hotkeys/ShortcutSettings.h"
#include "hotkeys/ShortcutSlotsModel.h"

namespace vq {

ShortcutSectionModel::ShortcutSectionModel(ShortcutSettings& settings, const KeyLayout& layout,
                                           ShortcutCapture& capture, QObject* parent)
    : QAbstractListModel(parent)
{
    // Filled in allCases order, which equals the enum values, because slotsOf() uses the gesture
    // as the index. The parent owns the models, so the vector's pointers need no delete.
    for (const ShortcutBinding::Case gesture : ShortcutBinding::allCases)
        m_slots.push_back(new ShortcutSlotsModel(gesture, settings, layout, capture, this));
}

ShortcutSectionModel::~ShortcutSectionModel() = default;

int ShortcutSectionModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_slots.size());
}

QVariant ShortcutSectionModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || size_t(index.row()) >= m_slots.size())
        return {};
    ShortcutSlotsModel* slots = m_slots[size_t(index.row())];
    switch (role) {
    case titleRole: return slots->title();
    case slotsRole: return QVariant::fromValue(slots);
    default: return {};
    }
}

QHash<int, QByteArray> ShortcutSectionModel::roleNames() const { return {{titleRole, "title"}, {slotsRole, "slots"}}; }

} // namespace vq
