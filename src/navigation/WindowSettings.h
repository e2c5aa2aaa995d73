#pragma once

#include "core/PreferenceStore.h"

#include <QObject>
#include <QRect>

#include <optional>

namespace vq {

// The main window's preferences, both kept by the device: the person's choice of a collapsed
// sidebar in a wide window, and the window's last frame. Each is read from the store when the
// object is made and written back on every assignment (PreferenceStore). Main thread only.
class WindowSettings : public QObject {
    Q_OBJECT

public:
    explicit WindowSettings(PreferenceStore& store);
    ~WindowSettings() override;

    bool sidebarCollapsed() const { return m_sidebarCollapsed.value(); }
    void setSidebarCollapsed(bool value) { m_sidebarCollapsed.assign(value); }
    // The main window's last frame (its client area, in screen pixels).
    const std::optional<QRect>& mainWindowFrame() const { return m_mainWindowFrame.value(); }
    void setMainWindowFrame(const std::optional<QRect>& value) { m_mainWindowFrame.assign(value); }

    // Every preference here, in the order the reset goes.
    auto preferences() { return std::tie(m_sidebarCollapsed, m_mainWindowFrame); }

Q_SIGNALS:
    void sidebarCollapsedChanged(bool value);
    void mainWindowFrameChanged(const std::optional<QRect>& value);

private:
    Preference<bool> m_sidebarCollapsed;
    Preference<std::optional<QRect>> m_mainWindowFrame;
};

} // namespace vq
