#include "app/DockPresence.h"

#include "app/Settings.h"
#include "core/Shared.h"
#include "platform/AppActivation.h"

#include <QCoreApplication>

namespace vq {

DockPresence& DockPresence::shared() { return Shared<DockPresence>::get(); }

void DockPresence::installShared(std::shared_ptr<DockPresence> presence)
{
    Shared<DockPresence>::install(std::move(presence));
}

bool DockPresence::wanted() const { return Settings::shared().showDockIcon() || windowIsOpen || hintIsShowing; }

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
