/*
 * Binds each preference to its key, scope and default value, and turns its change callback into
 * the matching signal.
 */
#include "audio/MicrophoneSettings.h"

namespace vq {

// The defaults are ducking on and no favourites.
MicrophoneSettings::MicrophoneSettings(PreferenceStore& store)
    : m_duckOtherAudio(store, {QStringLiteral("audio.duckOtherAudio"), PreferenceScope::account, true},
                       [this](bool value) { Q_EMIT duckOtherAudioChanged(value); })
    , m_favouriteMicrophones(
          store, {QStringLiteral("audio.favouriteMicrophones"), PreferenceScope::device, QList<AudioDevice>{}},
          [this](const QList<AudioDevice>& value) { Q_EMIT favouriteMicrophonesChanged(value); })
{ }

MicrophoneSettings::~MicrophoneSettings() = default;

} // namespace vq
