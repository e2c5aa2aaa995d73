#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace vq {

// The speaking levels from A1 to C2 and the four bars (B1 to C2) that show where a level
// stands: the level's own bar in the accent with a dot over it, the bars below it reached, the
// bars above it not yet.
struct LevelLadder {
    enum class Fill {
        current,
        reached,
        ahead
    };
    struct Bar {
        int height; // design points
        Fill fill;
        bool dot;
        bool operator==(const Bar&) const = default;
    };

    // The band's place from 0 (A1) to 5 (C2); -1 for none or a band off the ladder.
    static int index(const std::optional<QString>& band);
    static QList<Bar> bars(int level);
};

} // namespace vq
