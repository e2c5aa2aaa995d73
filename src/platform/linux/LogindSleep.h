#pragma once

#include <QObject>

namespace vq::linuxdesktop {

// Tells when the machine wakes from sleep: logind's PrepareForSleep(false) on the system bus.
// Without a system bus or logind nothing is ever told. Lives on the thread that makes it.
class LogindSleep : public QObject {
    Q_OBJECT
public:
    LogindSleep();

Q_SIGNALS:
    void woke();

private Q_SLOTS:
    void prepareForSleep(bool starting);
};

} // namespace vq::linuxdesktop
