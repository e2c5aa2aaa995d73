#pragma once

#include <QObject>
#include <QPointer>

namespace vq {

class BackgroundUpdate;

// Placeholder until self-update is built: the updater's user driver, created at launch with no
// owner, no user-started check, no last item and install not chosen.
class UpdateUserDriver : public QObject {
    Q_OBJECT
public:
    QPointer<BackgroundUpdate> owner;
    bool userSession = false;
    bool userChoseInstall = false;
};

} // namespace vq
