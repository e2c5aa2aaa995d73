#pragma once

#include "hotkeys/ShortcutBinding.h"

#include <QAbstractListModel>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <array>

namespace vq {

class KeyLayout;
class ShortcutSettings;
class ShortcutCapture;
class ShortcutSlotsModel;

// The key step's compact editor of the three shortcuts a newcomer meets: dictation, hands-free
// and paste again, one row each with its slots. Its rows share one conflict line, set by the
// last refused recording in any row and cleared by the next one that is taken or ends with none,
// and show the capture's rejection (Caps Lock, the time-out). Each row says what follows its
// chips: a recorder while the gesture has none or its add field records, the plus button while
// it holds fewer than four, else nothing. Main thread.
class KeyShortcutEditor : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application makes the key step's editor.")
    Q_PROPERTY(QString conflict READ conflict NOTIFY conflictChanged)
    Q_PROPERTY(QString rejection READ rejection NOTIFY rejectionChanged)
    // The hands-free shortcuts' row, which a practice step shows on its own.
    Q_PROPERTY(int handsFreeRow READ handsFreeRow CONSTANT)

public:
    enum Role {
        titleRole = Qt::UserRole + 1,
        noteRole,
        slotsRole,
        // "recorder", "plus" or "none".
        addElementRole
    };

    static constexpr std::array<ShortcutBinding::Case, 3> gestures{
        ShortcutBinding::dictation, ShortcutBinding::handsFree, ShortcutBinding::pasteAgain};

    // `settings`, `layout` and `capture` must outlive the editor.
    KeyShortcutEditor(ShortcutSettings& settings, const KeyLayout& layout, ShortcutCapture& capture,
                      QObject* parent = nullptr);
    ~KeyShortcutEditor() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    ShortcutSlotsModel& slotsAt(int row) const { return *m_slots[size_t(row)]; }
    QString addElement(int row) const;

    static constexpr int handsFreeRow()
    {
        for (size_t row = 0; row < gestures.size(); ++row)
            if (gestures[row] == ShortcutBinding::handsFree)
                return int(row);
        return -1;
    }

    QString conflict() const { return m_conflict; }
    QString rejection() const;

    // The step's screen opened: an earlier screen's conflict line is not shown again.
    Q_INVOKABLE void reset() { setConflict(QString()); }

Q_SIGNALS:
    void conflictChanged();
    void rejectionChanged();

private:
    void setConflict(const QString& text);

    ShortcutCapture& m_capture;
    std::array<ShortcutSlotsModel*, gestures.size()> m_slots{}; // children
    QString m_conflict;
};

} // namespace vq
