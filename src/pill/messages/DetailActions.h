#pragma once

#include "core/Logger.h"
#include "navigation/RichDetail.h"
#include "navigation/WindowPlaces.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace vq {

// What a detail card's button does: the settings sections it opens in the main window, the
// desktop's sound input settings (this desktop has no per-application microphone permission: the
// input is allowed and chosen there), a retry through the card's own closure. Main thread.
class DetailActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application makes the detail actions.")

public:
    struct Links {
        // Brings the main window up at a settings section, at a place inside it when given.
        std::function<void(SettingsSection, std::optional<SettingsFocus>)> openSettings;
        // Opens the desktop's sound input settings; none when no such settings are installed.
        std::function<void()> openSoundInputSettings;
    };

    explicit DetailActions(Links links, QObject* parent = nullptr);

    // Runs `action`; a retry calls `retry` when there is one.
    void perform(const DetailAction& action, const std::function<void()>& retry = {}) const;

private:
    void openSettings(SettingsSection section, std::optional<SettingsFocus> focus = std::nullopt) const;

    Links m_links;
    Logger m_log{"DetailActions"};
};

} // namespace vq
