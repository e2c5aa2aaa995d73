#pragma once

#include "core/KeptTasks.h"
#include "core/Task.h"
#include "hotkeys/Shortcut.h"
#include "settings/page/GestureRows.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vq {

class AccessibilityPermission;
class KeyLayout;
class ShortcutCapture;
class ShortcutSectionModel;
class ShortcutSettings;
class StyleSettings;

// The shortcut section's rules around the gestures' slots: the five gestures listed, whether
// translating can be bound (only with a spoken language other than English), the permission
// banner while the accessibility bus is off (its button turns the bus on), the last conflict
// and refused recording, and the warning about a shortcut that would swallow ordinary typing.
// Main thread.
class ShortcutSettingsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The settings make the shortcut section.")
    Q_PROPERTY(vq::GestureRows* gestures READ gestures CONSTANT)
    Q_PROPERTY(bool translateAvailable READ translateAvailable NOTIFY changed)
    Q_PROPERTY(bool permissionGranted READ permissionGranted NOTIFY permissionChanged)
    Q_PROPERTY(QString conflict READ conflict NOTIFY conflictChanged)
    Q_PROPERTY(QString rejection READ rejection NOTIFY rejectionChanged)
    Q_PROPERTY(bool bareKeyWarning READ bareKeyWarning NOTIFY changed)
    Q_PROPERTY(QString helpLine READ helpLine NOTIFY changed)
public:
    // Every collaborator must outlive the model.
    ShortcutSettingsModel(ShortcutSettings& hotkeys, StyleSettings& style, const KeyLayout& layout,
                          ShortcutCapture& capture, AccessibilityPermission& permission, ShortcutSectionModel& section,
                          QObject* parent = nullptr);
    ~ShortcutSettingsModel() override;

    // True when one shortcut is a key without modifiers that types a character in `layout`.
    static bool swallowsTyping(const QList<Shortcut>& shortcuts, const KeyLayout& layout);

    GestureRows* gestures() { return &m_gestures; }
    bool translateAvailable() const;
    bool permissionGranted() const;
    QString conflict() const { return m_conflict; }
    QString rejection() const;
    bool bareKeyWarning() const;
    QString helpLine() const;
    // The slots of a gesture by its name (null for an unknown one).
    Q_INVOKABLE QObject* slotsOf(const QString& gesture) const;
    // The banner's button: asks for the accessibility bus to be turned on.
    Q_INVOKABLE void enableAccessibility();
    // The section comes on screen afresh: no conflict is shown.
    Q_INVOKABLE void reset();

Q_SIGNALS:
    void changed();
    void permissionChanged();
    void conflictChanged();
    void rejectionChanged();

private:
    void listGestures();

    ShortcutSettings& m_hotkeys;
    StyleSettings& m_style;
    const KeyLayout& m_layout;
    ShortcutCapture& m_capture;
    AccessibilityPermission& m_permission;
    ShortcutSectionModel& m_section;
    GestureRows m_gestures;
    QString m_conflict;
    CancelToken m_life;
    KeptTasks m_tasks;
};

} // namespace vq
