#pragma once

#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vq {

// An item that screen readers read as a progress bar with a value from `minimum` to `maximum`
// (Qt Quick's own items give a progress bar no value). Views draw their level inside it:
//   LevelItem { name: levelWords; value: 0.4; Row { ... } }
class LevelItem : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY changed)
    Q_PROPERTY(double minimum READ minimum WRITE setMinimum NOTIFY changed)
    Q_PROPERTY(double maximum READ maximum WRITE setMaximum NOTIFY changed)
public:
    explicit LevelItem(QQuickItem* parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString& name);
    double value() const { return m_value; }
    void setValue(double value);
    double minimum() const { return m_minimum; }
    void setMinimum(double value);
    double maximum() const { return m_maximum; }
    void setMaximum(double value);

Q_SIGNALS:
    void changed();

private:
    QString m_name;
    double m_value = 0;
    double m_minimum = 0;
    double m_maximum = 1;
};

} // namespace vq
