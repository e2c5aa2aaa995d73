#pragma once

#include "diagnostics/FeedbackModel.h"

#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace vq {

// The feedback model's screenshot preview, filling the item (cropped to its shape, aspect kept)
// with rounded corners of `radius`; redrawn when the preview changes.
class ScreenshotPreview : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(vq::FeedbackModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
public:
    explicit ScreenshotPreview(QQuickItem* parent = nullptr);

    FeedbackModel* model() const { return m_model; }
    void setModel(FeedbackModel* model);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);

    // The part of an image of `image` size that fills `target` with its aspect kept, centred.
    static QRectF filledSource(const QSizeF& image, const QSizeF& target);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void modelChanged();
    void radiusChanged();

private:
    QPointer<FeedbackModel> m_model;
    qreal m_radius = 0;
};

} // namespace vq
