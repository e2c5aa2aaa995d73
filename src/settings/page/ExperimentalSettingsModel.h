#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vq {

class Defaults;
class PreferenceStore;

// The experimental section's status of early updates, which the session store writes from the
// service's answer ("flags.dogfoodUpdates", absent counts as off): read again whenever the
// settings change, never written here. Main thread.
class ExperimentalSettingsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The settings make the experimental section.")
    Q_PROPERTY(bool earlyUpdates READ earlyUpdates NOTIFY changed)
public:
    // Both must outlive the model.
    ExperimentalSettingsModel(PreferenceStore& preferences, const Defaults& defaults, QObject* parent = nullptr);

    bool earlyUpdates() const;

Q_SIGNALS:
    void changed();

private:
    const Defaults& m_defaults;
};

} // namespace vq
