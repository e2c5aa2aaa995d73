#pragma once

// The spotlight's dim over its whole window: during a drag the holes image stretched over the
// item; for a play the dim with one soft hole, a radial gradient around the bar that reaches the
// screen's corners. Repainted only when the holes change, and during a drag only where they did.

#include "pill/bar/BarSpotlight.h"

#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace vq {

class SpotlightDim : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(vq::BarSpotlight* spotlight READ spotlight WRITE setSpotlight NOTIFY spotlightChanged)
public:
    explicit SpotlightDim(QQuickItem* parent = nullptr);

    BarSpotlight* spotlight() const { return m_spotlight; }
    void setSpotlight(BarSpotlight* spotlight);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void spotlightChanged();

private:
    void holesChanged();

    QPointer<BarSpotlight> m_spotlight;
};

} // namespace vq
