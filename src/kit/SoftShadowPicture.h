#pragma once

// The picture of a soft shadow: a rounded shape's outline filled with one colour and blurred,
// drawn once for its size and looks and painted again from that picture. The shape lies `margin`
// inside the item on every side, room for the blur's reach; `blur` is how far the shadow fades,
// `radius` the shape's corner radius and `color` the colour of its darkest part.

#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace vq {

class SoftShadowPicture : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY looksChanged)
    Q_PROPERTY(double blur READ blur WRITE setBlur NOTIFY looksChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY looksChanged)
    Q_PROPERTY(double margin READ margin NOTIFY looksChanged)
public:
    explicit SoftShadowPicture(QQuickItem* parent = nullptr);

    // The room a blur of this reach needs around the shape.
    static double marginFor(double blur);
    // The shadow of a shape of `shape` (logical pixels) with `margin` around it, in device pixels
    // at `scale`: the shape filled with `color`, then blurred by three passes of a box of `blur`
    // over two on each axis, which fades it out just within the margin.
    static QImage draw(QSizeF shape, double radius, double blur, const QColor& color, double scale);

    double radius() const { return m_radius; }
    void setRadius(double radius);
    double blur() const { return m_blur; }
    void setBlur(double blur);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    double margin() const { return marginFor(m_blur); }

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void looksChanged();

private:
    void changeLooks();

    double m_radius = 0;
    double m_blur = 12;
    QColor m_color = Qt::black;
    // The picture last drawn and the item's size and scale it was drawn for.
    QImage m_picture;
    QSizeF m_pictureSize;
    double m_pictureScale = 0;
};

} // namespace vq
