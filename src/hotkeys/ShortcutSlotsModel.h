#pragma once

#include "hotkeys/ShortcutBinding.h"

#include <QAbstractListModel>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vq {

class ShortcutCapture;

// One gesture's shortcut list as its slots view shows it: a row per shortcut (its label, its
// recorder field, whether it may be removed), the add field, and the conflict sentence of the last
// capture. Every change goes through the gesture's ShortcutBinding; recording runs through the
// shortcut capture, whose active field tells which recorder records. Main thread.
class ShortcutSlotsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application makes the shortcut slots.")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString addField READ addField CONSTANT)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY listChanged)
    Q_PROPERTY(QString activeField READ activeField NOTIFY activeFieldChanged)
    Q_PROPERTY(QString conflict READ conflict NOTIFY conflictChanged)
    // The recorder's own refusal of the press it saw, or of the wait that ran out ("" without one).
    Q_PROPERTY(QString rejection READ rejection NOTIFY rejectionChanged)
    // The first shortcut as it reads (empty without one), and the field that records over it (the
    // add field without one): what a single key cap shows and records.
    Q_PROPERTY(QString firstLabel READ firstLabel NOTIFY listChanged)
    Q_PROPERTY(QString firstField READ firstField NOTIFY listChanged)

public:
    enum Role {
        labelRole = Qt::UserRole + 1,
        fieldRole,
        removableRole
    };

    // `settings`, `layout` and `capture` must outlive the model.
    ShortcutSlotsModel(ShortcutBinding::Case gesture, ShortcutSettings& settings, const KeyLayout& layout,
                       ShortcutCapture& capture, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString title() const { return m_binding.title(); }
    QString addField() const { return m_binding.addField(); }
    bool canAdd() const;
    QString activeField() const;
    QString conflict() const { return m_conflict; }
    QString rejection() const;
    QString firstLabel() const;
    QString firstField() const { return m_shortcuts.isEmpty() ? addField() : m_binding.field(0); }

    // Starts recording into slot `index` (-1: the add field), or ends the capture with nothing
    // when that field is recording already.
    Q_INVOKABLE void record(int index);
    // Ends the capture with nothing when `field` is the one recording (its view lost the focus
    // or went away).
    Q_INVOKABLE void cancel(const QString& field);
    Q_INVOKABLE void remove(int index);

Q_SIGNALS:
    void listChanged();
    void activeFieldChanged();
    void conflictChanged();
    void rejectionChanged();
    // A recording into this gesture ended: the conflict sentence that refused it, empty when the
    // shortcut was taken or the recording ended with none.
    void recorded(const QString& conflict);

private:
    void setConflict(const std::optional<QString>& sentence);
    void reload();

    ShortcutBinding m_binding;
    const KeyLayout& m_layout;
    ShortcutCapture& m_capture;
    QList<Shortcut> m_shortcuts;
    QString m_conflict;
};

} // namespace vq
