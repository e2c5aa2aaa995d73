#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace vq {

// The drawing of the teacher on the video call: a room (wall, window, shelves with books, a
// plant) and the person, each layer a path on a fixed 400 x 236 canvas with its paint, in
// drawing order. The canvas fills the space it is given (aspect fill), keeping its top edge and
// its centre column. Reached from QML as the singleton `PortraitCanvas`.
class PortraitCanvas : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static constexpr double kWidth = 400;
    static constexpr double kHeight = 236;

    // The person's own colours; every other colour of the drawing is fixed.
    struct Colours {
        QColor skin;
        QColor skinShade;
        QColor hair;
        QColor cardigan;
        static Colours standard();
    };

    struct Stop {
        double position = 0;
        QColor color;
    };
    // A layer's paint: a plain fill, a gradient (linear from `from` to `to`, or radial around
    // `from` from `startRadius` to `endRadius`), or a stroke of `lineWidth`.
    struct Layer {
        QString name;
        QString path; // SVG path data in canvas points
        QColor fill = Qt::transparent;
        enum class Gradient {
            none,
            linear,
            radial
        } gradient = Gradient::none;
        QList<Stop> stops;
        QPointF from, to;
        double startRadius = 0, endRadius = 0;
        QColor stroke = Qt::transparent;
        double lineWidth = 0;
        bool roundCaps = false;
        // Turned by `rotation` degrees (clockwise) about `pivot`.
        double rotation = 0;
        QPointF pivot;
    };

    struct Fit {
        double scale = 1;
        double dx = 0;
        bool operator==(const Fit&) const = default;
    };

    explicit PortraitCanvas(QObject* parent = nullptr) : QObject(parent) { }

    static QList<Layer> layers(const Colours& colours = Colours::standard());
    // The canvas's scale and sideways shift in a `width` x `height` area.
    static Fit fit(double width, double height);

    // For QML: each layer as a map (name, path, fill, gradient "none"/"linear"/"radial", stops
    // padded to three, x1 y1 x2 y2, r0 r1, stroke, lineWidth, roundCaps, rotation, pivotX, pivotY).
    Q_INVOKABLE static QVariantList drawing(const QColor& skin, const QColor& skinShade, const QColor& hair,
                                            const QColor& cardigan);
    Q_INVOKABLE static QVariantMap fitting(double width, double height);
    Q_INVOKABLE static QVariantMap standardColours();
};

} // namespace vq
