#pragma once

#include "navigation/FirstDoor.h"
#include "onboarding/DoorApp.h"
#include "onboarding/FirstDoorRows.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace vq {

// The first-door modal's rules: which doors have an application here, the door selected (the
// carried one, or the first with an application when it has none), the main button's title, and
// what its two buttons do. Each opening reads the desktop afresh, and so does each choice. Main
// thread.
class FirstDoorModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application makes the first door's model.")
    // The selected door's case name.
    Q_PROPERTY(QString door READ doorName NOTIFY changed)
    // One row per door with an application, in their order.
    Q_PROPERTY(FirstDoorRows* doors READ doorRows CONSTANT)
    // "Open <name>" for the selected door's application; empty (and the button hidden) without one.
    Q_PROPERTY(QString tryTitle READ tryTitle NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)

public:
    struct Links {
        // Closes the overlay that shows the modal.
        std::function<void()> close;
        // The dictate key as the person reads it.
        std::function<QString()> dictateKey;
    };

    // `apps` outlives the model. `chatAddress` is the AI chat's page, opened in the browser when
    // no chat application is installed.
    FirstDoorModel(DesktopApps& apps, QUrl chatAddress, Links links, QObject* parent = nullptr);

    FirstDoor door() const { return m_door; }
    // The doors with an application, as read last.
    const QList<FirstDoor>& doors() const { return m_doors; }
    // The selected door's application, as read last.
    const std::optional<DoorApp>& app() const { return m_app; }

    // The modal opens carrying `door`.
    void open(FirstDoor door);
    Q_INVOKABLE void openOn(const QString& door);
    // A chip: selects a door that has an application.
    Q_INVOKABLE void choose(const QString& door);
    // The main button: closes the modal, then starts the selected door's application as it
    // stands now.
    Q_INVOKABLE void tryDoor();
    // "Explore first": closes the modal and opens nothing.
    Q_INVOKABLE void explore();

    QString doorName() const { return toWire(m_door); }
    FirstDoorRows* doorRows() { return &m_rows; }
    QString tryTitle() const;
    QString subtitle() const;

Q_SIGNALS:
    void changed();

private:
    // Reads which doors have an application, keeping `wanted` selected when it has one.
    void read(FirstDoor wanted);
    void close();

    DesktopApps& m_apps;
    const QUrl m_chatAddress;
    Links m_links;
    FirstDoor m_door = FirstDoor::email;
    QList<FirstDoor> m_doors;
    FirstDoorRows m_rows;
    std::optional<DoorApp> m_app;
};

} // namespace vq
