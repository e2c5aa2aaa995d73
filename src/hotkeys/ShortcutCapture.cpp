/*
 * Runs one capture at a time, from begin() through the tap's outcomes in receive() to finish(),
 * where cancel, time-out and success all meet. A refused key only changes the rejection text and
 * leaves the capture running.
 */
#include "hotkeys/ShortcutCapture.h"

#include "core/Localized.h"
#include "core/Shared.h"

namespace vq {

ShortcutCapture::ShortcutCapture(Clock& clock) : m_clock(clock) { }

ShortcutCapture::~ShortcutCapture()
{
    // The timer's callback holds a bare this, so it must not outlive the object.
    if (m_watchdog)
        m_clock.cancelTimer(*m_watchdog);
}

ShortcutCapture& ShortcutCapture::shared() { return Shared<ShortcutCapture>::get(); }

void ShortcutCapture::begin(const QString& field, Completion completion)
{
    // Ends a running capture first, so its receiver gets none before the new one is stored.
    finish(std::nullopt);
    setRejection(std::nullopt);
    m_completion = std::move(completion);
    m_activeField = field;
    Q_EMIT activeFieldChanged();
    switchTap(true);
    m_watchdog = m_clock.startContinuousTimer(kWatchdogMs, [this] {
        // The timer has already fired; forgetting its id keeps finish() from cancelling it.
        m_watchdog.reset();
        finish(std::nullopt);
        setRejection(localized("shortcuts.capture.timedOut"));
    });
}

void ShortcutCapture::finish(const std::optional<Shortcut>& shortcut)
{
    if (m_watchdog)
        m_clock.cancelTimer(*std::exchange(m_watchdog, std::nullopt));
    switchTap(false);
    // Moved out before any signal and called last: a receiver may call begin() again without being
    // called twice or losing the new capture.
    Completion completion = std::exchange(m_completion, {});
    if (m_activeField) {
        m_activeField.reset();
        Q_EMIT activeFieldChanged();
    }
    if (completion)
        completion(shortcut);
}

void ShortcutCapture::receive(const ShortcutRecorder::Outcome& outcome)
{
    if (!m_activeField)
        return;
    if (outcome.kind == ShortcutRecorder::Outcome::Kind::finished)
        finish(outcome.shortcut);
    else
        setRejection(outcome.rejection);
}

void ShortcutCapture::setRejection(std::optional<QString> text)
{
    if (m_rejection == text)
        return;
    m_rejection = std::move(text);
    Q_EMIT rejectionChanged();
}

void ShortcutCapture::switchTap(bool on)
{
    if (m_setCapturing)
        m_setCapturing(on);
}

} // namespace vq
