#pragma once

// One of the application's built-in pictures (data/art/<name>.png), painted by the item itself:
// stretched over the item, or, with `fillTop`, scaled to fill it from its top edge and cut at
// the other edges. `available` tells whether the picture exists, so a view can stand something
// else in its place. Painted rather than handed to an Image: the scene graph's textures of an
// Image outlive the window in the software renderer, and a painted item's picture goes with it.

#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace vq {

class ArtPicture : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(bool fillTop READ fillTop WRITE setFillTop NOTIFY fillTopChanged)
    Q_PROPERTY(bool available READ available NOTIFY nameChanged)
public:
    explicit ArtPicture(QQuickItem* parent = nullptr);

    // The picture of a plain name ("ob-card-contour"); a null image when there is none.
    static QImage load(const QString& name);

    QString name() const { return m_name; }
    void setName(const QString& name);
    bool fillTop() const { return m_fillTop; }
    void setFillTop(bool fillTop);
    bool available() const { return !m_picture.isNull(); }

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void nameChanged();
    void fillTopChanged();

private:
    QString m_name;
    bool m_fillTop = false;
    QImage m_picture;
};

} // namespace vq
