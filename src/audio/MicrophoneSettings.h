#pragma once

#include "audio/AudioDeviceStoredForm.h"
#include "core/PreferenceStore.h"

#include <QList>
#include <QObject>

namespace vq {

// The recording's preferences: whether other audio is ducked while recording (the account's) and
// the person's favourite microphones, in their order (the device's). Each is read from the store
// when the object is made and written back on every assignment (PreferenceStore). Main thread
// only.
class MicrophoneSettings : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool duckOtherAudio READ duckOtherAudio WRITE setDuckOtherAudio NOTIFY duckOtherAudioChanged)

public:
    explicit MicrophoneSettings(PreferenceStore& store);
    ~MicrophoneSettings() override;

    bool duckOtherAudio() const { return m_duckOtherAudio.value(); }
    void setDuckOtherAudio(bool value) { m_duckOtherAudio.assign(value); }
    const QList<AudioDevice>& favouriteMicrophones() const { return m_favouriteMicrophones.value(); }
    void setFavouriteMicrophones(const QList<AudioDevice>& value) { m_favouriteMicrophones.assign(value); }

    // Every preference here, in the order the reset goes.
    auto preferences() { return std::tie(m_duckOtherAudio, m_favouriteMicrophones); }

Q_SIGNALS:
    void duckOtherAudioChanged(bool value);
    void favouriteMicrophonesChanged(const QList<vq::AudioDevice>& value);

private:
    Preference<bool> m_duckOtherAudio;
    Preference<QList<AudioDevice>> m_favouriteMicrophones;
};

} // namespace vq
