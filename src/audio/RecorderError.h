#pragma once

#include <QString>

namespace vq {

// Why a recording could not start.
struct RecorderError {
    enum class Code {
        queueFailed,
        noInputDevice,
        startTimedOut,
        captureFailed
    };

    Code code = Code::captureFailed;
    QString step; // queueFailed: "create", "device" or "start"
    qint32 status = 0; // queueFailed: the sound server's error code

    static RecorderError queueFailed(QString step, qint32 status)
    {
        return {Code::queueFailed, std::move(step), status};
    }
    static RecorderError noInputDevice() { return {Code::noInputDevice, {}, 0}; }
    static RecorderError startTimedOut() { return {Code::startTimedOut, {}, 0}; }
    static RecorderError captureFailed() { return {Code::captureFailed, {}, 0}; }

    bool operator==(const RecorderError&) const = default;

    // The localisation key of the description.
    const char* descriptionKey() const;
    QString localizedDescription() const;
};

} // namespace vq
