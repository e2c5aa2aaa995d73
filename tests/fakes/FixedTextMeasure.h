#pragma once

#include "kit/TextMeasure.h"

#include <QHash>
#include <QList>
#include <QString>

namespace vq::test {

// Fixed metrics: a text set with setWidth() measures exactly that; any other text measures
// `advance` points per UTF-16 unit at 13 points, scaled with the size. Records every request.
class FixedTextMeasure final : public TextMeasure {
public:
    struct Request {
        QString text;
        double size;
        FontWeight weight;
    };

    explicit FixedTextMeasure(double advance = 7.0) : m_advance(advance) { }

    void setWidth(const QString& text, double width) { m_widths.insert(text, width); }

    double width(const QString& text, double size, FontWeight weight) const override
    {
        m_requests.append({text, size, weight});
        const auto it = m_widths.constFind(text);
        if (it != m_widths.constEnd())
            return *it;
        return double(text.size()) * m_advance * size / 13.0;
    }

    const QList<Request>& requests() const { return m_requests; }

private:
    double m_advance;
    QHash<QString, double> m_widths;
    mutable QList<Request> m_requests;
};

} // namespace vq::test
