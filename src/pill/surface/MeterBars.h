#pragma once

#include <QColor>
#include <QList>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

namespace vq {

// The level meter's bars, drawn by one item: `count` rounded bars `barWidth` wide and `gap` apart,
// centred on the item's height, the newest level on the right. A bar stands at its level times
// `tallest`, never under `floor`; a meter given fewer levels draws the missing bars at the floor.
// A change of levels redraws only this item, once per change.
class MeterBars : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<float> levels READ levels WRITE setLevels NOTIFY changed)
    Q_PROPERTY(int count READ count WRITE setCount NOTIFY changed)
    Q_PROPERTY(qreal barWidth READ barWidth WRITE setBarWidth NOTIFY changed)
    Q_PROPERTY(qreal gap READ gap WRITE setGap NOTIFY changed)
    Q_PROPERTY(qreal floor READ floor WRITE setFloor NOTIFY changed)
    Q_PROPERTY(qreal tallest READ tallest WRITE setTallest NOTIFY changed)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)

public:
    explicit MeterBars(QQuickItem* parent = nullptr);

    const QList<float>& levels() const { return m_levels; }
    void setLevels(const QList<float>& levels);
    int count() const { return m_count; }
    void setCount(int count);
    qreal barWidth() const { return m_barWidth; }
    void setBarWidth(qreal width);
    qreal gap() const { return m_gap; }
    void setGap(qreal gap);
    qreal floor() const { return m_floor; }
    void setFloor(qreal floor);
    qreal tallest() const { return m_tallest; }
    void setTallest(qreal tallest);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);

    // The bars as they are drawn now, left to right, in the item's coordinates.
    Q_INVOKABLE QList<QRectF> bars() const;

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void changed();

private:
    template <typename T>
    void assign(T& field, const T& value);

    QList<float> m_levels;
    int m_count = 14;
    qreal m_barWidth = 3;
    qreal m_gap = 2;
    qreal m_floor = 4;
    qreal m_tallest = 18;
    QColor m_color;
};

} // namespace vq
