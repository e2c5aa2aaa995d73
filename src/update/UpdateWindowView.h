#pragma once

#include <QWindow>

#include <memory>

namespace vq {

class UpdateWindowModel;

// The update window: UpdateWindow.qml over `model`, sized to its content and centred on the
// screen.
std::unique_ptr<QWindow> makeUpdateWindowView(UpdateWindowModel& model);

} // namespace vq
