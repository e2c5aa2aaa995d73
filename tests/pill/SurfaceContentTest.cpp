// The surface's content: its identity by kind of content (so a change of identity cross-fades and
// the same identity keeps its views), the cross-fade itself on the manual clock, and where content
// of its final size stands in a body that grows around it.
#include "PillFixture.h"
#include "pill/messages/MessageState.h"
#include "pill/surface/CapsuleState.h"
#include "pill/surface/PillSurface.h"
#include "pill/surface/SurfaceContentFade.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace vq;

namespace {

class SurfaceContentKeyTest : public test::PillTest { };

// Each kind builds its key from what makes its content new: a fixed word for the bar, the take's
// number for the tick, the shown words for status. Two kinds that show the same words still differ
// by prefix, as status-Transcribing and statusrow-Transcribing do.
TEST_F(SurfaceContentKeyTest, EachKindOfContentHasItsIdentity)
{
    pill.reset(false);
    // Read after the reset, because a reset begins a new take and the keys below carry that take's
    // number.
    const QString take = QString::number(pill.take());
    using C = SurfaceContent;
    EXPECT_EQ(PillSurface::contentKey(C::none, pill), QStringLiteral("none"));
    EXPECT_EQ(PillSurface::contentKey(C::barRow, pill), QStringLiteral("bar"));
    EXPECT_EQ(PillSurface::contentKey(C::recording, pill), pill.capsuleKey());
    EXPECT_EQ(PillSurface::contentKey(C::tick, pill), QStringLiteral("tick-") + take);
    EXPECT_EQ(PillSurface::contentKey(C::statusWord, pill), QStringLiteral("status-")) << "no words while recording";
    EXPECT_EQ(PillSurface::contentKey(C::celebration, pill), QStringLiteral("celebration-") + take)
        << "not celebrating: the take alone";

    // From here the status keys carry the phase's own words, so a change of phase that changes the
    // words also changes the key.
    pill.setPhase(PillPhase::processing());
    EXPECT_EQ(PillSurface::contentKey(C::statusWord, pill), QStringLiteral("status-Transcribing"));
    EXPECT_EQ(PillSurface::contentKey(C::statusRow, pill), QStringLiteral("statusrow-Transcribing"));
    // The attempt is part of the words, so going from one attempt to the next is a cross-fade too,
    // not a silent change of text.
    pill.setPhase(PillPhase::retrying(2));
    EXPECT_EQ(PillSurface::contentKey(C::statusRow, pill), QStringLiteral("statusrow-Retrying 2 of 3"))
        << "new words are new content";

    // While celebrating, the key adds the quoted words in their order after the take. Different
    // words within one take therefore count as new content.
    pill.setPhase(PillPhase::celebrating({QStringLiteral("hola"), QStringLiteral("gato")}));
    EXPECT_EQ(PillSurface::contentKey(C::celebration, pill),
              QStringLiteral("celebration-%1-[\"hola\", \"gato\"]").arg(take));
}

// Follows one surface through a take, a message and the next take. The key has to ignore what
// merely changes inside the capsule, or the capsule would fade out and in while it is in use.
TEST_F(SurfaceContentKeyTest, TheCapsuleKeepsItsKeyForTheTakeAndAMessageReplacesIt)
{
    PillSurface surface;
    surface.setPill(&pill);
    pill.setSessionShown(true);
    pill.reset(false);
    EXPECT_EQ(surface.content(), QStringLiteral("recording"));
    const QString capsule = surface.contentKey();
    // A sound level and the hands-free switch both alter the capsule during a take. Neither may
    // reach the key.
    pill.capsule().pushLevel(0.5f);
    pill.setHandsFree(true);
    EXPECT_EQ(surface.contentKey(), capsule) << "the same take: the same capsule";
    // The session is still shown and the take goes on, yet the message wins over the capsule as
    // the surface's content.
    pill.message().setShown(ShownMessage::make(PillMessage::outage));
    EXPECT_EQ(surface.content(), QStringLiteral("message"));
    EXPECT_NE(surface.contentKey(), capsule);
    // The message goes first, so that the last comparison is between two capsules. With a message
    // still up, the keys would differ for that reason alone and say nothing about the take.
    pill.message().setShown(std::nullopt);
    pill.reset(false);
    EXPECT_NE(surface.contentKey(), capsule) << "a new take is new content";
}

// An alignment of 0 pins content to the body's left edge, 1 to its right edge and 0.5 to its
// middle. Side anchors decide this alone. A centred body keeps 0.5 only while its offset is
// practically zero: 0.005 still counts as centred, while 0.02 and -21 give 0.
TEST(SurfaceContentFrame, ContentIsPinnedToTheSideOfTheBodyThatStays)
{
    struct Row {
        BarAnchor anchor;
        double offsetX;
        double alignment;
    };
    const Row rows[] = {
        {BarAnchor::left, 0, 0},      {BarAnchor::left, 40, 0},        {BarAnchor::right, -40, 1},
        {BarAnchor::center, 0, 0.5},  {BarAnchor::center, 0.005, 0.5}, {BarAnchor::center, -21, 0},
        {BarAnchor::center, 0.02, 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(PillSurface::contentAlignment(row.anchor, row.offsetX), row.alignment)
            << toWire(row.anchor).toStdString() << " " << row.offsetX;
}

// The fade runs on the fixture's manual clock, so nothing moves between calls to advance and each
// level can be read at an exact moment.
class SurfaceContentFadeTest : public test::ClockTest {
protected:
    void show(const SurfaceState& state, const char* layer, const char* key)
    {
        fade.show(state, QString::fromLatin1(layer), QString::fromLatin1(key));
    }
    // Looks a level up by kind, not by key. When two contents of one kind are present it answers
    // for the newer one, so tests that need the older one read it by row with levelOf.
    double level(const char* layer) const { return fade.level(QString::fromLatin1(layer)); }
    // The entries as the view reads them: "layer key level current" each.
    QStringList entries() const
    {
        // The cast is there because this helper is const while the fade hands out its model
        // through a non-const call. The rows are only read here.
        const SurfaceContentEntries& model = *const_cast<SurfaceContentFade&>(fade).entries();
        QStringList rows;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex i = model.index(row);
            rows.append(
                QStringLiteral("%1 %2 %3%4")
                    .arg(i.data(SurfaceContentEntries::KindRole).toString(),
                         i.data(SurfaceContentEntries::KeyRole).toString())
                    .arg(i.data(SurfaceContentEntries::LevelRole).toDouble(), 0, 'g', 2)
                    .arg(i.data(SurfaceContentEntries::CurrentRole).toBool() ? QStringLiteral(" current") : QString()));
        }
        return rows;
    }
    // Rows stand in order of arrival, the current content last. A row's number drops when an older
    // row before it is removed, so the same content can be row 1 and later row 0.
    double levelOf(int row) const
    {
        return const_cast<SurfaceContentFade&>(fade)
            .entries()
            ->index(row)
            .data(SurfaceContentEntries::LevelRole)
            .toDouble();
    }
    static SurfaceState message()
    {
        MessageSpec m;
        m.textWidth = 200;
        return SurfaceState::message(m);
    }

    SurfaceContentFade fade{clock};
};

// With no earlier content there is nothing to fade from, so the level is 1 straight away and no
// timer is started. A kind that was never shown reads 0.
TEST_F(SurfaceContentFadeTest, TheFirstContentShowsAtOnceAndNothingRuns)
{
    show(SurfaceState::rest(), "bar", "bar");
    EXPECT_EQ(level("bar"), 1);
    EXPECT_EQ(level("recording"), 0);
    EXPECT_FALSE(fade.isMoving());
    EXPECT_EQ(clock->pendingTimers(), 0);
}

// Moving from the capsule to a message uses the slower fade: out over 0.12 s, in over 0.18 s after
// a wait of 0.06 s. The advances of 48, 80 and 112 ms put the checks at 48, 128 and 240 ms.
TEST_F(SurfaceContentFadeTest, AMessageReplacingTheCapsuleCrossFades)
{
    show(SurfaceState::rest(), "bar", "bar");
    show(SurfaceState::recording(160), "recording", "recording-1");
    // Lets the capsule's own arrival finish, so that the levels read below belong to the message's
    // fade alone.
    clock->advance(1000);
    ASSERT_EQ(level("recording"), 1);
    ASSERT_EQ(level("bar"), 0);

    show(message(), "message", "message-1-outage");
    // Starting a fade changes no level yet: the old content is still at 1 and the new one at 0
    // until the clock moves.
    EXPECT_TRUE(fade.isMoving());
    EXPECT_EQ(level("recording"), 1);
    EXPECT_EQ(level("message"), 0);
    clock->advance(48);
    EXPECT_EQ(level("message"), 0) << "the new content waits 0.06 s";
    EXPECT_GT(level("recording"), 0.3);
    EXPECT_LT(level("recording"), 1);
    // At 128 ms the old content is past its 120 ms, and the new one is 68 ms into its 180 ms.
    clock->advance(80);
    EXPECT_EQ(level("recording"), 0) << "the old one is gone after 0.12 s";
    EXPECT_GT(level("message"), 0);
    EXPECT_LT(level("message"), 1);
    clock->advance(112);
    EXPECT_EQ(level("message"), 1) << "in by 0.24 s";
    EXPECT_FALSE(fade.isMoving());
    EXPECT_EQ(clock->pendingTimers(), 0) << "no timer at rest";
}

// Coming from hidden, the capsule uses the quick fade: no wait and 0.06 s in, so it is partly in
// at 32 ms and complete at 64 ms.
TEST_F(SurfaceContentFadeTest, AFirstArrivalFadesInQuicklyAndTheSameKeyKeepsItsContent)
{
    show(SurfaceState::hidden(), "none", "none");
    show(SurfaceState::recording(160), "recording", "recording-1");
    EXPECT_EQ(level("recording"), 0);
    clock->advance(32);
    EXPECT_GT(level("recording"), 0) << "an arrival starts at once";
    clock->advance(32);
    EXPECT_EQ(level("recording"), 1) << "and takes 0.06 s";

    // The spy is made after the arrival has finished, so it counts only what the wider capsule
    // causes. The state differs but the key does not, and the key decides.
    QSignalSpy levels(&fade, &SurfaceContentFade::levelsChanged);
    show(SurfaceState::recording(200), "recording", "recording-1");
    EXPECT_EQ(levels.count(), 0) << "the same capsule, wider: nothing fades";
    EXPECT_EQ(level("recording"), 1);

    // The old capsule is still fading out under the same kind, but level answers for the new one,
    // which starts at 0.
    show(SurfaceState::recording(200), "recording", "recording-2");
    EXPECT_EQ(level("recording"), 0) << "a new take is new content of the same kind";
    clock->advance(300);
    EXPECT_EQ(level("recording"), 1);
}

TEST_F(SurfaceContentFadeTest, ANewKeyOfTheSameKindFadesInOverTheOldOneFadingOut)
{
    show(SurfaceState::rest(), "bar", "bar");
    show(message(), "message", "message-1-outage");
    clock->advance(1000);
    ASSERT_EQ(entries(), QStringList{QStringLiteral("message message-1-outage 1 current")})
        << "a done fade leaves the current content alone";

    show(message(), "message", "message-2-micDead");
    EXPECT_EQ(entries(),
              (QStringList{QStringLiteral("message message-1-outage 1"),
                           QStringLiteral("message message-2-micDead 0 current")}))
        << "two messages at once: the old one leaving, the new one coming";
    // At 96 ms both are under way: the old message has 24 ms left of its 120, and the new one is
    // 36 ms past its wait.
    clock->advance(96);
    EXPECT_GT(levelOf(0), 0);
    EXPECT_LT(levelOf(0), 1) << "the old one fades out";
    EXPECT_GT(levelOf(1), 0);
    EXPECT_LT(levelOf(1), 1) << "while the new one fades in";
    EXPECT_EQ(clock->pendingTimers(), 1) << "one timer for both";

    // At 144 ms the old row is gone and the new message has moved up to row 0, which is why
    // levelOf(0) now reads the new one.
    clock->advance(48);
    ASSERT_EQ(fade.entries()->rowCount(), 1) << "the old one is gone once faded out";
    EXPECT_EQ(fade.entries()->current()->key, QStringLiteral("message-2-micDead"));
    EXPECT_LT(levelOf(0), 1);
    clock->advance(200);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("message message-2-micDead 1 current")});
    EXPECT_FALSE(fade.isMoving());
    EXPECT_EQ(clock->pendingTimers(), 0);
}

