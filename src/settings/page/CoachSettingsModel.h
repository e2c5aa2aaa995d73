#pragma once

#include "coach/CoachPreferences.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace vq {

class CoachSettings;

// The coach section's two selectors: how much the coach shows and how long a tip stays, each
// option titled with its seconds for the display chosen now (full shows twice as long). Main
// thread.
class CoachSettingsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The settings make the coach section.")
    Q_PROPERTY(QStringList displays READ displays CONSTANT)
    Q_PROPERTY(QString display READ display WRITE setDisplay NOTIFY changed)
    Q_PROPERTY(QString displayDetail READ displayDetail NOTIFY changed)
    Q_PROPERTY(QStringList dwells READ dwells CONSTANT)
    Q_PROPERTY(QString dwell READ dwell WRITE setDwell NOTIFY changed)
    Q_PROPERTY(QString dwellDetail READ dwellDetail NOTIFY changed)
public:
    // `coach` must outlive the model.
    explicit CoachSettingsModel(CoachSettings& coach, QObject* parent = nullptr);

    // How long a tip stays, in whole seconds.
    static int dwellSeconds(CoachDwell dwell, CoachDisplay display);
    static QString dwellOption(CoachDwell dwell, CoachDisplay display);

    QStringList displays() const;
    QString display() const;
    void setDisplay(const QString& display);
    QString displayDetail() const;
    Q_INVOKABLE QString displayTitle(const QString& display) const;
    QStringList dwells() const;
    QString dwell() const;
    void setDwell(const QString& dwell);
    QString dwellDetail() const;
    Q_INVOKABLE QString dwellTitle(const QString& dwell) const;

Q_SIGNALS:
    void changed();

private:
    CoachSettings& m_coach;
};

} // namespace vq
