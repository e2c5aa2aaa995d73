#pragma once

// Whether the desktop asks applications to reduce motion (animations switched off), followed
// live. The Linux form reads the XDG desktop portal's settings: GNOME's "enable-animations" and
// KDE's "AnimationDurationFactor" (0 means no animations). A desktop that says neither, or has no
// portal, leaves motion on.

#include <QObject>

#include <memory>

namespace vq {

class MotionPreference : public QObject {
    Q_OBJECT
public:
    ~MotionPreference() override = default;

    // Animations are to jump to their end. Main thread.
    bool reduced() const { return m_reduced; }

    // The process-wide reader (makeMotionPreference() unless a test installed another).
    static MotionPreference& shared();
    // The same instance, for an owner that must keep it alive (a QML singleton).
    static std::shared_ptr<MotionPreference> sharedPointer();

Q_SIGNALS:
    void changed();

protected:
    MotionPreference() = default;
    // Implementations report what the desktop says; emits changed() when it differs.
    void setReduced(bool reduced);

private:
    bool m_reduced = false;
};

// The reader of this desktop (platform/linux).
std::shared_ptr<MotionPreference> makeMotionPreference();

} // namespace vq
