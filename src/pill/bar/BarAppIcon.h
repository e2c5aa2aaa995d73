#pragma once

#include "pill/bar/BarState.h"

#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace vq {

// The icon of the application in front as the bar knows it, drawn to fill the item; nothing
// without one. Redrawn when the application changes.
class BarAppIcon : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(vq::BarState* bar READ bar WRITE setBar NOTIFY barChanged)
    Q_PROPERTY(bool hasIcon READ hasIcon NOTIFY barChanged)

public:
    explicit BarAppIcon(QQuickItem* parent = nullptr);

    BarState* bar() const { return m_bar; }
    void setBar(BarState* bar);
    bool hasIcon() const;

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void barChanged();

private:
    QPointer<BarState> m_bar;
    QMetaObject::Connection m_follow;
};

} // namespace vq
