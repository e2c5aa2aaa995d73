#pragma once

#include "coach/findings/ProTip.h"
#include "pill/PillState.h"
#include "pill/bar/BarLayout.h"

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vq {

// What stands over the recording capsule and where: the hint that the microphone hears nothing yet
// (which wins), or the pro tip meant for the running take; neither while the microphone menu is
// open. Both stand over the bottom surface, centred on it at the centre anchor and pinned by their
// left edge at the side anchors; a tip's arrow points at the surface's middle. The frame reported
// back reaches the model's holdTipFrame only while the hint or a tip with a card of its own shows,
// so the pointer polling takes clicks there and nowhere else. Main thread.
class HoldTipPlacement : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(vq::PillState* pill READ pill WRITE setPill NOTIFY changed)
    // "hint", "tip" or empty.
    Q_PROPERTY(QString shows READ showsName NOTIFY changed)
    // The hint's microphone name.
    Q_PROPERTY(QString device READ device NOTIFY changed)
    Q_PROPERTY(bool interactive READ interactive NOTIFY changed)

public:
    enum class Shown {
        nothing,
        quietHint,
        tip
    };

    // The hint stands this far over the surface; a tip's bubble nearer, as its arrow fills the gap.
    static constexpr double kHintGap = 8;
    static constexpr double kTipGap = 4;

    // Which of the two shows: only while recording with no microphone menu, the hint first.
    static Shown shown(bool recording, bool quietHint, bool holdTip, bool micMenuOpen);
    static Shown shown(const PillState& pill);
    // From the bubble's left edge, where its arrow sits: 40 for a tip anchored at the translate
    // button, else the middle of the width the tip's bubble takes.
    static double arrowPoint(const ProTip& tip);
    static double bubbleWidth(const ProTip& tip);
    // Only a tip with a card of its own takes the pointer.
    static bool interactive(const ProTip& tip) { return tip.detail().has_value(); }
    // The hint's frame in the panel, over `area` (the surface's frame): centred on it at the centre
    // anchor, else standing over the bar as the bar stands at its anchor.
    static QRectF hintFrame(const BarLayout& layout, const QRectF& area, QSizeF size);
    // A tip's bubble frame: its arrow over the middle of `area`, the bubble kept inside the panel
    // at the side anchors.
    static QRectF tipFrame(const BarLayout& layout, const QRectF& area, QSizeF size, double arrowPoint);
    // What the model keeps as the frame taking clicks when `frame` is drawn.
    static QRectF frameToKeep(Shown shown, bool interactive, const QRectF& frame);

    explicit HoldTipPlacement(QObject* parent = nullptr) : QObject(parent) { }

    PillState* pill() const { return m_pill; }
    void setPill(PillState* pill);
    Shown shown() const { return m_shown; }
    QString showsName() const;
    QString device() const;
    bool interactive() const;

    // The panel frame of the shown view at this size; empty when nothing shows.
    Q_INVOKABLE QRectF frameFor(double width, double height) const;
    // From the left edge of a tip's bubble drawn at `frame`, where its arrow points: the middle of
    // the surface.
    Q_INVOKABLE double arrowAt(const QRectF& frame) const;
    // The shown view is drawn at `frame` (empty: gone).
    Q_INVOKABLE void reportFrame(const QRectF& frame);
    // The hint's change control: opens or closes the inline microphone picker.
    Q_INVOKABLE void togglePicker();

Q_SIGNALS:
    void changed();

private:
    void refresh();

    QPointer<PillState> m_pill;
    Shown m_shown = Shown::nothing;
};

} // namespace vq
