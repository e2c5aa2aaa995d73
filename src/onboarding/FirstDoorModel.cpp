#include "onboarding/FirstDoorModel.h"

#include "core/Localized.h"

namespace vq {

FirstDoorModel::FirstDoorModel(DesktopApps& apps, QUrl chatAddress, Links links, QObject* parent)
    : QObject(parent), m_apps(apps), m_chatAddress(std::move(chatAddress)), m_links(std::move(links))
{ }

void FirstDoorModel::open(FirstDoor door) { read(door); }

void FirstDoorModel::openOn(const QString& door) { read(fromWire<FirstDoor>(door).value_or(FirstDoor::email)); }

void FirstDoorModel::choose(const QString& door)
{
    if (const auto chosen = fromWire<FirstDoor>(door))
        read(*chosen);
}

void FirstDoorModel::read(FirstDoor wanted)
{
    QList<FirstDoor> doors;
    std::optional<DoorApp> wantedApp;
    std::optional<DoorApp> firstApp;
    for (const auto& row : WireTable<FirstDoor>::rows) {
        auto app = DoorApp::of(row.value, m_apps, m_chatAddress);
        if (!app)
            continue;
        doors.append(row.value);
        if (row.value == wanted)
            wantedApp = app;
        if (!firstApp)
            firstApp = app;
    }
    m_doors = doors;
    m_rows.show(doors);
    // A door without an application here is not offered: the first that has one is selected in
    // its place. With none at all the carried door stays, and there is nothing to open.
    if (wantedApp || doors.isEmpty()) {
        m_door = wanted;
        m_app = wantedApp;
    } else {
        m_door = doors.first();
        m_app = firstApp;
    }
    Q_EMIT changed();
}

void FirstDoorModel::tryDoor()
{
    const FirstDoor door = m_door;
    close();
    // Read again: the application may have gone since the modal showed it.
    if (const auto app = DoorApp::of(door, m_apps, m_chatAddress))
        (void)app->open(m_apps);
}

void FirstDoorModel::explore() { close(); }

void FirstDoorModel::close()
{
    if (m_links.close)
        m_links.close();
}

QString FirstDoorModel::tryTitle() const
{
    return m_app ? localized("onboarding.door.open %@", m_app->name) : QString();
}

QString FirstDoorModel::subtitle() const
{
    const QString key = m_links.dictateKey ? m_links.dictateKey() : QString();
    // With no place on offer there is nothing to pick: the person dictates where they type.
    return m_doors.isEmpty() ? localized("onboarding.door.subtitle.none %@", key)
                             : localized("onboarding.door.subtitle %@", key);
}

} // namespace vq
