#pragma once

#include "hotkeys/ShortcutBinding.h"
#include "navigation/Transform.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

namespace vq {

class KeyLayout;

// The cards of the transforms page, one per transform in their order: the title, the tagline,
// the first shortcut bound to the transform (as typed on `layout`) with the number of further
// ones, and the proofread card's note. Follows every change of the shortcut lists. Main thread.
class TransformCards : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application makes the transforms page.")

public:
    enum Role {
        nameRole = Qt::UserRole + 1,
        titleRole,
        taglineRole,
        firstKeyRole,
        moreKeysRole,
        noteRole
    };

    // `settings` and `layout` must outlive the model.
    TransformCards(ShortcutSettings& settings, const KeyLayout& layout, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The gesture of the same name as `transform`, which its shortcuts are bound to.
    static ShortcutBinding::Case gestureOf(Transform transform);

private:
    void reload();

    ShortcutSettings& m_settings;
    const KeyLayout& m_layout;
};

} // namespace vq
