#pragma once

// The main window's backdrop paint (Frame.gradient) filling the item: a linear gradient through
// the frame's three stops from (0.29, 0) to (0.71, 1) of the item's own size.

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace vq {

class BackdropGradient : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit BackdropGradient(QQuickItem* parent = nullptr);

    void paint(QPainter* painter) override;
};

} // namespace vq
