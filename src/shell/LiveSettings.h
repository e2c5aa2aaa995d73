#pragma once

namespace vq {

class LiveComposition;
class SettingsPages;

// The settings card's pages over the live settings, session, shortcuts, launch entry and
// service. The general page shows the dictation session's microphone selection once the session
// runs (LiveComposition::sessionMicrophones); without one it follows the sound server on its own.
namespace LiveSettings {

// Made and installed on the first call (the main window's first making).
SettingsPages& pages(LiveComposition& composition);

} // namespace LiveSettings

} // namespace vq
