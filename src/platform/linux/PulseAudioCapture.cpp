#include "platform/AudioCapture.h"

#include "platform/linux/PulseCaptureQueue.h"
#include "platform/linux/QtCaptureEngine.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QThread>

namespace vq {

namespace {

class PulseAudioCapture final : public AudioCapture {
public:
    PulseAudioCapture()
    {
        // Qt's audio backend belongs to the thread that first touches it: make that the main one.
        if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
            QMediaDevices::audioInputs();
    }
    std::unique_ptr<CaptureQueue> makeQueue() override { return std::make_unique<PulseCaptureQueue>(); }
    std::unique_ptr<CaptureEngine> makeEngine() override { return std::make_unique<QtCaptureEngine>(); }
};

} // namespace

std::shared_ptr<AudioCapture> makeAudioCapture() { return std::make_shared<PulseAudioCapture>(); }

} // namespace vq
