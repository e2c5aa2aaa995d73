#pragma once

#include "navigation/WindowPlaces.h"

#include <QObject>

#include <optional>

namespace vq {

// The style page's tab is the style's own value: the navigator hands it on by reference only.
class StyleTab;

// What a feature outside the main window may ask of its navigation and follow of it: the settings
// section and the place in it, the overlay over the content panel, the style page's tab, the
// coach page's tab and the habit whose page shows. Features
// are handed one (MainWindowModel is the application's) instead of holding the window's model.
// Main thread.
class Navigator : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Brings the window up; then, unless the walkthrough or the sign-in gate holds the window,
    // opens the settings on `section` (none: the one shown last) with `focus` (none clears it).
    virtual void openSettings(std::optional<SettingsSection> section = std::nullopt,
                              std::optional<SettingsFocus> focus = std::nullopt) = 0;
    virtual SettingsSection settingsSection() const = 0;
    virtual void setSettingsSection(SettingsSection section) = 0;
    virtual const std::optional<SettingsFocus>& settingsFocus() const = 0;
    virtual void setSettingsFocus(const std::optional<SettingsFocus>& focus) = 0;
    virtual const std::optional<WindowOverlay>& overlay() const = 0;
    virtual void setOverlay(const std::optional<WindowOverlay>& overlay) = 0;
    virtual const StyleTab& styleTab() const = 0;
    virtual void setStyleTab(const StyleTab& tab) = 0;
    virtual CoachTab coachTab() const = 0;
    virtual void setCoachTab(CoachTab tab) = 0;
    // None while no habit's page shows.
    virtual const std::optional<QString>& habitId() const = 0;

    // The step the style guide starts on; read when its sheet is made.
    int styleGuideStartStep = -1;

Q_SIGNALS:
    void settingsSectionChanged();
    void overlayChanged();
    void settingsFocusChanged();
    void styleTabChanged();
    void coachTabChanged();
    void habitIdChanged();
};

} // namespace vq
