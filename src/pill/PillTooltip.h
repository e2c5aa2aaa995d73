#pragma once

#include "pill/PillState.h"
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

// The tooltip over the pill control the pointer rests on (the model's pointer target) while a take
// records or a message shows, or over the open bar's translate button: what its card says and
// where it stands, centred over the control and kept inside the panel when the bar stands at a
// side. Only the translate card of a mode that is unavailable takes clicks (its button leads to
// the spoken languages): its frame is the model's tooltip frame (over the bar, the bar's label
// frame), which the panel's pointer lets clicks reach. Main thread.
class PillTooltip : public ShownCard {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(vq::PillState* pill READ pill WRITE setPill NOTIFY changed)
    Q_PROPERTY(vq::TranslateMode* translate READ translate WRITE setTranslate NOTIFY changed)
    Q_PROPERTY(QString target READ targetName NOTIFY changed)
    Q_PROPERTY(QString accent READ accent NOTIFY changed)
    Q_PROPERTY(bool clickable READ clickable NOTIFY changed)

public:
    // The card's bottom edge stands this far above the surface.
    static constexpr double kGap = 6;

    explicit PillTooltip(QObject* parent = nullptr) : ShownCard(parent) { }

    PillState* pill() const { return m_pill; }
    void setPill(PillState* pill);
    TranslateMode* translate() const { return m_translate; }
    void setTranslate(TranslateMode* translate);

    // The open bar's label is the translate button's: its card shows in place of a caption
    // (never under a card or a bar tip, nor over the pasted flash).
    static bool overBarTranslate(const PillState& pill);
    // The card for the pointer's target, or the bar's translate card; none while nothing is
    // targeted or the microphone menu is open.
    static std::optional<RichDetailCard> content(const PillState& pill, const TranslateMode* translate);
    // The card of a target.
    static RichDetailCard card(PillTarget target, const PillState& pill, const TranslateMode* translate);
    // Where a card of `size` stands in the panel for the pointer's target.
    static QRectF place(const PillState& pill, QSizeF size);

    QString targetName() const { return m_pill ? m_pill->pointerTargetName() : QString(); }
    // "primary" or "translate".
    QString accent() const;
    // The card takes clicks: the translate card while the mode is unavailable.
    bool clickable() const;

    // The card's frame in the panel for its drawn size.
    Q_INVOKABLE QRectF frameFor(double width, double height) const;
    // The card is drawn at `frame` (empty: not drawn): the model's tooltip frame follows it while
    // the card takes clicks, and is empty otherwise.
    Q_INVOKABLE void reportFrame(const QRectF& frame);
    // A press on the card's button `index`.
    Q_INVOKABLE void press(int index);

private:
    void refresh();

    QPointer<PillState> m_pill;
    QPointer<TranslateMode> m_translate;
};

} // namespace vq
