/*
 * Derives the line's sentence, runs and motion key from the pill's phase and take. All of it
 * happens in follow(), which runs on the pill's signals and after a change of pill or of the
 * following flag.
 */
#include "pill/celebration/CelebrationLine.h"

#include "pill/bar/BarState.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace vq {

CelebrationLine::CelebrationLine(QObject* parent) : QObject(parent), m_motion(new CelebrationMotion(this)) { }

void CelebrationLine::setPill(PillState* pill)
{
    if (m_pill == pill)
        return;
    if (m_pill)
        disconnect(m_pill, nullptr, this, nullptr);
    m_pill = pill;
    if (m_pill) {
        connect(m_pill, &PillState::phaseChanged, this, &CelebrationLine::follow);
        connect(m_pill, &PillState::takeChanged, this, &CelebrationLine::follow);
    }
    follow();
    Q_EMIT pillChanged();
}

void CelebrationLine::setStill(bool still)
{
    if (still == m_motion->still())
        return;
    m_motion->setStill(still);
    Q_EMIT stillChanged();
}

void CelebrationLine::setFollowing(bool following)
{
    if (m_following == following)
        return;
    m_following = following;
    // Switching on catches up with what the pill did meanwhile; switching off returns at once
    // inside follow() and leaves the words as they are.
    follow();
    Q_EMIT followingChanged();
}

void CelebrationLine::open()
{
    if (m_pill && shown())
        m_pill->bar().openCelebration();
}

void CelebrationLine::follow()
{
    if (!m_following)
        return;
    const bool celebrating = m_pill && m_pill->phase().is(PillPhase::Kind::celebrating);
    // Outside a celebration the list is empty, which clears the key, the sentence and the runs.
    const QStringList words = celebrating ? m_pill->phase().words() : QStringList{};
    // Another take or other words is a new celebration, which pops and bursts again.
    m_motion->setKey(
        words.isEmpty() ? QString()
                        : QString::number(m_pill->take()) + QLatin1Char('-') +
                QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(words)).toJson(QJsonDocument::Compact)));
    // Tested only after the key is set, so a new take with the same words restarts the motion
    // while the text stays untouched.
    if (words == m_words)
        return;
    m_words = words;
    const auto [sentence, parts] = PillState::sentenceParts(words);
    // The sentence stays whole; only the runs are cut to kTextRoom.
    m_sentence = words.isEmpty() ? QString() : sentence;
    m_runs.setRuns(words.isEmpty() ? QList<TextRun>{}
                                   : CelebrationText::elided(CelebrationText::runs(sentence, parts), kTextRoom));
    Q_EMIT changed();
}

} // namespace vq
