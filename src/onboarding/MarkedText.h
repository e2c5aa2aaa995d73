#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace vq {

// A text to show with some of its phrases marked: each mark stands for its first occurrence in
// the text (exact and case-sensitive); a mark that does not occur marks nothing.
struct MarkedText {
    QString text;
    QStringList marks;

    friend bool operator==(const MarkedText&, const MarkedText&) = default;

    struct Span {
        qsizetype start = 0;
        qsizetype length = 0;
        friend bool operator==(const Span&, const Span&) = default;
    };
    // The marked runs, in the order of the marks, in UTF-16 positions of `text`.
    QList<Span> spans() const;
    // The same as maps of "start" and "length", for views.
    QVariantList spanList() const;
};

} // namespace vq
