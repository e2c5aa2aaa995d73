#pragma once

#include "pill/PillState.h"
#include "pill/messages/DetailActions.h"
#include "pill/messages/RichDetailCard.h"
#include "pill/sheets/TranslateMode.h"
#include "pill/surface/ShownCard.h"

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace vq {

// The detail card of the message on the pill, shown above it while the pointer rests on a message
// that has one (the model's messageDetailShown): what it says, where it stands (lined up with the
// bar as the bar is with its anchor, its bottom 8 points above the surface), and what its buttons
// do. Its frame goes to the model's messageDetailFrame, so that the pointer over the card counts
// as over the message and clicks reach it. Main thread.
class MessageDetailCard : public ShownCard {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(vq::PillState* pill READ pill WRITE setPill NOTIFY changed)
    Q_PROPERTY(vq::TranslateMode* translate READ translate WRITE setTranslate NOTIFY changed)
    // What the card's buttons do; none: only a retry and the spoken languages (through the
    // translate mode) can run, and only their buttons show.
    Q_PROPERTY(vq::DetailActions* actions READ actions WRITE setActions NOTIFY changed)

public:
    // The card's bottom edge stands this far above the surface.
    static constexpr double kGap = 8;

    explicit MessageDetailCard(QObject* parent = nullptr) : ShownCard(parent) { }

    PillState* pill() const { return m_pill; }
    void setPill(PillState* pill);
    TranslateMode* translate() const { return m_translate; }
    void setTranslate(TranslateMode* translate);
    DetailActions* actions() const { return m_actions; }
    void setActions(DetailActions* actions);

    // The card of the shown message while its detail is asked for; none otherwise, and none for a
    // message without a detail. Without `allActions` only the buttons of a retry and of the spoken
    // languages are kept.
    static std::optional<RichDetailCard> content(const PillState& pill, bool allActions = true);
    // Where a card of `size` stands in the panel.
    static QRectF place(const PillState& pill, QSizeF size);

    Q_INVOKABLE QRectF frameFor(double width, double height) const;
    // The card is drawn at `frame` (empty: gone).
    Q_INVOKABLE void reportFrame(const QRectF& frame);
    // A press on the card's button `index`.
    Q_INVOKABLE void press(int index);

private:
    void refresh();

    QPointer<PillState> m_pill;
    QPointer<TranslateMode> m_translate;
    QPointer<DetailActions> m_actions;
};

} // namespace vq
