#pragma once

#include "dictation/DictationSession.h"
#include "dictation/SessionPorts.h"

#include <memory>

namespace vq {

// Owns the real recorder, made on first use: a session that never records never opens audio.
class LazyRecorder final : public TakeRecorder {
public:
    explicit LazyRecorder(DictationSession::RecorderFactory make) : m_make(std::move(make)) { }
    QCoro::Task<bool> requestAccess() override { return AudioRecorder::requestMicrophoneAccess(); }
    bool isAuthorised() const override { return true; }
    QCoro::Task<std::optional<RecorderError>> start(AudioRecorder::Ladder ladder, CancelToken token) override;
    QCoro::Task<AudioRecorder::Take> stopWithPeak(CancelToken token) override;
    void cancel() override
    {
        if (m_recorder)
            m_recorder->cancel();
    }
    QByteArray drainNewSamples() override { return m_recorder ? m_recorder->drainNewSamples() : QByteArray(); }
    std::optional<QString> activeUID() const override { return m_recorder ? m_recorder->activeUID() : std::nullopt; }
    std::optional<QString> inputName() const override { return m_recorder ? m_recorder->inputName() : std::nullopt; }
    void setOnLevel(AudioRecorder::LevelHandler handler) override;

private:
    // Null when the application gave no way to build one: the take then fails to start.
    TakeRecorder* recorder();

    DictationSession::RecorderFactory m_make;
    std::unique_ptr<TakeRecorder> m_recorder;
    AudioRecorder::LevelHandler m_onLevel;
};

} // namespace vq
