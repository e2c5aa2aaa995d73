#pragma once

#include <QDeadlineTimer>
#include <QList>
#include <QQuickItem>
#include <QString>
#include <QTest>

namespace vq::test {

// Items of a view found by their object name through the visual tree (a repeater's rows are not
// their parent's QObject children), and a wait that spins the loop with real time as a guard.
namespace QuickItems {

inline void collect(QQuickItem* at, const QString& name, QList<QQuickItem*>& out)
{
    if (at->objectName() == name)
        out.append(at);
    for (QQuickItem* child : at->childItems())
        collect(child, name, out);
}

// The items of that name that show and have a width.
inline QList<QQuickItem*> shown(QQuickItem* root, const QString& name)
{
    QList<QQuickItem*> all, out;
    collect(root, name, all);
    for (QQuickItem* i : all)
        if (i->isVisible() && i->width() > 0)
            out.append(i);
    return out;
}

// Runs the loop until `done` holds or `ms` of real time passed (QTest's own waiting macros would
// end the test silently); answers `done()`.
template <class F>
bool waitFor(F done, int ms = 5000)
{
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QTest::qWait(10);
    return done();
}

} // namespace QuickItems

} // namespace vq::test
