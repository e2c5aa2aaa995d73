#pragma once

#include "hotkeys/ShortcutBinding.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace vq {

class ShortcutCapture;
class ShortcutSlotsModel;

// The gestures of the settings' shortcut section, in binding order, each with its slots. Main
// thread.
class ShortcutSectionModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application makes the shortcut section.")

public:
    enum Role {
        titleRole = Qt::UserRole + 1,
        slotsRole
    };

    // `settings`, `layout` and `capture` must outlive the model.
    ShortcutSectionModel(ShortcutSettings& settings, const KeyLayout& layout, ShortcutCapture& capture,
                         QObject* parent = nullptr);
    ~ShortcutSectionModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    ShortcutSlotsModel& slotsOf(ShortcutBinding::Case gesture) const { return *m_slots[size_t(gesture)]; }

private:
    std::vector<ShortcutSlotsModel*> m_slots; // children
};

} // namespace vq
