#pragma once

#include "pill/PillState.h"
#include "pill/celebration/CelebrationMotion.h"
#include "pill/celebration/CelebrationRuns.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace vq {

// What the celebration line on the pill's surface shows while the pill celebrates words said in
// English: the sentence naming them, its runs with the words emphasised and cut in the middle when
// too long for the widest surface, and the line's motion with its confetti, started again for each
// new celebration (another take or other words). A click on the line opens the next card.
class CelebrationLine : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(vq::PillState* pill READ pill WRITE setPill NOTIFY pillChanged)
    // Reduce motion, or a page drawn flat: landed at once, no confetti.
    Q_PROPERTY(bool still READ still WRITE setStill NOTIFY stillChanged)
    // Follows the pill's celebration; once false, the line keeps the celebration it shows (a line
    // fading out as it leaves the surface).
    Q_PROPERTY(bool following READ following WRITE setFollowing NOTIFY followingChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    // The whole sentence, as a screen reader reads it.
    Q_PROPERTY(QString sentence READ sentence NOTIFY changed)
    Q_PROPERTY(vq::CelebrationRuns* runs READ runs CONSTANT)
    Q_PROPERTY(vq::CelebrationMotion* motion READ motion CONSTANT)

public:
    // The widest text the surface holds: 560 less the 44 points around the text, less the point
    // of slack its measured width carries.
    static constexpr double kTextRoom = 560 - 44 - 1;

    explicit CelebrationLine(QObject* parent = nullptr);

    PillState* pill() const { return m_pill; }
    void setPill(PillState* pill);
    bool still() const { return m_motion->still(); }
    void setStill(bool still);
    bool following() const { return m_following; }
    void setFollowing(bool following);

    bool shown() const { return !m_words.isEmpty(); }
    QString sentence() const { return m_sentence; }
    CelebrationRuns* runs() { return &m_runs; }
    CelebrationMotion* motion() { return m_motion; }

    // The celebration was clicked: the pill hands over to the next card.
    Q_INVOKABLE void open();

Q_SIGNALS:
    void pillChanged();
    void stillChanged();
    void followingChanged();
    void changed();

private:
    void follow();

    QPointer<PillState> m_pill;
    bool m_following = true;
    QStringList m_words;
    QString m_sentence;
    CelebrationRuns m_runs;
    CelebrationMotion* m_motion;
};

} // namespace vq
