#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace vq {

// How the writing-style tag at the start of the capsule grows in and collapses away: at fraction 0
// it takes no width (what follows may be pulled over its place), at 1 its natural width and its
// trailing gap; it scales from 0.7 about the middle of its left edge and fades with the fraction.
// The fraction is clamped to 0…1. Main thread.
class StyleTagCollapse : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(double fraction READ fraction WRITE setFraction NOTIFY changed)
    // The tag's last measured natural width; 0 before the first measurement.
    Q_PROPERTY(double measuredWidth READ measuredWidth WRITE setMeasuredWidth NOTIFY changed)
    // The gap after the tag when fully shown; negative: none.
    Q_PROPERTY(double trailingGap READ trailingGap WRITE setTrailingGap NOTIFY changed)
    Q_PROPERTY(double pullIn READ pullIn WRITE setPullIn NOTIFY changed)
    Q_PROPERTY(double shown READ shown NOTIFY changed)
    Q_PROPERTY(double scale READ scale NOTIFY changed)
    // False: the tag takes its natural width.
    Q_PROPERTY(bool widthLimited READ widthLimited NOTIFY changed)
    Q_PROPERTY(double frameWidth READ frameWidth NOTIFY changed)
    Q_PROPERTY(double leadingPadding READ leadingPadding NOTIFY changed)
    Q_PROPERTY(double trailingPadding READ trailingPadding NOTIFY changed)

public:
    struct Layout {
        double shown = 0; // the clamped fraction; also the opacity
        double scale = 0.7;
        std::optional<double> frameWidth; // none: the natural width
        double leading = 0; // negative: pulls the tag's start leftwards
        double trailing = 0;
        bool operator==(const Layout&) const = default;
    };

    static Layout layout(double fraction, double measuredWidth, std::optional<double> trailing, double pullIn);

    explicit StyleTagCollapse(QObject* parent = nullptr) : QObject(parent) { }

    double fraction() const { return m_fraction; }
    void setFraction(double value) { assign(m_fraction, value); }
    double measuredWidth() const { return m_measured; }
    void setMeasuredWidth(double value) { assign(m_measured, value); }
    double trailingGap() const { return m_trailing; }
    void setTrailingGap(double value) { assign(m_trailing, value); }
    double pullIn() const { return m_pullIn; }
    void setPullIn(double value) { assign(m_pullIn, value); }

    double shown() const { return current().shown; }
    double scale() const { return current().scale; }
    bool widthLimited() const { return current().frameWidth.has_value(); }
    double frameWidth() const { return current().frameWidth.value_or(0); }
    double leadingPadding() const { return current().leading; }
    double trailingPadding() const { return current().trailing; }

Q_SIGNALS:
    void changed();

private:
    Layout current() const;
    void assign(double& field, double value)
    {
        if (field == value)
            return;
        field = value;
        Q_EMIT changed();
    }

    double m_fraction = 0;
    double m_measured = 0;
    double m_trailing = -1;
    double m_pullIn = 0;
};

} // namespace vq
