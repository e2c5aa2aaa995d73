/*
 * Finds a band's place on the ladder and derives the four bars from that place.
 */
#include "home/LevelLadder.h"

#include <QStringList>

namespace vq {

int LevelLadder::index(const std::optional<QString>& band)
{
    static const QStringList ladder{QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("B1"),
                                    QStringLiteral("B2"), QStringLiteral("C1"), QStringLiteral("C2")};
    return band ? int(ladder.indexOf(*band)) : -1;
}

QList<LevelLadder::Bar> LevelLadder::bars(int level)
{
    QList<Bar> out;
    for (int i = 2; i <= 5; ++i) {
        const Fill fill = i == level ? Fill::current : i < level ? Fill::reached : Fill::ahead;
        // Heights run 12, 21, 30, 39. Level 3 gives reached, current with the dot, ahead, ahead;
        // levels below 2 leave all four ahead.
        out.append(Bar{(i - 2) * 9 + 12, fill, i == level});
    }
    return out;
}

} // namespace vq
