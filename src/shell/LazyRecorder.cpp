/*
 * Stands in front of a recorder built at the first start; until then a stop answers with an empty
 * take.
 */
#include "shell/LazyRecorder.h"

#include "audio/WavFile.h"

namespace vq {

namespace {

QCoro::Task<std::optional<RecorderError>> noStart() { co_return RecorderError::captureFailed(); }

QCoro::Task<AudioRecorder::Take> noTake() { co_return AudioRecorder::Take{WavFile::fromPcm({}), 0.0f}; }

} // namespace

QCoro::Task<std::optional<RecorderError>> LazyRecorder::start(AudioRecorder::Ladder ladder, CancelToken token)
{
    TakeRecorder* made = recorder();
    // Without a recorder the caller still gets a task to await, one that ends with captureFailed.
    return made ? made->start(std::move(ladder), std::move(token)) : noStart();
}

QCoro::Task<AudioRecorder::Take> LazyRecorder::stopWithPeak(CancelToken token)
{
    return m_recorder ? m_recorder->stopWithPeak(std::move(token)) : noTake();
}

void LazyRecorder::setOnLevel(AudioRecorder::LevelHandler handler)
{
    m_onLevel = handler;
    if (m_recorder)
        m_recorder->setOnLevel(std::move(handler));
}

TakeRecorder* LazyRecorder::recorder()
{
    if (!m_recorder && m_make) {
        if (std::unique_ptr<AudioRecorder> made = m_make())
            m_recorder = std::make_unique<LiveTakeRecorder>(std::move(made));
        // A handler set before the recorder existed could only be stored, so it is handed over
        // now.
        if (m_recorder && m_onLevel)
            m_recorder->setOnLevel(m_onLevel);
    }
    return m_recorder.get();
}

} // namespace vq
