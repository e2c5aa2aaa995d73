/*
 * Binds each preference to its key, device scope, default and change signal.
 */
#include "navigation/WindowSettings.h"

namespace vq {

// The callbacks capture this object; a frame defaults to nullopt, distinct from any real
// rectangle.
WindowSettings::WindowSettings(PreferenceStore& store)
    : m_sidebarCollapsed(store, {QStringLiteral("window.sidebarCollapsed"), PreferenceScope::device, false},
                         [this](bool value) { Q_EMIT sidebarCollapsedChanged(value); })
    , m_mainWindowFrame(store, {QStringLiteral("MainWindow.frame"), PreferenceScope::device, std::nullopt},
                        [this](const std::optional<QRect>& value) { Q_EMIT mainWindowFrameChanged(value); })
{ }

WindowSettings::~WindowSettings() = default;

} // namespace vq
