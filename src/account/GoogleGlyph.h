#pragma once

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace vq {

// The identity provider's multicolour mark, drawn from its outlines on a 48 x 48 grid, scaled
// uniformly to the smaller side from the top-left corner. Decoration only: screen readers skip it.
class GoogleGlyph : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
public:
    struct Part {
        QColor color;
        QPainterPath outline;
    };

    explicit GoogleGlyph(QQuickItem* parent = nullptr);

    // The four parts in drawing order (top, right, left, bottom), read once.
    static const QList<Part>& parts();
    // The scale from the 48-unit grid to a canvas of this size.
    static double scale(const QSizeF& size);

    void paint(QPainter* painter) override;
};

} // namespace vq
