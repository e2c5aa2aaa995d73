#pragma once

#include <QObject>

namespace vq {

// Whether the program may record from a microphone. A desktop application on Linux needs no
// permission to capture (the sound server lets every process of the person record), so the
// status is always granted; the model keeps its shape for the screens that read it.
class MicrophonePermission : public QObject {
    Q_OBJECT
public:
    enum class Status {
        notDetermined,
        granted,
        blocked
    };
    Q_ENUM(Status)

    Status status() const { return m_status; }
    // Reads the status again; `statusChanged` only on a real change.
    void refresh();
    // Asks for access when it was never asked; here there is nothing to ask.
    void request() { refresh(); }

    static MicrophonePermission& shared();

Q_SIGNALS:
    void statusChanged(vq::MicrophonePermission::Status status);

private:
    Status m_status = Status::granted;
};

} // namespace vq
