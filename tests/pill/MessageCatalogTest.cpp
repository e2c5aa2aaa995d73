/*
 * Checks the table of pill messages against values written out by hand, so that a changed row
 * shows up as a failing test. Most tests walk PillMessage::allCases(), look up each definition and
 * compare it with a short list of exceptions, which means a message outside the list must have the
 * default. Others change a copy of a definition to test what is derived from its fields: the
 * timeout, the detail key and equality. Text keys are also looked up in the shared Texts, so a key
 * without a text fails here and not on screen.
 */
#include "pill/messages/MessageCatalog.h"

#include "core/Texts.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace vq;

namespace {

using P = PillMessage;

TEST(MessageCatalogTest, EveryCaseHasItsOwnRowWithExits)
{
    for (const PillMessage m : PillMessage::allCases()) {
        const MessageDef& def = MessageCatalog::def(m);
        // Catches a row that is filed under the wrong message, as a copied row easily is.
        EXPECT_EQ(def.id, m);
        // The exits are the ways a message can leave: a timeout, a dismissal or a cleared signal.
        // Without one it would have no way to go.
        EXPECT_FALSE(def.exits.isEmpty()) << qPrintable(m.caseName());
        EXPECT_TRUE(def.lines == 1 || def.lines == 2);
    }
}

TEST(MessageCatalogTest, TimeoutIsTheSmallestTimeoutExit)
{
    // Seconds for every message that leaves by itself. One that is not listed must have no
    // timeout, so a new message with a timeout has to be added here as well.
    const QHash<PillMessage::Case, double> timeouts = {{P::updating, 8},
                                                       {P::nothingDictatedYet, 2.5},
                                                       {P::dailyLimit, 8},
                                                       {P::dailyLimitTomorrow, 8},
                                                       {P::dailyLimitEveryone, 8},
                                                       {P::pasteCopied, 5},
                                                       {P::noSpeech, 4},
                                                       {P::savedToHistory, 4},
                                                       {P::translateUnavailable, 2.5},
                                                       {P::micTooQuiet, 4},
                                                       {P::micNoSound, 6},
                                                       {P::micNotFound, 6},
                                                       {P::micNotResponding, 6},
                                                       {P::micBackOn, 2.5},
                                                       {P::micUsing, 2.5},
                                                       {P::micSwitched, 2.5},
                                                       {P::proofreadSelectText, 2.5},
                                                       {P::proofreadTooLong, 3.5},
                                                       {P::proofreadEnglishOnly, 3.5},
                                                       {P::proofreadFailed, 6},
                                                       {P::copiedInstead, 4},
                                                       {P::transformSelectText, 2.5},
                                                       {P::diskFull, 8}};
    for (const PillMessage m : PillMessage::allCases()) {
        const std::optional<double> timeout = MessageCatalog::def(m).timeout();
        // Membership is asked first because QHash::value gives 0 for a missing key, which would
        // look like a timeout of 0 and not like none.
        if (timeouts.contains(m.value()))
            EXPECT_EQ(timeout, timeouts.value(m.value())) << qPrintable(m.caseName());
        else
            EXPECT_EQ(timeout, std::nullopt) << qPrintable(m.caseName());
    }
    // Of several timeouts the smallest counts.
    MessageDef def = MessageCatalog::def(P::noSpeech);
    // The smallest stands neither first nor last, and a dismissal lies between, so taking the
    // first or last exit would fail. Only the copy changes; the catalog's row stays as it is.
    def.exits = {MessageExit::timeout(9), MessageExit::dismiss(), MessageExit::timeout(1.5), MessageExit::timeout(3)};
    EXPECT_EQ(def.timeout(), 1.5);
}

TEST(MessageCatalogTest, OnlyTwoLineMessagesHaveADetailKey)
{
    for (const PillMessage m : PillMessage::allCases()) {
        const MessageDef& def = MessageCatalog::def(m);
        // These two are the only messages with a second line. One that gains a second line needs
        // its name added here and a text under its detail key.
        if (m == P::outage || m == P::updatePaused) {
            EXPECT_EQ(def.lines, 2);
            EXPECT_EQ(def.detailKey(), QStringLiteral("pill.msgDetail.") + m.caseName());
            EXPECT_TRUE(Texts::shared().has(*def.detailKey()));
        } else {
            EXPECT_EQ(def.lines, 1);
            EXPECT_EQ(def.detailKey(), std::nullopt) << qPrintable(m.caseName());
        }
    }
    EXPECT_EQ(MessageCatalog::def(P::outage).detailKey(), QStringLiteral("pill.msgDetail.outage"));
    // Cut at the first blank, for a key with an argument.
    MessageDef def = MessageCatalog::def(P::micUsing);
    // The catalog's row has one line and would give no key at all, so the copy is raised to two
    // lines to reach the cutting.
    def.lines = 2;
    EXPECT_EQ(def.detailKey(), QStringLiteral("pill.msgDetail.micUsing"));
}

TEST(MessageCatalogTest, DefinitionsAreEqualOnlyWhenEveryFieldIs)
{
    const MessageDef base = MessageCatalog::def(P::outage);
    EXPECT_EQ(base, MessageCatalog::def(P::outage));
    // The exits are a set: order and repeats do not matter.
    MessageDef reordered = base;
    // The catalog's two exits turned round, with the dismissal given twice. A comparison of plain
    // lists would call these different.
    reordered.exits = {MessageExit::cleared(MessageSignal::serverUp), MessageExit::dismiss(), MessageExit::dismiss()};
    EXPECT_EQ(reordered, base);

    // Each call starts from a fresh copy of base, so a variant differs in the one field its change
    // touches and a field left out of the comparison is found.
    auto changed = [&](auto change) {
        MessageDef d = base;
        change(d);
        return d;
    };
    // Fields that hold more than a plain value appear more than once: the take effect with a
    // different flag and a different kind, the action missing and replaced, the exits with one
    // fewer and with another signal.
    const MessageDef variants[] = {
        changed([](MessageDef& d) { d.id = P::updating; }),
        changed([](MessageDef& d) { d.severity = MessageSeverity::notice; }),
        changed([](MessageDef& d) { d.takeEffect = TakeEffect::end(false); }), // copyWords alone
        changed([](MessageDef& d) { d.takeEffect = TakeEffect::blockStart(); }),
        changed([](MessageDef& d) { d.exits = {MessageExit::dismiss()}; }),
        changed([](MessageDef& d) {
            // As many exits as base and of the same kinds, but waiting for another signal.
            // Comparing only counts or kinds would miss it.
            d.exits = {MessageExit::dismiss(), MessageExit::cleared(MessageSignal::signedIn)};
        }),
        changed([](MessageDef& d) { d.controls = MessageControl::mic; }),
        changed([](MessageDef& d) { d.action = std::nullopt; }),
        changed([](MessageDef& d) { d.action = MessageAction::update; }),
        changed([](MessageDef& d) { d.lines = 1; }),
    };
    for (const MessageDef& v : variants)
        EXPECT_NE(v, base);
    // The seconds are part of an exit's identity; otherwise two different timeouts would fall
    // together in the set.
    EXPECT_NE(MessageExit::timeout(2.5), MessageExit::timeout(4));
}

TEST(MessageCatalogTest, ControlsKeepTheirIntegerValues)
{
    // The controls are bit flags, and 15 has the four lowest bits set (1 + 2 + 4 + 8). Renumbering
    // a flag can break this check even when the same names are combined.
    EXPECT_EQ(MessageCatalog::def(P::translateUnavailable).controls.toInt(), 15);
    EXPECT_EQ(MessageCatalog::def(P::micDead).controls,
              MessageControl::mic | MessageControl::leftCap | MessageControl::rightCap);
    // The single flag is wrapped so that both sides are flag sets.
    EXPECT_EQ(MessageCatalog::def(P::micNoSound).controls, MessageControls(MessageControl::mic));
    EXPECT_EQ(MessageCatalog::def(P::outage).controls.toInt(), 0);
}

TEST(MessageCatalogTest, EveryActionHasALabel)
{
    // The actions are listed by hand, unlike the messages, so a new action is checked only once it
    // is added here.
    for (const MessageAction a :
         {MessageAction::retry, MessageAction::openSettings, MessageAction::signIn, MessageAction::update}) {
        EXPECT_EQ(messageActionKey(a), QStringLiteral("pill.msgAction.") + messageActionName(a));
        EXPECT_TRUE(Texts::shared().has(messageActionKey(a))) << qPrintable(messageActionKey(a));
    }
}

TEST(MessageCatalogTest, DetailsOfTheMessagesThatHaveThem)
{
    EXPECT_EQ(MessageCatalog::detail(P::updating), std::nullopt);
    EXPECT_EQ(MessageCatalog::detail(P::micSwitched), std::nullopt);

    const std::optional<RichDetail> dead = MessageCatalog::detail(P::micDead);
    // ASSERT stops the test here, because the lines below dereference the optional.
    ASSERT_TRUE(dead);
    EXPECT_EQ(dead->symbol, QStringLiteral("mic.slash"));
    EXPECT_EQ(dead->titleKey, QStringLiteral("pill.detail.noSound.title"));
    EXPECT_EQ(dead->control, DetailControl::microphonePicker);
    EXPECT_EQ(dead->buttons,
              (QList<DetailButton>{
                  {QStringLiteral("pill.detail.micSettings"), DetailAction::open(DetailPlace::microphone)}}));
    // The three messages about a microphone without usable sound share one card, so an edit meant
    // for one changes what all of them show.
    EXPECT_EQ(MessageCatalog::detail(P::micTooQuiet), dead);
    EXPECT_EQ(MessageCatalog::detail(P::micNoSound), dead);

    const std::optional<RichDetail> missing = MessageCatalog::detail(P::micNotFound);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->titleKey, std::nullopt);
    EXPECT_EQ(missing->symbol, QStringLiteral("mic.badge.xmark"));
    EXPECT_TRUE(missing->buttons.isEmpty());
    // These share the card of the microphone that was not found, which has neither a title nor
    // buttons.
    for (const P m : {P::micNotResponding, P::micWontStart, P::micNoneConnected})
        EXPECT_EQ(MessageCatalog::detail(m), missing);

