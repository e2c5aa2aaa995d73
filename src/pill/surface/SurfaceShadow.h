#pragma once

// The soft shadow under the pill's floating surfaces, for the software renderer (which runs no
// shader effects): the shadow of a rounded rectangle is blurred once per corner radius into a small
// nine-part tile, and every size of that shape is drawn by stretching the tile's middle parts.
//   SurfaceShadow { radius: 14; blur: 6; offsetY: 2; color: Kit.faded(Frame.shadow, 0.15) }
// Place it over the shape's own rectangle grown by `reach` on every side (moved down by offsetY).

#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace vq {

// The blurred tiles, made once for each radius, blur and colour.
class ShadowTiles {
public:
    // How far the blur reaches beyond the shape.
    static int reach(double blur);
    // A (2 (reach + r) + 1)-square picture of the blurred shadow of a (2r + 1)-square rounded
    // rectangle of radius r standing `reach` in from each side.
    static QImage tile(int radius, double blur, const QColor& color);
    // The tiles made so far.
    static int cached();
};

class SurfaceShadow : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY shapeChanged)
    Q_PROPERTY(double blur READ blur WRITE setBlur NOTIFY shapeChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY shapeChanged)
    Q_PROPERTY(int reach READ reach NOTIFY shapeChanged)
public:
    explicit SurfaceShadow(QQuickItem* parent = nullptr);

    double radius() const { return m_radius; }
    void setRadius(double radius);
    double blur() const { return m_blur; }
    void setBlur(double blur);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    int reach() const { return ShadowTiles::reach(m_blur); }

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void shapeChanged();

private:
    double m_radius = 0;
    double m_blur = 6;
    QColor m_color = QColor(0, 0, 0, 38);
};

} // namespace vq
