#pragma once

// A picture from one of the engine's image providers ("appicon" and an application's id, say),
// painted by the item itself at the item's size. Painted rather than handed to an Image for the
// same reason as ArtPicture: an Image's texture can outlive the window in the software renderer
// (a row destroyed late leaves it to a deletion that never comes), and a painted item's picture
// goes with the item. `available` tells whether the provider had a picture.

#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace vq {

class ProvidedPicture : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString provider READ provider WRITE setProvider NOTIFY sourceChanged)
    Q_PROPERTY(QString pictureId READ pictureId WRITE setPictureId NOTIFY sourceChanged)
    Q_PROPERTY(bool available READ available NOTIFY availableChanged)
public:
    explicit ProvidedPicture(QQuickItem* parent = nullptr);

    QString provider() const { return m_provider; }
    void setProvider(const QString& provider);
    QString pictureId() const { return m_pictureId; }
    void setPictureId(const QString& id);
    bool available() const { return !m_picture.isNull(); }

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void sourceChanged();
    void availableChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void reload();

    QString m_provider;
    QString m_pictureId;
    QImage m_picture;
};

} // namespace vq
