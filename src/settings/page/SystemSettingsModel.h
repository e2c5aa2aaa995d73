#pragma once

#include "core/Clock.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace vq {

class LaunchAtLogin;
class BarSettings;

// The system section's rows that are more than a switch: launch at login (an autostart entry,
// with its last failure as the row's detail) and where the floating bar rests, with the line
// that says until when it is hidden. Main thread.
class SystemSettingsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The settings make the system section.")
    Q_PROPERTY(bool launchEnabled READ launchEnabled WRITE setLaunchEnabled NOTIFY launchChanged)
    Q_PROPERTY(bool launchNeedsApproval READ launchNeedsApproval NOTIFY launchChanged)
    Q_PROPERTY(QString launchDetail READ launchDetail NOTIFY launchChanged)
    Q_PROPERTY(QString barAnchor READ barAnchor WRITE setBarAnchor NOTIFY barChanged)
    Q_PROPERTY(QString hiddenLine READ hiddenLine NOTIFY barChanged)
public:
    // Every collaborator must outlive the model.
    SystemSettingsModel(BarSettings& bar, LaunchAtLogin& launch, Clock& clock = Clock::shared(),
                        QObject* parent = nullptr);

    // The approval text while approval is needed, else the last failure (empty: none).
    static QString launchDetail(bool needsApproval, const QString& lastError);
    // "Hidden until <short time>" while `hiddenUntil` is later than `now`; empty otherwise.
    static QString hiddenLine(const std::optional<QDateTime>& hiddenUntil, const QDateTime& now);

    bool launchEnabled() const;
    void setLaunchEnabled(bool enabled);
    bool launchNeedsApproval() const;
    QString launchDetail() const;
    QString barAnchor() const;
    void setBarAnchor(const QString& anchor);
    QString hiddenLine() const;
    // The bar comes back now.
    Q_INVOKABLE void showBarNow();

Q_SIGNALS:
    void launchChanged();
    void barChanged();

private:
    BarSettings& m_bar;
    LaunchAtLogin& m_launch;
    Clock& m_clock;
};

} // namespace vq