    EXPECT_EQ(MessageCatalog::detail(P::micDenied)->buttons,
              (QList<DetailButton>{{QStringLiteral("pill.msgAction.openSettings"),
                                    DetailAction::open(DetailPlace::systemMicrophonePrivacy)}}));
    EXPECT_EQ(MessageCatalog::detail(P::sessionExpired)->buttons,
              (QList<DetailButton>{{QStringLiteral("pill.msgAction.signIn"), DetailAction::signIn()}}));
    EXPECT_EQ(MessageCatalog::detail(P::translateUnavailable)->buttons,
              (QList<DetailButton>{{QStringLiteral("translate.tooltip.unavailable.link"),
                                    DetailAction::open(DetailPlace::spokenLanguages)}}));
    // Were the place left out of the comparison, the button checks above would pass with a button
    // that opens the wrong place.
    EXPECT_NE(DetailAction::open(DetailPlace::microphone), DetailAction::open(DetailPlace::account));

    // A detail card is separate from the second line of a message: updatePaused has a second line
    // but no card, while micDenied has a card and a single line. The set is checked both ways, so
    // a card that is missing and one that is not listed both fail.
    const QSet<PillMessage::Case> withDetail = {
        P::outage,           P::pasteCopied,  P::noSpeech,         P::savedToHistory, P::translateUnavailable,
        P::micDenied,        P::micTooQuiet,  P::micNoSound,       P::micDead,        P::micNotFound,
        P::micNotResponding, P::micWontStart, P::micNoneConnected, P::sessionExpired};
    for (const PillMessage m : PillMessage::allCases()) {
        const std::optional<RichDetail> detail = MessageCatalog::detail(m);
        EXPECT_EQ(detail.has_value(), withDetail.contains(m.value())) << qPrintable(m.caseName());
        if (!detail)
            continue;
        // Every text of a card exists.
        QStringList keys = {detail->bodyKey};
        // The title is optional, as on the card for a microphone that was not found, and is looked
        // up only when present. The body and each button's title must always have a text.
        if (detail->titleKey)
            keys << *detail->titleKey;
        for (const DetailButton& b : detail->buttons)
            keys << b.titleKey;
        for (const QString& key : keys)
            EXPECT_TRUE(Texts::shared().has(key)) << qPrintable(key);
    }
}

} // namespace
