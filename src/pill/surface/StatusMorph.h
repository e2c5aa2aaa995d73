#pragma once

#include "pill/bar/BarModel.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vq {

// The status word inside the resting bar at one width of the surface: as the surface grows from
// the word's pill to the open bar, the pill becomes the bar's status chip and the bar's buttons
// appear one after another from the left; as it shrinks they go again. Lengths in points.
struct StatusMorphFrame {
    double pillWidth = 0; // the word's pill (e)
    double chipWidth = 0; // the status chip inside the open bar (d)
    double fullWidth = 0; // where the whole row shows
    double progress = 0; // 0 at the pill's width, 1 at the full row (g)
    double morphWidth = 0; // the chip between pill and open bar (cw)
    double morphHeight = 30;
    double chipShift = 0; // the chip's move to the right
    double rowShift =
        0; // the row's place: left of its open place before g = 1, so that its first button follows the pill
    double wordInset = 14; // the words' leading padding in the chip
    double opacity = 0; // the whole row, faded in over the last 12 points before the pill's width
    double closeOpacity = 0; // the chip's close control
    bool live = false; // the row's buttons and the chip's close control take clicks

    // How visible a button is whose seat ends at `seatMaxX` in the row's coordinates, on a
    // surface `width` wide: fully once its right edge, shifted, is 6 points inside the surface's
    // right edge, fading out over the 10 points beyond; nothing at progress 0.
    double reveal(double seatMaxX, double width) const;
    // The right edge beyond which the buttons fade (in the row's own coordinates); below every
    // seat at progress 0.
    double revealEdge(double width) const;

    // `progressing`: the row has been armed (or is open); otherwise it stays a plain word pill.
    static StatusMorphFrame at(const BarStatus& status, double width, bool progressing);
};

// The morph of one status row while it lives: its frame at the surface's current width, and
// whether it may morph yet. A row that comes into view by shrinking from a wider shape (the
// recording capsule, a message) stays a plain word pill until it has settled at the pill's width
// (or the bar opens); from then on waking or opening the bar reveals the row. A new row starts
// unarmed again.
class StatusMorph : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    Q_PROPERTY(double wordWidth READ wordWidth WRITE setWordWidth NOTIFY inputsChanged)
    Q_PROPERTY(bool closable READ closable WRITE setClosable NOTIFY inputsChanged)
    // The status look's case name ("rest", "wake", "open", "alone").
    Q_PROPERTY(QString look READ look WRITE setLook NOTIFY inputsChanged)
    // The surface body's current width.
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY inputsChanged)
    Q_PROPERTY(bool armed READ armed NOTIFY changed)

    Q_PROPERTY(double progress READ progress NOTIFY changed)
    Q_PROPERTY(double chipWidth READ chipWidth NOTIFY changed)
    Q_PROPERTY(double chipHeight READ chipHeight NOTIFY changed)
    Q_PROPERTY(double chipShift READ chipShift NOTIFY changed)
    Q_PROPERTY(double rowShift READ rowShift NOTIFY changed)
    Q_PROPERTY(double wordInset READ wordInset NOTIFY changed)
    Q_PROPERTY(double revealEdge READ revealEdge NOTIFY changed)
    Q_PROPERTY(double opacity READ opacity NOTIFY changed)
    Q_PROPERTY(double closeOpacity READ closeOpacity NOTIFY changed)
    Q_PROPERTY(bool live READ live NOTIFY changed)

public:
    explicit StatusMorph(QObject* parent = nullptr) : QObject(parent) { update(); }

    double wordWidth() const { return m_status.wordWidth; }
    void setWordWidth(double width);
    bool closable() const { return m_status.closable; }
    void setClosable(bool closable);
    QString look() const { return m_look; }
    void setLook(const QString& look);
    double width() const { return m_width; }
    void setWidth(double width);
    bool armed() const { return m_armed; }

    const StatusMorphFrame& frame() const { return m_frame; }
    double progress() const { return m_frame.progress; }
    double chipWidth() const { return m_frame.morphWidth; }
    double chipHeight() const { return m_frame.morphHeight; }
    double chipShift() const { return m_frame.chipShift; }
    double rowShift() const { return m_frame.rowShift; }
    double wordInset() const { return m_frame.wordInset; }
    double revealEdge() const { return m_frame.revealEdge(m_width); }
    double opacity() const { return m_frame.opacity; }
    double closeOpacity() const { return m_frame.closeOpacity; }
    bool live() const { return m_frame.live; }

    // Made by QML: the row arms only once all its first inputs are in.
    void classBegin() override { m_ready = false; }
    void componentComplete() override;

Q_SIGNALS:
    void inputsChanged();
    void changed();

private:
    void update();

    BarStatus m_status;
    QString m_look = QStringLiteral("rest");
    double m_width = 0;
    bool m_armed = false;
    bool m_ready = true;
    StatusMorphFrame m_frame;
};

} // namespace vq
