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
        AppActivation::shared().setPolicy(AppActivation::Policy::regular);
        return;
    }
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            if (!DockPresence::shared().wanted())
                AppActivation::shared().setPolicy(AppActivation::Policy::accessory);
        },
        Qt::QueuedConnection);
}

} // namespace vq
