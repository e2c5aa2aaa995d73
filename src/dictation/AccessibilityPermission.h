#pragma once

#include "core/Clock.h"
#include "core/KeptTasks.h"
#include "core/Logger.h"
#include "core/Task.h"
#include "platform/AccessibilityTrust.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

namespace vq {

// The one place that knows whether the accessibility trust is given now (platform
// AccessibilityTrust). The value follows the desktop's answer for the whole run in both
// directions: read again each time the desktop tells that it may have changed, or every 2 s where
// the desktop does not tell; a change is published once, on the main thread. It never asks for
// the trust: the prompt belongs to its callers (through trust()).
class AccessibilityPermission : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isGranted READ isGranted NOTIFY isGrantedChanged)
public:
    static constexpr qint64 kPollMs = 2000;

    // Reads the trust at once, then on each change the trust tells, else every kPollMs. Main thread.
    explicit AccessibilityPermission(std::shared_ptr<AccessibilityTrust> trust);
    ~AccessibilityPermission() override;

    static AccessibilityPermission& shared();

    bool isGranted() const { return m_isGranted; }
    // Whether the desktop has answered once: before that, isGranted() is false for want of an
    // answer, not because the trust is missing.
    bool hasAnswered() const { return m_hasAnswered; }
    AccessibilityTrust& trust() const { return *m_trust; }

Q_SIGNALS:
    void isGrantedChanged(bool granted);
    // The first answer was taken (after isGrantedChanged, when it changed the value).
    void answered();

private:
    void tick();
    static QCoro::Task<void> readNow(QPointer<AccessibilityPermission> self, std::shared_ptr<AccessibilityTrust> trust,
                                     CancelToken life);
    void take(const AccessibilityTrust::Reading& reading);

    std::shared_ptr<AccessibilityTrust> m_trust;
    Logger m_log{QStringLiteral("AccessibilityPermission")};
    bool m_isGranted = false;
    bool m_hasAnswered = false;
    bool m_reading = false; // a read is under way: a tick meanwhile only asks for another after it
    bool m_readAgain = false;
    std::optional<AccessibilityTrust::Error> m_lastError; // none: the last read succeeded
    Clock::TimerId m_timer = 0;
    CancelToken m_life; // cancelled as the permission goes: a read under way ends with it
    KeptTasks m_reads;
};

} // namespace vq
