#pragma once

#include "settings/quick/QuickSettingsModel.h"

#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace vq {

// The icon of the application in front at the head of the quick settings, drawn to fill the item;
// nothing without one. Redrawn when the application changes.
class QuickAppIcon : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(vq::QuickSettingsModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(bool hasIcon READ hasIcon NOTIFY modelChanged)

public:
    explicit QuickAppIcon(QQuickItem* parent = nullptr);

    QuickSettingsModel* model() const { return m_model; }
    void setModel(QuickSettingsModel* model);
    bool hasIcon() const;

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void modelChanged();

private:
    QPointer<QuickSettingsModel> m_model;
    QMetaObject::Connection m_follow;
};

} // namespace vq
