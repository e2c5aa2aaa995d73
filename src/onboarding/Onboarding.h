#pragma once

#include <QObject>
#include <QString>

#include <optional>

namespace vq {

class Defaults;

enum class OnboardingRun {
    full,
    deviceSetup
};

// Placeholder until the walkthrough is built: it never starts by itself and nothing is active.
class Onboarding : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isActive READ isActive NOTIFY isActiveChanged)
public:
    // Where a walkthrough stood when the application relaunched.
    struct RelaunchNote {
        OnboardingRun run = OnboardingRun::full;
        QString step;
        bool userRequested = false;
        bool translation = false;
    };

    static Onboarding& shared();

    bool isActive() const { return m_active; }
    // The running walkthrough was asked for by the person (not started by itself).
    bool isUserRequested() const { return m_userRequested; }
    // Puts an active walkthrough away unfinished.
    void dismissForNow()
    {
        if (!m_active)
            return;
        m_active = false;
        Q_EMIT isActiveChanged();
    }

    // Reads and removes "onboarding.relaunchNote" from `defaults` (the note is not decoded yet).
    std::optional<RelaunchNote> takeRelaunchNote(Defaults& defaults);
    void resume(const RelaunchNote& note) { (void)note; }
    // The run to start by itself for the signed-in user; none yet.
    std::optional<OnboardingRun> automaticRun() const { return std::nullopt; }
    void begin(OnboardingRun run, bool userRequested)
    {
        (void)run;
        (void)userRequested;
    }

Q_SIGNALS:
    void isActiveChanged();

private:
    bool m_active = false;
    bool m_userRequested = false;
};

} // namespace vq
