/*
 * Reduces three flags to one of two activation policies. The setters store a flag and call
 * apply(), which shows the application at once but queues the hiding. A flag written directly
 * takes effect only at the next apply().
 */
#include "app/DockPresence.h"

#include "core/Shared.h"
#include "platform/AppActivation.h"

#include <QCoreApplication>

namespace vq {

DockPresence& DockPresence::shared() { return Shared<DockPresence>::get(); }

bool DockPresence::wanted() const { return iconWanted || windowIsOpen || hintIsShowing; }

void DockPresence::setWindowIsOpen(bool open)
{
    windowIsOpen = open;
    apply();
}

void DockPresence::setIconWanted(bool wanted)
{
    iconWanted = wanted;
    apply();
}

void DockPresence::apply()
{
    if (wanted()) {
        m_activation.setPolicy(AppActivation::Policy::regular);
        return;
    }
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            // The instance of that turn: a presence replaced meanwhile is not touched.
            DockPresence& presence = DockPresence::shared();
            // Asked again because a flag may have changed since queuing: a window closed and
            // reopened within one turn keeps the regular policy.
            if (!presence.wanted())
                presence.m_activation.setPolicy(AppActivation::Policy::accessory);
        },
        Qt::QueuedConnection);
}

} // namespace vq
