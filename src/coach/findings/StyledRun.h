#pragma once

// Text with a little emphasis, as the cards draw it: a list of runs, each shown verbatim with at
// most a strong weight or an underline. The text of the person and of the service only ever
// reaches a view as runs, so nothing in it is read as markup.

#include <QColor>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace vq {

struct StyledRun {
    QString text;
    bool strong = false;
    bool underline = false;

    friend bool operator==(const StyledRun&, const StyledRun&) = default;
};

using StyledText = QList<StyledRun>;

namespace StyledRuns {

// One unstyled run of the whole text (nothing for an empty text).
StyledText verbatim(const QString& text);
// The runs' characters joined, without their styles.
QString plain(const StyledText& runs);
// The runs as Qt's styled-text markup, every character of every run escaped: strong runs bold and,
// with a valid `strong` colour, in that colour; underlined runs underlined; line breaks and runs of
// spaces kept.
QString markup(const StyledText& runs, const QColor& strong = {});
// The runs cut into words for a view that wraps them like a paragraph, each piece drawn as plain
// text: a list of {pieces: [{text, strong, underline}], space}, where `space` says a space follows
// the word. Spaces themselves are never pieces.
QVariantList words(const StyledText& runs);
// The same cut for runs of any style: each run's text with what its pieces carry besides it.
struct Styled {
    QString text;
    QVariantMap style;
};
QVariantList words(const QList<Styled>& runs);

} // namespace StyledRuns

} // namespace vq
