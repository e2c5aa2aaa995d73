/*
 * One pace serves the process, but a signal reaches only its own object's bindings, so living
 * instances are listed and setPace() signals through each.
 */
#include "kit/MotionTokens.h"

#include "platform/MotionPreference.h"

#include <QList>

namespace vq {

namespace {

// The singleton of each QML engine: one per window.
QList<MotionTokens*>& instances()
{
    static QList<MotionTokens*> all;
    return all;
}

} // namespace

MotionTokens::MotionTokens(QObject* parent) : QObject(parent), m_preference(MotionPreference::sharedPointer())
{
    instances().append(this);
    connect(m_preference.get(), &MotionPreference::changed, this, &MotionTokens::reducedChanged);
}

bool MotionTokens::reduced() const { return m_preference->reduced(); }

// Leaving the list here keeps setPace() from signalling through a destroyed object.
MotionTokens::~MotionTokens() { instances().removeOne(this); }

void MotionTokens::setPace(double pace)
{
    if (pace == s_pace)
        return;
    s_pace = pace;
    for (MotionTokens* tokens : instances())
        Q_EMIT tokens->paceChanged();
}

} // namespace vq
