#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vq {

// The sizes (in points) a coach card draws its texts, symbols and gaps with: one set for the cards
// on the pill, a slightly larger one for the suggestions card in the main window.
struct FindingsStackMetrics {
    Q_GADGET
    QML_VALUE_TYPE(findingsStackMetrics)
    Q_PROPERTY(qreal headline MEMBER headline)
    Q_PROPERTY(qreal quote MEMBER quote)
    Q_PROPERTY(qreal explanation MEMBER explanation)
    Q_PROPERTY(qreal excerpt MEMBER excerpt)
    Q_PROPERTY(qreal alsoRow MEMBER alsoRow)
    Q_PROPERTY(qreal alsoIcon MEMBER alsoIcon)
    Q_PROPERTY(qreal chipIcon MEMBER chipIcon)
    Q_PROPERTY(qreal chipLabel MEMBER chipLabel)
    Q_PROPERTY(qreal labelTitle MEMBER labelTitle)
    Q_PROPERTY(qreal alsoStem MEMBER alsoStem)
    Q_PROPERTY(qreal alsoPill MEMBER alsoPill)
    Q_PROPERTY(qreal rowSpacing MEMBER rowSpacing)
    Q_PROPERTY(qreal innerSpacing MEMBER innerSpacing)
    Q_PROPERTY(qreal openedPadding MEMBER openedPadding)
public:
    qreal headline = 18; // the opened finding's headline
    qreal quote = 16; // the said and better lines, the in-place brief, a gap's English line
    qreal explanation = 15; // drawn one point larger than this
    qreal excerpt = 14; // where the finding was said
    qreal alsoRow = 14; // a collapsed row; the pending row derives from it
    qreal alsoIcon = 12; // a collapsed row's symbol; its column and arrow derive from it
    qreal chipIcon = 14;
    qreal chipLabel = 14;
    qreal labelTitle = 12; // the label over the other natural wordings
    qreal alsoStem = 14; // the shared head before the alternatives
    qreal alsoPill = 14.5; // an alternative's pill
    qreal rowSpacing = 6; // between the list's rows
    qreal innerSpacing = 12; // between the parts of the opened finding
    qreal openedPadding = 14; // the opened finding's inset in its frame

    friend bool operator==(const FindingsStackMetrics&, const FindingsStackMetrics&) = default;

    static const FindingsStackMetrics& pill();
    static FindingsStackMetrics modal();
};

} // namespace vq