TEST_F(SurfaceContentFadeTest, EachLeavingContentKeepsItsRowUntilItsFadeIsDone)
{
    show(SurfaceState::rest(), "bar", "bar");
    // The spies start after the bar is in the model, so the bar's own insertion is not among the
    // two counted below.
    SurfaceContentEntries& model = *fade.entries();
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    show(SurfaceState::recording(160), "recording", "recording-1");
    clock->advance(32);
    // The message comes when the capsule is only 32 ms into its arrival. At the check the bar has
    // been leaving for 64 ms and the capsule for 32, both short of 120, so three rows exist at
    // once.
    show(message(), "message", "message-1-outage");
    clock->advance(32);
    EXPECT_EQ(model.rowCount(), 3) << "the bar and the capsule leave, the message comes";
    EXPECT_EQ(model.current()->key, QStringLiteral("message-1-outage"));
    EXPECT_EQ(inserted.count(), 2);
    EXPECT_EQ(removed.count(), 0);

    clock->advance(1000);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("message message-1-outage 1 current")});
    EXPECT_EQ(removed.count(), 2) << "each leaving row removed on its own";
    // A model reset makes a view throw away and rebuild all its delegates, the current content's
    // included. Removing single rows leaves the others' delegates alone.
    EXPECT_EQ(reset.count(), 0) << "the current content's view is never rebuilt";
    EXPECT_EQ(clock->pendingTimers(), 0);
}

// Being instant drops the fade but not the bookkeeping: the old row leaves in the same call, so
// only the current content remains and no timer is needed.
TEST_F(SurfaceContentFadeTest, InstantShowsEachNewContentAtOnce)
{
    fade.setInstant(true);
    show(SurfaceState::rest(), "bar", "bar");
    show(SurfaceState::status({80, false}, StatusLook::alone(false)), "statusWord", "status-Transcribing");
    EXPECT_EQ(level("statusWord"), 1);
    EXPECT_EQ(level("bar"), 0);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("statusWord status-Transcribing 1 current")});
    EXPECT_EQ(clock->pendingTimers(), 0);
}

} // namespace
