/*
 * Shows one gesture's shortcuts as rows and lets the view record, replace or remove them. Edits
 * don't touch m_shortcuts directly: they go through the binding to the settings, whose
 * shortcutsChanged() brings them back by way of reload(). The capture is shared between the
 * gestures' models, so its active field and rejection are only passed on, and the field id tells
 * whose capture it is.
 */
#include "hotkeys/ShortcutSlotsModel.h"

#include "hotkeys/ShortcutCapture.h"
#include "hotkeys/ShortcutSettings.h"

#include <QPointer>

namespace vq {

ShortcutSlotsModel::ShortcutSlotsModel(ShortcutBinding::Case gesture, ShortcutSettings& settings,
                                       const KeyLayout& layout, ShortcutCapture& capture, QObject* parent)
    : QAbstractListModel(parent)
    , m_binding(gesture, settings, layout)
    , m_layout(layout)
    , m_capture(capture)
    , m_shortcuts(m_binding.current())
{
    // The signal fires for any gesture's list; reload() sorts out whether this one changed.
    connect(&settings, &ShortcutSettings::shortcutsChanged, this, &ShortcutSlotsModel::reload);
    connect(&capture, &ShortcutCapture::activeFieldChanged, this, &ShortcutSlotsModel::activeFieldChanged);
    connect(&capture, &ShortcutCapture::rejectionChanged, this, &ShortcutSlotsModel::rejectionChanged);
}

QString ShortcutSlotsModel::rejection() const { return m_capture.rejectionText(); }

int ShortcutSlotsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_shortcuts.size());
}

QVariant ShortcutSlotsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_shortcuts.size())
        return {};
    switch (role) {
    case labelRole: return m_shortcuts[index.row()].displayString(m_layout);
    case fieldRole: return m_binding.field(index.row());
    // Mirrors the rule in ShortcutBinding::remove(): dictation's only shortcut cannot go.
    case removableRole: return m_binding.value() != ShortcutBinding::dictation || m_shortcuts.size() > 1;
    default: return {};
    }
}

QHash<int, QByteArray> ShortcutSlotsModel::roleNames() const
{
    return {{labelRole, "label"}, {fieldRole, "field"}, {removableRole, "removable"}};
}

QString ShortcutSlotsModel::firstLabel() const
{
    return m_shortcuts.isEmpty() ? QString() : m_shortcuts.first().displayString(m_layout);
}

bool ShortcutSlotsModel::canAdd() const { return m_shortcuts.size() < ShortcutBinding::kMaxShortcuts; }

QString ShortcutSlotsModel::activeField() const { return m_capture.activeFieldText(); }

void ShortcutSlotsModel::record(int index)
{
    // An index outside the rows, such as -1, means the add field.
    const bool adding = index < 0 || index >= m_shortcuts.size();
    const QString field = adding ? m_binding.addField() : m_binding.field(index);
    // Recording the field that is already capturing stops it, so a second click works as a toggle.
    if (m_capture.activeField() == field) {
        m_capture.cancel();
        return;
    }
    const std::optional<int> replacing = adding ? std::nullopt : std::optional<int>(index);
    // The capture may outlive this model, so the receiver holds a guarded pointer and does nothing
    // once the model is gone.
    m_capture.begin(field, [self = QPointer<ShortcutSlotsModel>(this), replacing](const std::optional<Shortcut>& s) {
        if (!self)
            return;
        // A cancel passes none through assign(), which clears an earlier conflict sentence;
        // recorded() is emitted then too.
        self->setConflict(self->m_binding.assign(s, replacing));
        Q_EMIT self->recorded(self->m_conflict);
    });
}

void ShortcutSlotsModel::cancel(const QString& field)
{
    // Only this field's own capture is stopped; a field losing focus must not end one that has
    // begun elsewhere.
    if (m_capture.activeField() == field)
        m_capture.cancel();
}

void ShortcutSlotsModel::remove(int index) { m_binding.remove(index); }

void ShortcutSlotsModel::setConflict(const std::optional<QString>& sentence)
{
    const QString text = sentence.value_or(QString());
    if (text == m_conflict)
        return;
    m_conflict = text;
    Q_EMIT conflictChanged();
}

void ShortcutSlotsModel::reload()
{
    const QList<Shortcut> now = m_binding.current();
    // Without this check, a change to another gesture's list would reset these rows and make the
    // view rebuild them.
    if (now == m_shortcuts)
        return;
    beginResetModel();
    m_shortcuts = now;
    endResetModel();
    Q_EMIT listChanged();
}

} // namespace vq
