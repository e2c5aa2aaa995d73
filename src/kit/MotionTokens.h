#pragma once

// How long the views' transitions run, reached from QML as the singleton `Motion`: every fade,
// slide and colour change of the kit and the views writes its duration as `<ms> * Motion.pace`.
// The pace is 1 in the application; a test that checks looks rather than motion sets it to 0
// (`test::StillMotion`), so each look stands the moment its state is set. `Motion.reduced` is the
// desktop's wish for reduced motion (platform/MotionPreference), live: views that animate jump to
// their end while it holds. Main thread.

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace vq {

class MotionPreference;

class MotionTokens : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Motion)
    QML_SINGLETON
    Q_PROPERTY(double pace READ pace NOTIFY paceChanged)
    Q_PROPERTY(bool reduced READ reduced NOTIFY reducedChanged)
public:
    explicit MotionTokens(QObject* parent = nullptr);
    ~MotionTokens() override;

    static double pace() { return s_pace; }
    // Every engine's `Motion.pace` follows at once, so bindings already made take the new pace.
    static void setPace(double pace);

    bool reduced() const;

Q_SIGNALS:
    void paceChanged();
    void reducedChanged();

private:
    std::shared_ptr<MotionPreference> m_preference;
    static inline double s_pace = 1.0;
};

} // namespace vq
