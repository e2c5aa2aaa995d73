#pragma once

// The hit shape of a capsule-shaped control (a switch's track, a chip): a point counts only when
// it lies on the capsule, not in the corners of its bounding box.
//   containmentMask: CapsuleMask { target: control }

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace vq {

class CapsuleMask : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* target READ target WRITE setTarget NOTIFY targetChanged)
public:
    explicit CapsuleMask(QObject* parent = nullptr) : QObject(parent) { }

    QQuickItem* target() const { return m_target; }
    void setTarget(QQuickItem* target);
    Q_INVOKABLE bool contains(const QPointF& point) const;

Q_SIGNALS:
    void targetChanged();

private:
    QPointer<QQuickItem> m_target;
};

} // namespace vq
