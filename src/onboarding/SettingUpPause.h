#pragma once

#include "core/Clock.h"
#include "core/Task.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace vq {

// The setting-up screen's moment after a sign-in: once shown, its bar slides (`phase`) and after
// 0.9 s on the continuous clock the walkthrough moves on to its next step, but only if it still
// stands at the setting-up step. A screen drawn flat neither slides nor moves on. When the screen
// goes before the time is up, the wait ends early and the same check runs at once. The pause
// lives as long as the walkthrough: each arrival at the step (a later run too) starts it afresh,
// the bar from its left end. Main thread.
class SettingUpPause : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The walkthrough hands its screen the pause.")
    Q_PROPERTY(bool phase READ phase NOTIFY phaseChanged)
public:
    static constexpr qint64 kPauseMs = 900;

    struct Links {
        // Whether the walkthrough still stands at the setting-up step.
        std::function<bool()> stillSettingUp;
        // Moves the walkthrough on to the step after it.
        std::function<void()> moveOn;
    };

    explicit SettingUpPause(Links links, Clock& clock = Clock::shared(), QObject* parent = nullptr);
    ~SettingUpPause() override;

    bool phase() const { return m_phase; }
    // The screen came on; `flat`: it is drawn as a still picture.
    Q_INVOKABLE void start(bool flat);
    // The screen went; the bar is back at its left end for the next arrival.
    Q_INVOKABLE void stop();

Q_SIGNALS:
    void phaseChanged();

private:
    QCoro::Task<void> run(CancelToken wait);

    Links m_links;
    Clock& m_clock;
    bool m_phase = false;
    CancelToken m_life;
    CancelToken m_wait;
    std::optional<QCoro::Task<void>> m_task;
};

} // namespace vq
