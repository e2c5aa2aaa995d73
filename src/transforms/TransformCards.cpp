/*
 * Presents the fixed list of transforms as rows for a QML view. Titles and taglines come from
 * Transforms, while the shortcut roles are worked out from the settings on each request, so the
 * model holds no copy that could go stale. A change of the shortcuts therefore only has to be
 * announced, which reload() does.
 */
#include "transforms/TransformCards.h"

#include "core/Localized.h"
#include "hotkeys/ShortcutSettings.h"

namespace vq {

ShortcutBinding::Case TransformCards::gestureOf(Transform transform)
{
    switch (transform) {
    case Transform::proofread: return ShortcutBinding::proofread;
    case Transform::polish: return ShortcutBinding::polish;
    case Transform::prompt: return ShortcutBinding::prompt;
    case Transform::nativize: return ShortcutBinding::nativize;
    }
    // Reached only by a value outside the enum, as the switch covers the four transforms.
    return ShortcutBinding::polish;
}

TransformCards::TransformCards(ShortcutSettings& settings, const KeyLayout& layout, QObject* parent)
    : QAbstractListModel(parent), m_settings(settings), m_layout(layout)
{
    connect(&settings, &ShortcutSettings::shortcutsChanged, this, &TransformCards::reload);
}

int TransformCards::rowCount(const QModelIndex& parent) const
{
    // A flat list: a row has no children, so a valid parent gives 0.
    return parent.isValid() ? 0 : int(kAllTransforms.size());
}

QVariant TransformCards::data(const QModelIndex& index, int role) const
{
    // A valid index has no negative row, which leaves only the upper bound to check before the
    // array access.
    if (!index.isValid() || index.row() >= int(kAllTransforms.size()))
        return {};
    const Transform t = kAllTransforms[size_t(index.row())];
    switch (role) {
    case nameRole: return toWire(t);
    case titleRole: return Transforms::title(t);
    case taglineRole: return Transforms::tagline(t);
    case firstKeyRole:
    case moreKeysRole: {
        const QList<Shortcut> keys = ShortcutBinding(gestureOf(t), m_settings, m_layout).current();
        // The first shortcut has its own role. Three shortcuts give 2 here; none would give -1,
        // which is raised to 0.
        if (role == moreKeysRole)
            return int(std::max<qsizetype>(0, keys.size() - 1));
        return keys.isEmpty() ? QString() : keys.first().displayString(m_layout);
    }
    case noteRole: return t == Transform::proofread ? localized("transform.proofread.card") : QString();
    default: return {};
    }
}

QHash<int, QByteArray> TransformCards::roleNames() const
{
    return {{nameRole, "name"},         {titleRole, "title"},       {taglineRole, "tagline"},
            {firstKeyRole, "firstKey"}, {moreKeysRole, "moreKeys"}, {noteRole, "note"}};
}

// The rows never change in number or order, so it is enough to name the first and the last row and
// the two roles that depend on shortcuts.
void TransformCards::reload() { Q_EMIT dataChanged(index(0), index(rowCount() - 1), {firstKeyRole, moreKeysRole}); }

} // namespace vq
