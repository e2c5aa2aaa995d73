import Voxquill.Kit
import Voxquill.Onboarding
import QtQuick
import QtQuick.Shapes

// The teacher in her study, drawn from PortraitCanvas's layers on its 400 x 236 canvas, scaled to
// cover the item (its top edge kept, centred across). It does not clip: its container does.
// Decorative for screen readers.
Item {
    id: portrait

    readonly property var standard: PortraitCanvas.standardColours()
    property color skin: standard.skin
    property color skinShade: standard.skinShade
    property color hair: standard.hair
    property color cardigan: standard.cardigan

    readonly property var fit: PortraitCanvas.fitting(width, height)

    implicitWidth: 400
    implicitHeight: 236
    Accessible.ignored: true

    Item {
        objectName: "portraitCanvas"
        width: 400
        height: 236
        transform: [
            Scale { xScale: portrait.fit.scale; yScale: portrait.fit.scale },
            Translate { x: portrait.fit.dx }
        ]
        Repeater {
            model: PortraitCanvas.drawing(portrait.skin, portrait.skinShade, portrait.hair, portrait.cardigan)
            Shape {
                id: layer
                required property var modelData
                width: 400
                height: 236
                transform: Rotation {
                    origin.x: layer.modelData.pivotX
                    origin.y: layer.modelData.pivotY
                    angle: layer.modelData.rotation
                }
                property LinearGradient linear: LinearGradient {
                    x1: layer.modelData.x1
                    y1: layer.modelData.y1
                    x2: layer.modelData.x2
                    y2: layer.modelData.y2
                    GradientStop { position: layer.stop(0).position; color: layer.stop(0).color }
                    GradientStop { position: layer.stop(1).position; color: layer.stop(1).color }
                    GradientStop { position: layer.stop(2).position; color: layer.stop(2).color }
                }
                property RadialGradient radial: RadialGradient {
                    centerX: layer.modelData.x1
                    centerY: layer.modelData.y1
                    centerRadius: layer.modelData.r1
                    focalX: layer.modelData.x1
                    focalY: layer.modelData.y1
                    focalRadius: layer.modelData.r0
                    GradientStop { position: layer.stop(0).position; color: layer.stop(0).color }
                    GradientStop { position: layer.stop(1).position; color: layer.stop(1).color }
                    GradientStop { position: layer.stop(2).position; color: layer.stop(2).color }
                }
                function stop(i) {
                    const stops = layer.modelData.stops
                    return stops.length > i ? stops[i] : { position: 0, color: layer.modelData.fill }
                }
                ShapePath {
                    fillColor: layer.modelData.fill
                    fillGradient: layer.modelData.gradient === "linear" ? layer.linear
                                : layer.modelData.gradient === "radial" ? layer.radial : null
                    strokeColor: layer.modelData.stroke
                    strokeWidth: layer.modelData.lineWidth > 0 ? layer.modelData.lineWidth : -1
                    capStyle: layer.modelData.roundCaps ? ShapePath.RoundCap : ShapePath.FlatCap
                    PathSvg { path: layer.modelData.path }
                }
            }
        }
    }
}
