#pragma once

#include "platform/AppControlBus.h"

#include <QObject>

namespace vq {

// The object AppControlBus offers on the session bus: its scriptable slots are the methods of the
// "com.voxquill.App1" interface.
class AppControlAdaptor final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.voxquill.App1")
public:
    explicit AppControlAdaptor(const AppControlBus::Handlers& handlers) : m_handlers(handlers) { }

public Q_SLOTS:
    Q_SCRIPTABLE QString PillMessageAction()
    {
        return m_handlers.messageAction ? m_handlers.messageAction() : QString();
    }

private:
    const AppControlBus::Handlers& m_handlers;
};

} // namespace vq
