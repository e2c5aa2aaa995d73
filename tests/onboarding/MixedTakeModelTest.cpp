// The mixed-language steps' rules: the excerpt around a gap, the gap the coach found, the texts,
// window, sticker and card of each step before and after a take; and the model over a real
// walkthrough.
#include "onboarding/MixedTakeModel.h"

#include "coach/CoachSettings.h"
#include "core/Defaults.h"
#include "core/Localized.h"
#include "hotkeys/ShortcutSettings.h"
#include "onboarding/KeySlot.h"
#include "onboarding/Onboarding.h"
#include "onboarding/OnboardingAnswers.h"
#include "onboarding/OnboardingProfile.h"
#include "onboarding/OnboardingSettings.h"
#include "style/StyleSettings.h"
#include "support/TestClock.h"
#include "support/TestTexts.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace vq;
using namespace vq::test;

namespace {

// Checks the mixed-language steps from the inside out. The static functions excerpt(), gapTip(),
// face() and sampleFor() are first fed plain values, with no walkthrough behind them. Then a
// MixedTakeModel is attached to a real Onboarding, where a take enters through practiceDidHear(),
// the coach's reading through translateDidRead(), and resetPractice() drops both. The ellipsis
// defined here marks an end where an excerpt was cut, so its absence in an expected text says that
// the excerpt reaches that end of the sentence.
const QString kMore = QString(QChar(0x2026));

TEST(MixedTakeExcerptTest, AFewWordsBeforeTheMatchAndOneAfter)
{
    // Nine words are enough to cut at both ends. The capital and comma of "Seven," and the closing
    // full stop let the same sentence check letter case and punctuation as well.
    const QString nine = QStringLiteral("one two three four five six Seven, eight nine.");
    // Up to five words are kept before the match and one after it. For "seven" that is "two" to
    // "six", then "eight", with both ends cut. For "six" the five words reach "one", so no
    // ellipsis leads. Punctuation is trimmed at the excerpt's outer ends and kept inside it:
    // "Seven," loses its comma when it comes last. A text without a match comes back unchanged,
    // closing full stop included.
    const struct {
        const char* what;
        QString text;
        QString around;
        QString excerpt;
    } rows[] = {
        {"seventh of nine", nine, "seven", kMore + "two three four five six Seven, eight" + kMore},
        {"the first word", nine, "ONE", "one two" + kMore},
        {"the sixth word reaches the first", nine, "six", "one two three four five six Seven" + kMore},
        {"the last-but-one word", nine, "eight", kMore + "three four five six Seven, eight nine"},
        {"the last word", nine, "nine", kMore + "four five six Seven, eight nine"},
        {"one word, trimmed", ";budget.", "budget", "budget"},
        {"a word holding the text, punctuation kept inside", "check the cifras, del presupuesto", "cifra",
         "check the cifras, del" + kMore},
        {"two words match no single word", nine, "two three", nine},
        {"no match", nine, "ten", nine},
        {"only blanks split words", "a\tb  c", "c", "a\tb c"},
        {"no words", "", "x", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // A match is looked for inside single words, without regard to case: "ONE" finds "one" and
        // "cifra" finds "cifras,", while "two three" finds nothing, because no one word holds
        // both.
        EXPECT_EQ(MixedTakeModel::excerpt(row.text, row.around, MixedTakeModel::kReach), row.excerpt);
    }
}

// Builds a lead finding in which just the kind and the English vary. It does carry a target,
// unlike the result of aside(), and the target decides which word an excerpt is centred on.
CoachTip tip(CoachTipKind kind, const char* after)
{
    CoachTip t;
    t.kind = kind;
    t.before = QStringLiteral("before");
    t.after = QString::fromUtf8(after);
    t.headline = QStringLiteral("headline");
    t.explanation = QStringLiteral("explanation");
    t.target = QStringLiteral("target");
    return t;
}

// Builds a lesser finding with no target, and with a headline only if one is passed. Tests that
// need a target set it afterwards.
CoachAside aside(CoachTipKind kind, const char* after, std::optional<QString> headline = std::nullopt)
{
    CoachAside a;
    a.kind = kind;
    a.before = QStringLiteral("said");
    a.after = QString::fromUtf8(after);
    a.headline = std::move(headline);
    return a;
}

TEST(MixedTakeGapTipTest, TheLeadGapElseTheFirstGapAside)
{
    EXPECT_FALSE(MixedTakeModel::gapTip(std::nullopt));
    CoachResult read;
    EXPECT_FALSE(MixedTakeModel::gapTip(read)) << "a reading without findings";

    // With a gap both in the lead and among the asides, the lead wins.
    read.tip = tip(CoachTipKind::gap, "budget figures");
    read.also = {aside(CoachTipKind::gap, "the client")};
    EXPECT_EQ(MixedTakeModel::gapTip(read), OnboardingTip::from(*read.tip));

    // A lead of another kind is passed over rather than ending the search. Among the asides "huge"
    // is skipped for its kind, and "the client" is taken because it stands before "later".
    read.tip = tip(CoachTipKind::grammar, "went");
    read.also = {aside(CoachTipKind::vocabulary, "huge"), aside(CoachTipKind::gap, "the client", QStringLiteral("Say")),
                 aside(CoachTipKind::gap, "later")};
    // The tip made from an aside takes over its headline, the words said and the English, under
    // the label of the gap kind. What the aside doesn't have stays empty or unset.
    const OnboardingTip fromAside{kindLabel(CoachTipKind::gap), "Say", "said", "the client", "", true, std::nullopt};
    EXPECT_EQ(MixedTakeModel::gapTip(read), fromAside);

    // Findings of other kinds are no substitute: without a gap there is no tip, and so no gap
    // card.
    read.also = {aside(CoachTipKind::vocabulary, "huge")};
    EXPECT_FALSE(MixedTakeModel::gapTip(read)) << "no gap among the findings";
}

// Feeds face() with hand-made inputs and reads the whole look of a step from its result, so no
// walkthrough, settings or window are needed.
class MixedTakeFaceTest : public ::testing::Test {
protected:
    // Gives the least a step needs: the step, Spanish as the other language and the key's name.
    // Sample, first name, take and reading stay unset, and a test adds the ones whose effect it
    // checks.
    MixedTakeModel::Inputs in(OnboardingStep step) const
    {
        MixedTakeModel::Inputs i;
        i.step = step;
        i.language = {false, QStringLiteral("es"), QStringLiteral("Spanish")};
        i.dictateKey = QStringLiteral("Right Ctrl");
        return i;
    }

    // Short texts under the real keys make an expected string tell which key was chosen and in
    // which order its arguments went in. "chatSub Right Ctrl Spanish" is the chat subtitle with
    // the key first and the language second.
    test::TestTexts texts{{
        {QStringLiteral("onboarding.tryWithHelp.subtitle %@"), QStringLiteral("mailSub %@")},
        {QStringLiteral("onboarding.tryMixed.subtitle %@ %@"), QStringLiteral("chatSub %@ %@")},
        {QStringLiteral("onboarding.tryMixed.subtitleOwn %@ %@"), QStringLiteral("chatSubOwn %@ %@")},
        {QStringLiteral("onboarding.takes.hintRead %@"), QStringLiteral("read %@")},
        {QStringLiteral("onboarding.takes.hintSay %@ %@"), QStringLiteral("say %@ %@")},
        {QStringLiteral("onboarding.tryWithHelp.own %@"), QStringLiteral("mailOwn %@")},
        {QStringLiteral("onboarding.tryMixed.own %@"), QStringLiteral("chatOwn %@")},
        {QStringLiteral("onboarding.tryMixed.question %@"), QStringLiteral("question %@")},
        {QStringLiteral("onboarding.tryMixed.questionNoName"), QStringLiteral("question")},
        {QStringLiteral("onboarding.mix.own %@"), QStringLiteral("wholeOwn %@")},
        {QStringLiteral("onboarding.sticker.nice"), QStringLiteral("nice")},
        {QStringLiteral("onboarding.sticker.good"), QStringLiteral("good")},
    }};
    // The chat rows use this mail sentence too, because face() shows the sample it is given and
    // does not look one up by step.
    const MarkedText mail{QStringLiteral("Could you check the cifras before I send it?"), {QStringLiteral("cifras")}};
    // The English text and the raw mixed sentence differ in "budget figures" and "cifras", so a
    // check can tell which one a card took.
    const PracticeTake take{QStringLiteral("Could you check the budget figures before I send it?"), 10,  4, false,
                            QStringLiteral("Could you check the cifras before I send it?"),         true};
};

TEST_F(MixedTakeFaceTest, TheMailAndChatStepsBeforeATake)
{
    // The presence of a sample decides between reading aloud and own words, and with it the card,
    // the hint and, for the chat step, the subtitle. The hint keeps kSlot in the place of the key,
    // while the chat subtitle spells out its name. The question belongs to the chat step alone and
    // has a wording of its own for when no first name is known.
    const struct {
        const char* what;
        OnboardingStep step;
        bool sample;
        std::optional<QString> firstName;
        QString subtitle;
        QString hint;
        QString question;
        MixedTakeModel::CardKind kind;
        QString cardText;
    } rows[] = {
        {"mail with a sample", OnboardingStep::tryWithHelp, true, std::nullopt, "mailSub Spanish", "read " + kSlot, "",
         MixedTakeModel::CardKind::sample, mail.text},
        {"mail in own words", OnboardingStep::tryWithHelp, false, std::nullopt, "mailSub Spanish",
         "say " + kSlot + " Spanish", "", MixedTakeModel::CardKind::own, "mailOwn Spanish"},
        {"chat with a sample", OnboardingStep::tryMixed, true, QStringLiteral("Ana"), "chatSub Right Ctrl Spanish",
         "read " + kSlot, "question Ana", MixedTakeModel::CardKind::sample, mail.text},
        {"chat in own words, no name", OnboardingStep::tryMixed, false, std::nullopt, "chatSubOwn Right Ctrl Spanish",
         "say " + kSlot + " Spanish", "question", MixedTakeModel::CardKind::own, "chatOwn Spanish"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        auto i = in(row.step);
        // Leaving the sample unset is what selects the card for own words; there is no separate
        // switch for it.
        if (row.sample)
            i.sample = mail;
        i.firstName = row.firstName;
        const auto face = MixedTakeModel::face(i);
        EXPECT_EQ(face.subtitle, row.subtitle);
        EXPECT_EQ(face.hint, row.hint);
        EXPECT_EQ(face.chatQuestion, row.question);
        EXPECT_EQ(face.card.kind, row.kind);
        EXPECT_EQ(face.card.text.text, row.cardText);
        // Marks belong to a sample sentence. A text asking for own words has nothing to point out.
        EXPECT_EQ(face.card.text.marks, row.sample ? mail.marks : QStringList());
        EXPECT_EQ(face.windowWidth, 470);
        EXPECT_EQ(face.sticker, QString());
    }
}

TEST_F(MixedTakeFaceTest, AMixedTakeShowsWhatWasSaidUntilTheCoachFindsAGap)
{
    auto i = in(OnboardingStep::tryWithHelp);
    i.sample = mail;
    i.take = take;
    auto face = MixedTakeModel::face(i);
    EXPECT_EQ(face.windowWidth, 440);
    EXPECT_EQ(face.sticker, u"nice");
    EXPECT_EQ(face.card.kind, MixedTakeModel::CardKind::said);
    // The sample marks "cifras" and the raw words contain it too, yet the marks are not carried
    // over in this step. The whole take differs: there the sample's marks stay.
    EXPECT_EQ(face.card.text, (MarkedText{*take.raw, {}})) << "what was said, unmarked";

    // Without raw words the card falls back to the take's text, so it is not left blank.
    i.take->raw.reset();
    EXPECT_EQ(MixedTakeModel::face(i).card.text.text, take.text);

    CoachResult read;
    // The gap sits among the asides with no lead finding at all, so this also covers the path
    // through gapTip() that ends at an aside.
    read.also = {aside(CoachTipKind::gap, "budget")};
    i.read = read;
    face = MixedTakeModel::face(i);
    EXPECT_EQ(face.card.kind, MixedTakeModel::CardKind::coach);
    // Stops the test here if there is no tip, because the next line dereferences it.
    ASSERT_TRUE(face.card.tip);
    EXPECT_TRUE(face.card.tip->isGap);
    // "budget" is the fifth word of the English text. The four words before it fit within the
    // reach of five, so the excerpt starts with the sentence and is cut only after "figures".
    EXPECT_EQ(face.card.context, "Could you check the budget figures" + kMore)
        << "around the gap's English when it names no target";
    // A target takes precedence over the gap's English. "check" is the third word, so the excerpt
    // now ends one word later, at "the".
    read.also.first().target = QStringLiteral("check");
    // The inputs hold a copy of the reading, so the changed one has to be assigned again to take
    // effect.
    i.read = read;
    EXPECT_EQ(MixedTakeModel::face(i).card.context, "Could you check the" + kMore);
}

TEST_F(MixedTakeFaceTest, TheWholeTakeLandsInEnglishWhenTranslatedOrSaidInEnglish)
{
    const MarkedText late{QStringLiteral("Voy tarde, order without me."), {QStringLiteral("Voy tarde")}};
    // Neither flag is set here. The loop sets them per row, so the same words can count as
    // translated, as said in English or as neither.
    const PracticeTake heard{QStringLiteral("I'm late, order without me."), 5, 2, false,
                             QStringLiteral("Voy tarde, order without me.")};
    // One of the two flags is enough for "done" and the sticker. With neither, a take gives
    // "notEnglish" and no sticker, and with no take at all the guide is the "hint". The card shows
    // the raw words in each of the three rows with a take, with the sample's marks if there is a
    // sample and without marks if there is none.
    const struct {
        const char* what;
        bool sample;
        std::optional<PracticeTake> take;
        bool translated;
        bool inEnglish;
        QString guide;
        QString sticker;
        MixedTakeModel::CardKind kind;
        MarkedText card;
    } rows[] = {
        {"before a take", true, std::nullopt, false, false, "hint", "", MixedTakeModel::CardKind::sample, late},
        {"own words",
         false,
         std::nullopt,
         false,
         false,
         "hint",
         "",
         MixedTakeModel::CardKind::own,
         {"wholeOwn Spanish", {}}},
        {"translated",
         true,
         heard,
         true,
         false,
         "done",
         "good",
         MixedTakeModel::CardKind::said,
         {*heard.raw, late.marks}},
        {"in English alone",
         true,
         heard,
         false,
         true,
         "done",
         "good",
         MixedTakeModel::CardKind::said,
         {*heard.raw, late.marks}},
        {"not in English",
         false,
         heard,
         false,
         false,
         "notEnglish",
         "",
         MixedTakeModel::CardKind::said,
         {*heard.raw, {}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        auto i = in(OnboardingStep::tryWhole);
        if (row.sample)
            i.sample = late;
        i.take = row.take;
        // The rows before a take have no value to write the flags into; setting them without this
        // check would dereference an empty optional.
        if (i.take) {
            i.take->translated = row.translated;
            i.take->inEnglish = row.inEnglish;
        }
        const auto face = MixedTakeModel::face(i);
        EXPECT_EQ(face.guide, row.guide);
        EXPECT_EQ(face.sticker, row.sticker);
        EXPECT_EQ(face.card.kind, row.kind);
        EXPECT_EQ(face.card.text, row.card);
        EXPECT_EQ(face.windowWidth, row.take ? 440 : 470);
    }
}

TEST(MixedTakeSampleTest, EachStepReadsItsSentenceWithThePhrasesKeptWhole)
{
    const auto chat = MixedTakeModel::sampleFor(OnboardingStep::tryMixed, QStringLiteral("es"));
    ASSERT_TRUE(chat);
    // Written with a no-break space, as the sample has it. A plain space would match neither the
    // text nor the mark.
    const QString report = QStringLiteral("informe\u00A0trimestral");
    EXPECT_TRUE(chat->text.contains(report)) << chat->text.toStdString();
    // The marks repeat the phrases as they stand in the text, no-break spaces included, and in the
    // order of the sentence.
    EXPECT_EQ(chat->marks, (QStringList{report, QStringLiteral("enviar\u00A0las\u00A0diapositivas")}));
    // A tag with a region, such as "es-419", still finds the Spanish sentence.
    const auto mail = MixedTakeModel::sampleFor(OnboardingStep::tryWithHelp, QStringLiteral("es-419"));
    ASSERT_TRUE(mail);
    EXPECT_TRUE(mail->text.startsWith(u"Hi "));
    // Two spans show that the marked phrases were really located in the text and not merely listed
    // beside it.
    EXPECT_EQ(mail->spans().size(), 2);
    EXPECT_EQ(MixedTakeModel::sampleFor(OnboardingStep::tryWhole, QStringLiteral("es")),
              (MarkedText{QStringLiteral("Voy tarde, order without me."), {QStringLiteral("Voy tarde")}}));
    // A language without a sentence gives no sample, which is how a step comes to ask for own
    // words.
    EXPECT_FALSE(MixedTakeModel::sampleFor(OnboardingStep::tryMixed, QStringLiteral("nl")));
}

// Puts the model on top of a real walkthrough and real answers, with its settings kept in the
// test's own Defaults, so the checks cover the signals between them as well as the values.
class MixedTakeModelTest : public test::ClockTest {
protected:
    MixedTakeModelTest()
    {
        Onboarding::Links links;
        links.signedIn = [] { return true; };
        flow = std::make_unique<Onboarding>(std::move(links), defaults, *clock);
        OnboardingAnswers::Links answerLinks;
        // The leading blanks check that the chat question greets with the trimmed first word,
        // "Ana", and not with the whole display name.
        answerLinks.displayName = [] { return QStringLiteral("  Ana Ruiz"); };
        answerLinks.dictateKey = [] { return QStringLiteral("Right Ctrl"); };
        answers = std::make_unique<OnboardingAnswers>(shortcutSettings, styleSettings, coachSettings,
                                                      onboardingSettings, *flow, std::move(answerLinks));
        // The language is stored before the walkthrough begins and before the model is attached,
        // so the model finds a Spanish sample from the start.
        onboardingSettings.setOnboardingProfile({QStringList{QStringLiteral("es"), QStringLiteral("en")}});
        flow->begin(OnboardingRun::full, false);
        flow->go(OnboardingStep::tryMixed);
        // The model is told its step by name, apart from the walkthrough's own current step. Here
        // both are "tryMixed", so the takes fed in below belong to the step that the model shows.
        model.setStepName(QStringLiteral("tryMixed"));
        model.setFlow(flow.get());
        model.setAnswers(answers.get());
    }

    // The order of these members matters. The store is built on the defaults and the settings on
    // the store, and the model comes last so that it is destroyed before the walkthrough and the
    // answers it points to.
    Defaults defaults;
    PreferenceStore preferences{defaults};
    ShortcutSettings shortcutSettings{preferences};
    StyleSettings styleSettings{preferences};
    OnboardingSettings onboardingSettings{preferences};
    CoachSettings coachSettings{preferences};
    std::unique_ptr<Onboarding> flow;
    std::unique_ptr<OnboardingAnswers> answers;
    MixedTakeModel model;
};

TEST_F(MixedTakeModelTest, FollowsTheTakeTheCoachsReadingAndTryAgain)
{
    EXPECT_EQ(model.stepName(), u"tryMixed");
    EXPECT_EQ(model.cardKind(), u"sample");
    EXPECT_EQ(model.cardMarks().size(), 2);
    EXPECT_EQ(model.chatQuestion(), localized("onboarding.tryMixed.question %@", QStringLiteral("Ana")));
    EXPECT_EQ(model.titleKey(), u"onboarding.tryMixed.title");

    const PracticeTake take{QStringLiteral("I just need to finish the quarterly report first."),   9,   3, false,
                            QStringLiteral("I just need to finish the informe trimestral first."), true};
    ASSERT_TRUE(flow->practiceDidHear(OnboardingStep::tryMixed, take));
    EXPECT_TRUE(model.hasTake());
    EXPECT_EQ(model.cardKind(), u"said");
    EXPECT_EQ(model.cardText(), *take.raw);
    EXPECT_EQ(model.windowWidth(), 440);

    // The spy starts after the take, so the signals it counts come from the coach's reading.
    QSignalSpy changed(&model, &MixedTakeModel::changed);
    CoachResult read;
    read.tip = tip(CoachTipKind::gap, "quarterly report");
    read.tip->target = QStringLiteral("quarterly");
    flow->translateDidRead(OnboardingStep::tryMixed, read);
    // At least one signal is asked for, not an exact number, so a reading may announce itself more
    // than once.
    EXPECT_GE(changed.count(), 1);
    EXPECT_EQ(model.cardKind(), u"coach");
    EXPECT_EQ(model.tip().value(QStringLiteral("isGap")), QVariant(true));
    // "quarterly" is the seventh of nine words. Five before it reach back to "just" and one after
    // it is "report", so "I" and "first" fall away and both ends get an ellipsis.
    EXPECT_EQ(model.context(), kMore + "just need to finish the quarterly report" + kMore);

    // Try again has to drop the take and the reading together. A reading left behind would keep
    // the gap card up for a sentence not yet said.
    flow->resetPractice();
    EXPECT_FALSE(model.hasTake());
    EXPECT_EQ(model.cardKind(), u"sample");
    EXPECT_EQ(model.tip(), QVariantMap());
    EXPECT_EQ(model.windowWidth(), 470);

    // A name outside the mixed steps is ignored and the earlier one stays, so the model keeps a
    // step that it can draw.
    model.setStepName(QStringLiteral("meetCoach"));
    EXPECT_EQ(model.stepName(), u"tryMixed") << "only the mixed steps";
}

} // namespace
