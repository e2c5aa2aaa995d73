#pragma once

#include "platform/AppActivation.h"

#include <QList>
#include <QWindow>

namespace vq::test {

// Records what the application asked of the desktop; a test plays the person activating it.
class FakeAppActivation final : public AppActivation {
public:
    Policy policy() const override { return m_policy; }
    void setPolicy(Policy policy) override
    {
        m_policy = policy;
        policyChanges.append(policy);
    }
    void trackTaskbarWindow(QWindow*) override { }
    bool isActive() const override { return active; }
    void activate(QWindow* window) override
    {
        ++activations;
        if (window)
            window->show();
        active = true;
    }
    void showBehind(QWindow* window) override
    {
        ++shownBehind;
        if (window)
            window->show();
    }
    void deactivate() override
    {
        ++deactivations;
        active = false;
    }

    // The person (or the window manager) made the application active.
    void becomeActive()
    {
        active = true;
        Q_EMIT becameActive();
    }

    bool active = false;
    int activations = 0;
    int shownBehind = 0;
    int deactivations = 0;
    QList<Policy> policyChanges;

private:
    Policy m_policy = Policy::regular;
};

} // namespace vq::test
