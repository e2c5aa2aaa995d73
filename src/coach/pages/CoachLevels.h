#pragma once

#include "coach/CoachData.h"
#include "coach/pages/CoachRows.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vq {

// The levels tab: the banner of the person's band, the ladder from C2 down to A1 with the current
// and next rows marked, and what lies between the band and the next.
class CoachLevels : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the coach pages")
    // Empty when there is no band to show (no scores, or no overall score).
    Q_PROPERTY(QString band READ band NOTIFY changed)
    Q_PROPERTY(QString bandName READ bandName NOTIFY changed)
    Q_PROPERTY(QString summary READ summary NOTIFY changed)
    // "Next: B2 ..."; empty at C2 or without a band.
    Q_PROPERTY(QString nextLine READ nextLine NOTIFY changed)
    // "Up from B1 in March": where the person started; empty when they started at today's band.
    Q_PROPERTY(QString upFrom READ upFrom NOTIFY changed)
    // Roles: title, band.
    Q_PROPERTY(vq::CoachRows* dimensions READ dimensions CONSTANT)
    Q_PROPERTY(bool early READ early NOTIFY changed)
    // Roles: band, name, summary, example, ielts, current, next, between (a map: title,
    // oneStep, habits; empty except on the next row).
    Q_PROPERTY(vq::CoachRows* ladder READ ladder CONSTANT)
    // The score card can be made: there is an overall score.
    Q_PROPERTY(bool canShare READ canShare NOTIFY changed)
public:
    explicit CoachLevels(QObject* parent = nullptr);

    void show(const CoachData& coach);

    QString band() const { return m_band; }
    QString bandName() const { return m_bandName; }
    QString summary() const { return m_summary; }
    QString nextLine() const { return m_nextLine; }
    CoachRows* dimensions() { return &m_dimensions; }
    bool early() const { return m_early; }
    CoachRows* ladder() { return &m_ladder; }
    bool canShare() const { return m_canShare; }
    QString upFrom() const { return m_upFrom; }

    // The band after `band`; nothing at C2 or off the ladder.
    static std::optional<QString> nextBand(const std::optional<QString>& band);

Q_SIGNALS:
    void changed();

private:
    QString m_band;
    QString m_bandName;
    QString m_summary;
    QString m_nextLine;
    bool m_early = false;
    bool m_canShare = false;
    QString m_upFrom;
    CoachRows m_dimensions{{"title", "band"}};
    CoachRows m_ladder{{"band", "name", "summary", "example", "ielts", "current", "next", "startedHere", "between"}};
};

} // namespace vq
