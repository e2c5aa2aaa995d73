// A sentence split at the slot where chips or a key cap stand.
#include "kit/KitRules.h"

#include <gtest/gtest.h>

using namespace vq;

// Runs a table of sentences through slotPieces(), which must return two pieces for each, even when
// one is empty.
TEST(SlotPiecesTest, TheSlotSplitsASentenceOnce)
{
    const QChar slot(0x0001);
    // Spaces and tabs are trimmed at the outer ends, but a line break stays. A second slot is
    // dropped and the spaces around it remain, hence the double space in "b  c".
    const struct {
        QString sentence;
        QString before;
        QString after;
    } rows[] = {
        {QStringLiteral("Press ") + slot + QStringLiteral(" to start"), QStringLiteral("Press"),
         QStringLiteral("to start")},
        {slot + QStringLiteral(" starts"), QString(), QStringLiteral("starts")},
        {QStringLiteral("\tNo slot here "), QStringLiteral("No slot here"), QString()},
        {QStringLiteral("a ") + slot + QStringLiteral(" b ") + slot + QStringLiteral(" c"), QStringLiteral("a"),
         QStringLiteral("b  c")},
        {QStringLiteral("line\n") + slot, QStringLiteral("line\n"), QString()},
    };
    for (const auto& row : rows)
        EXPECT_EQ(KitRules::slotPieces(row.sentence), (QStringList{row.before, row.after}))
            << row.sentence.toStdString();
}
