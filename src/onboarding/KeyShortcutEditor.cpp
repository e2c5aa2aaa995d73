/*
 * Lists one row per entry of `gestures`, each backed by its own ShortcutSlotsModel, with all rows
 * sharing one ShortcutCapture. Changes travel upwards by signal: a slots model's recorded text
 * becomes the conflict, its list and active field changes refresh that row's add element, and the
 * capture's rejection is passed on as it is.
 */
#include "onboarding/KeyShortcutEditor.h"

#include "core/Localized.h"
#include "hotkeys/ShortcutCapture.h"
#include "hotkeys/ShortcutSettings.h"
#include "hotkeys/ShortcutSlotsModel.h"

namespace vq {

namespace {

// Any gesture without a case here gets the dictation note, so a new row with its own note needs
// its own case.
QString note(ShortcutBinding::Case gesture)
{
    switch (gesture) {
    case ShortcutBinding::handsFree: return localized("onboarding.shortcuts.handsFree.note");
    case ShortcutBinding::pasteAgain: return localized("onboarding.shortcuts.pasteAgain.note");
    default: return localized("onboarding.shortcuts.dictation.note");
    }
}

} // namespace

KeyShortcutEditor::KeyShortcutEditor(ShortcutSettings& settings, const KeyLayout& layout, ShortcutCapture& capture,
                                     QObject* parent)
    : QAbstractListModel(parent), m_capture(capture)
{
    for (size_t row = 0; row < gestures.size(); ++row) {
        // The editor is the parent, so Qt deletes the slots models with it.
        auto* slots = new ShortcutSlotsModel(gestures[row], settings, layout, capture, this);
        m_slots[row] = slots;
        connect(slots, &ShortcutSlotsModel::recorded, this, &KeyShortcutEditor::setConflict);
        // `row` is captured by value because the lambda outlives the loop. Naming the single role
        // spares the view from reading the row's other roles again.
        const auto addChanged = [this, row] {
            const QModelIndex at = index(int(row));
            Q_EMIT dataChanged(at, at, {addElementRole});
        };
        // Both signals are needed: addElement() depends on the number of shortcuts and on the
        // active field.
        connect(slots, &ShortcutSlotsModel::listChanged, this, addChanged);
        connect(slots, &ShortcutSlotsModel::activeFieldChanged, this, addChanged);
    }
    connect(&capture, &ShortcutCapture::rejectionChanged, this, &KeyShortcutEditor::rejectionChanged);
}

KeyShortcutEditor::~KeyShortcutEditor() = default;

int KeyShortcutEditor::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(gestures.size()); }

QVariant KeyShortcutEditor::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    switch (role) {
    case titleRole: return slotsAt(index.row()).title();
    case noteRole: return note(gestures[size_t(index.row())]);
    // The view gets a pointer to the model, which the editor still owns.
    case slotsRole: return QVariant::fromValue(&slotsAt(index.row()));
    case addElementRole: return addElement(index.row());
    default: return {};
    }
}

QHash<int, QByteArray> KeyShortcutEditor::roleNames() const
{
    return {{titleRole, "title"}, {noteRole, "note"}, {slotsRole, "slots"}, {addElementRole, "addElement"}};
}

QString KeyShortcutEditor::addElement(int row) const
{
    const ShortcutSlotsModel& slots = slotsAt(row);
    // The recorder comes first: a row with no shortcut shows it straight away, and one whose add
    // field is active shows it in place of the plus.
    if (slots.rowCount() == 0 || slots.activeField() == slots.addField())
        return QStringLiteral("recorder");
    return slots.canAdd() ? QStringLiteral("plus") : QStringLiteral("none");
}

QString KeyShortcutEditor::rejection() const { return m_capture.rejectionText(); }

void KeyShortcutEditor::setConflict(const QString& text)
{
    // Recording the same conflict again sends no signal.
    if (text == m_conflict)
        return;
    m_conflict = text;
    Q_EMIT conflictChanged();
}

} // namespace vq
