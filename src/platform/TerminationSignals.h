#pragma once

#include <QObject>

namespace vq {

// SIGTERM and SIGINT, turned into a signal on the main thread, so that a request to end the
// process from outside takes the same quit path as the application's own Quit.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    // Installs the handlers (once per process); the object lives as long as `parent`.
    static TerminationSignals* install(QObject* parent);

Q_SIGNALS:
    void requested(int signalNumber);

private:
    explicit TerminationSignals(QObject* parent);
};

} // namespace vq
