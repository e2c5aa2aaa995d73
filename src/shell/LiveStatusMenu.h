#pragma once

#include "app/StatusMenu.h"

namespace vq {

class AppServices;
class LiveComposition;

// The status menu's links to the live application: the facts it shows and the commands that are
// not the session's.
namespace LiveStatusMenu {

StatusMenu::Links links(AppServices& services, LiveComposition& composition);

} // namespace LiveStatusMenu

} // namespace vq
