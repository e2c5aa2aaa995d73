#pragma once

#include "core/Clock.h"
#include "hotkeys/ShortcutRecorder.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace vq {

// Recording a new shortcut, on the main thread: which recorder field is capturing, why a key was
// refused, and the one receiver of the result. begin() puts the event tap into capture mode; the
// tap's outcome comes back through receive(); a capture ends with a shortcut, with Escape or a
// view's cancel (none), with a new begin() (the old receiver gets none), or after 30 s without a
// shortcut (none, and the time-out is shown).
class ShortcutCapture : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString activeField READ activeFieldText NOTIFY activeFieldChanged)
    Q_PROPERTY(QString rejection READ rejectionText NOTIFY rejectionChanged)
public:
    static constexpr qint64 kWatchdogMs = 30'000;
    using Completion = std::function<void(const std::optional<Shortcut>&)>;

    explicit ShortcutCapture(Clock& clock = Clock::shared());
    ~ShortcutCapture() override;

    static ShortcutCapture& shared();

    // How the capture switches the tap into and out of capture mode (none: no tap yet).
    void setTap(std::function<void(bool capturing)> setCapturing) { m_setCapturing = std::move(setCapturing); }

    void begin(const QString& field, Completion completion);
    void finish(const std::optional<Shortcut>& shortcut);
    // The tap's outcome; dropped when no capture runs.
    void receive(const ShortcutRecorder::Outcome& outcome);
    // A view's cancel (the field lost the focus, or was clicked again).
    Q_INVOKABLE void cancel() { finish(std::nullopt); }

    const std::optional<QString>& activeField() const { return m_activeField; }
    const std::optional<QString>& rejection() const { return m_rejection; }
    QString activeFieldText() const { return m_activeField.value_or(QString()); }
    QString rejectionText() const { return m_rejection.value_or(QString()); }

Q_SIGNALS:
    void activeFieldChanged();
    void rejectionChanged();

private:
    void setRejection(std::optional<QString> text);
    void switchTap(bool on);

    Clock& m_clock;
    std::function<void(bool)> m_setCapturing;
    std::optional<QString> m_activeField;
    std::optional<QString> m_rejection;
    Completion m_completion;
    std::optional<Clock::TimerId> m_watchdog;
};

} // namespace vq
