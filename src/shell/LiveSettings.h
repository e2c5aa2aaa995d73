#pragma once

#include <memory>

namespace vq {

class MicrophoneSelection;
class SettingsPages;

// The settings card's pages over the live settings, session, shortcuts, launch entry and
// service. useMicrophones() hands over the dictation session's microphone selection, which the
// general page then shows; without one the page follows the sound server on its own.
namespace LiveSettings {

void useMicrophones(const std::shared_ptr<MicrophoneSelection>& selection);
// Made and installed on the first call (the main window's first making).
SettingsPages& pages();

} // namespace LiveSettings

} // namespace vq
