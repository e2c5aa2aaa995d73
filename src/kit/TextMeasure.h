#pragma once

#include <QString>

#include <memory>

namespace vq {

enum class FontWeight {
    regular,
    medium,
    semibold,
    bold
};

// Widths of texts in the system font, in points (device-independent pixels). Behind this small
// interface so that tests can use fixed metrics.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;

    // The advance width of `text` in the system font of `size` points and `weight`, unrounded.
    virtual double width(const QString& text, double size, FontWeight weight) const = 0;

    // The width of `text` in the shared measure, rounded up to a whole point: the width a text
    // takes on a line.
    static double points(const QString& text, double size, FontWeight weight);

    // A FontTextMeasure unless a test installed another.
    static TextMeasure& shared();
};

// Measures with the built-in face (SystemFont): unhinted, kerned, with fractional advances; one
// point is one device-independent pixel. Characters the face lacks are measured in the fallback
// face the application would draw them in.
class FontTextMeasure final : public TextMeasure {
public:
    double width(const QString& text, double size, FontWeight weight) const override;
};

} // namespace vq
