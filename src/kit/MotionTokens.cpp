#include "kit/MotionTokens.h"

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

MotionTokens::MotionTokens(QObject* parent) : QObject(parent) { instances().append(this); }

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
