/*
 * Checks a burst of confetti as a function of piece number and seconds, and then the list model
 * that presents it. No clock runs here: the tests pass the time in themselves, which works because
 * a piece's place depends on nothing else. Outside its life a piece is simply absent, and the
 * model turns that absence into a row that is not shown. The rows therefore stay put for the whole
 * burst and only their data changes.
 */
#include "pill/celebration/Confetti.h"
#include "pill/celebration/ConfettiModel.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>

using namespace vq;

namespace {

// The fields are x, y, rotation and opacity, so a burst starts at (-3, -4), unturned and opaque.
// Time 0 already has its pieces, while 1.25 s has none left.
TEST(Confetti, EveryPieceStartsAtTheLaunchPointAndNoneIsThereBeforeOrAfterTheBurst)
{
    const struct {
        double seconds;
        std::optional<ConfettiPiece> piece; // the same for every piece
    } cases[] = {
        {-0.01, std::nullopt},
        {0, ConfettiPiece{-3, -4, 0, 1}},
        {1.25, std::nullopt},
    };
    for (const auto& c : cases) {
        for (int i = 0; i < Confetti::kPieces; ++i) {
            SCOPED_TRACE(testing::Message() << "piece " << i << " at " << c.seconds << " s");
            EXPECT_EQ(Confetti::piece(i, c.seconds), c.piece);
        }
    }
}

// The colour follows from the number alone: piece 21 leaves 3 when divided by 6 and takes the
// fourth colour. Alpha stays full because the fading is carried by the piece's opacity, and fading
// both would dim it twice.
TEST(Confetti, PiecesShareTheSixColoursInTurn)
{
    const QColor expected[] = {QColor(59, 107, 74),  QColor(124, 198, 138), QColor(217, 165, 33),
                               QColor(69, 106, 133), QColor(224, 122, 95),  QColor(143, 179, 207)};
    for (int i = 0; i < Confetti::kPieces; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Confetti::color(i), expected[i % 6]);
        EXPECT_EQ(Confetti::color(i).alpha(), 255);
    }
    EXPECT_EQ(Confetti::color(0), Confetti::color(6));
    EXPECT_EQ(Confetti::color(21), QColor(69, 106, 133));
}

// Walks through a flight in steps of a millisecond, comparing neighbours, so a jump shows at the
// moment it happens. The first step without a piece gives its life; a piece that did not vanish
// would leave life at 0 and fail the lower bound.
TEST(Confetti, EachPieceFliesUpAndOutThenSinksAndFadesWithoutAJumpAndIsGoneWithinItsLife)
{
    for (int i = 0; i < Confetti::kPieces; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Confetti::piece(i, 0.3), Confetti::piece(i, 0.3)) << "pure";
        std::optional<ConfettiPiece> before = Confetti::piece(i, 0);
        double highest = 0;
        double life = 0;
        for (int ms = 1; ms <= 1250; ++ms) {
            const std::optional<ConfettiPiece> now = Confetti::piece(i, ms / 1000.0);
            if (!now) {
                life = ms / 1000.0;
                break;
            }
            // A millisecond moves a piece less than a point and turns it less than three degrees.
            EXPECT_LT(std::hypot(now->x - before->x, now->y - before->y), 1.0) << ms;
            EXPECT_LT(std::abs(now->rotation - before->rotation), 3.0) << ms;
            EXPECT_LE(now->opacity, before->opacity) << ms;
            // Up is negative y, so the highest point is the smallest value.
            highest = std::min(highest, now->y);
            before = now;
        }
        EXPECT_GE(life, 0.9);
        EXPECT_LE(life, 1.2);
        EXPECT_LT(before->opacity, 0.05) << "faded out by the end";
        // The fan reaches 70 degrees either side of straight up, 40 to 95 points out.
        EXPECT_LE(highest, -40 * std::sin(20 * std::numbers::pi / 180) + 0.5);
        // The lowest flight leaves 20 degrees above the horizontal and goes 40 out, a rise of
        // about 13.7; the highest goes 95 straight up. Half a point of slack is allowed at both
        // ends.
        EXPECT_GE(highest, -95.5);
    }
}

// A new time must arrive as one dataChanged over rows 0 to 21. A model reset would make a view
// throw away its items and build them again on every frame.
TEST(ConfettiModel, TheRowsFollowTheTimeInPlaceAndStayTwentyTwo)
{
    ConfettiModel model;
    EXPECT_EQ(model.rowCount(), 22);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.setElapsed(0.3);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 0);
    EXPECT_EQ(changed[0][1].toModelIndex().row(), 21);
    for (int i = 0; i < 22; ++i) {
        const QModelIndex row = model.index(i);
        const std::optional<ConfettiPiece> piece = Confetti::piece(i, 0.3);
        // The pointer-like value is read below, so the test stops here if it is empty; at 0.3 s it
        // should not be, as the shortest life is 0.9 s.
        ASSERT_TRUE(piece);
        EXPECT_TRUE(row.data(ConfettiModel::ShownRole).toBool());
        EXPECT_DOUBLE_EQ(row.data(ConfettiModel::XRole).toDouble(), piece->x);
        EXPECT_DOUBLE_EQ(row.data(ConfettiModel::YRole).toDouble(), piece->y);
        EXPECT_DOUBLE_EQ(row.data(ConfettiModel::RotationRole).toDouble(), piece->rotation);
        EXPECT_DOUBLE_EQ(row.data(ConfettiModel::OpacityRole).toDouble(), piece->opacity);
        EXPECT_EQ(row.data(ConfettiModel::ColorRole).value<QColor>(), Confetti::color(i));
    }
    model.setElapsed(0.3);
    EXPECT_EQ(changed.count(), 1) << "the same time changes nothing";
    // 1.3 s lies past the longest life of 1.2 s, so the row is hidden but still counted.
    model.setElapsed(1.3);
    EXPECT_FALSE(model.index(5).data(ConfettiModel::ShownRole).toBool());
    EXPECT_EQ(model.rowCount(), 22);
    EXPECT_EQ(reset.count(), 0);
}

} // namespace
