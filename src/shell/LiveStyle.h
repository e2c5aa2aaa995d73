#pragma once

namespace vq {

class MainWindowModel;
class SessionStore;
class StyleSettings;

// The style page's model, linked to the live settings, window, installed applications and the
// signed-in user. installStyle() runs once the main window's model is installed and before the
// window's controller; followSession(store) once the session store exists.
namespace LiveStyle {

void installStyle(StyleSettings& style, MainWindowModel& model);
void followSession(SessionStore& store);

} // namespace LiveStyle

} // namespace vq
