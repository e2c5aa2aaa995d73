#pragma once

#include <QWindow>

#include <memory>

namespace vq {

class MenuBarHint;

// The note's window: MenuBarHintView.qml over `hint`, kept above other windows, sized to its
// content and centred on the screen.
std::unique_ptr<QWindow> makeMenuBarHintView(MenuBarHint& hint);

} // namespace vq
