#pragma once

// Colours of the kit: sRGB values written 0xRRGGBB, and the one rule for colours that follow
// the light or dark appearance.

#include <QColor>
#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace vq {

class Appearance;

// The opaque sRGB colour of 0xRRGGBB, or with the given opacity.
QColor srgb(quint32 rgb, double opacity = 1.0);

// A colour with one value for the light appearance and one for the dark.
struct DynamicColor {
    quint32 light = 0;
    quint32 dark = 0;

    QColor resolve(bool isDark) const { return srgb(isDark ? dark : light); }
};

// A dynamic colour for a view that keeps one as its own constant:
//   DynamicColor { id: tint; light: "#456A85"; dark: "#8FB3CF" }   ...   color: tint.value
// `value` follows the appearance the kit draws its engine's views in (kit/KitAppearance); the
// object stays the same across a change.
class DynamicColorObject : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_NAMED_ELEMENT(DynamicColor)
    Q_PROPERTY(QColor light READ light WRITE setLight NOTIFY valueChanged)
    Q_PROPERTY(QColor dark READ dark WRITE setDark NOTIFY valueChanged)
    Q_PROPERTY(QColor value READ value NOTIFY valueChanged)
public:
    explicit DynamicColorObject(QObject* parent = nullptr);

    QColor light() const { return m_light; }
    QColor dark() const { return m_dark; }
    void setLight(const QColor& color);
    void setDark(const QColor& color);
    QColor value() const;

    void classBegin() override;
    void componentComplete() override { }

Q_SIGNALS:
    void valueChanged();

private:
    std::shared_ptr<Appearance> m_appearance;
    QColor m_light;
    QColor m_dark;
};

} // namespace vq
