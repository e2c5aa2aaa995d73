// The change-mind step's rules: which part of what was said is the correction, and the heading,
// hint and card for each language and take; and the model over a real walkthrough.
#include "onboarding/ChangeMindModel.h"

#include "coach/CoachSettings.h"
#include "core/Defaults.h"
#include "hotkeys/ShortcutSettings.h"
#include "onboarding/KeySlot.h"
#include "onboarding/Onboarding.h"
#include "onboarding/OnboardingAnswers.h"
#include "onboarding/OnboardingProfile.h"
#include "onboarding/OnboardingSettings.h"
#include "onboarding/TextMarks.h"
#include "style/StyleSettings.h"
#include "support/TestClock.h"
#include "support/TestTexts.h"

#include <QSignalSpy>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

using namespace vq;
using namespace vq::test;

namespace {

// Checks how a spoken correction is found, worded and marked, from plain rules up to a live model.
// Table tests call the static functions of ChangeMindModel with values alone, and MarkedText is
// checked for turning marks into spans. The model fixture then connects a ChangeMindModel to a
// real Onboarding flow and its answers, and sends it a take, a change of language and a reset in
// that order. The last test paints marks onto a QTextDocument. The Japanese sample below serves
// both as input and as the expected value.
QStringList cues(std::initializer_list<const char*> words)
{
    QStringList out;
    for (const char* w : words)
        out << QString::fromUtf8(w);
    return out;
}

// The span is an exact piece of the sentence, comma included, and of the three cues the sentence
// holds just the first. The tests below rely on both facts.
const ChangeMindModel::Sample japanese{QStringLiteral("会議は火曜日、いや、水曜日に変わりました。"),
                                       QStringLiteral("いや、水曜日"), cues({"いや", "じゃなくて", "違った"})};

// cueMarks looks for the sample's span first and falls back to the cues. A mark found by cue
// begins at the cue and runs on through the next word, so "no wait, Wednesday at ten" gives "no
// wait, Wednesday". With nothing after the cue, the mark is the cue without its closing stop.
TEST(ChangeMindCueMarksTest, TheCorrectionIsMarkedAsSaid)
{
    const QStringList english = ChangeMindModel::kEnglishCues;
    const struct {
        const char* what;
        const char* said;
        // The span has to occur exactly as written to win. "いや水曜日" lacks the comma of "いや、水曜日", so
        // that row falls back to the cue and takes two characters after it, as there is no space
        // to end a word. The Hindi row falls back for the same reason, but takes a whole word:
        // vowel signs are combining marks rather than letters, and must not cut it short.
        std::optional<QString> span;
        // An empty list switches the search off, even for a sentence that holds an English cue.
        QStringList cues;
        // Marks are copied from what was said, so they keep its letter case: "NO WAIT, wednesday"
        // stays as it is although the cue matched in another case.
        QStringList marks;
    } rows[] = {
        {"English", "Let's meet Tuesday at ten, no wait, Wednesday at ten", std::nullopt, english,
         cues({"no wait, Wednesday"})},
        {"any case, kept as said", "Let's meet Tuesday at ten, NO WAIT, wednesday", std::nullopt, english,
         cues({"NO WAIT, wednesday"})},
        {"the later cue alone", "Tuesday, wait... Wednesday then", std::nullopt, english, cues({"wait... Wednesday"})},
        {"inside a word", "We awaited the news on Tuesday", std::nullopt, english, cues({"waited"})},
        {"at the end", "Let's meet Tuesday, no wait", std::nullopt, english, cues({"no wait"})},
        {"at the end with a stop", "Let's meet Tuesday, no wait.", std::nullopt, english, cues({"no wait"})},
        {"no cue", "Let's meet Wednesday at ten", std::nullopt, english, {}},
        {"no cues to look for", "Let's meet Tuesday, no wait, Wednesday", std::nullopt, {}, {}},
        {"the span wins over an earlier cue", "いや、会議は火曜日、いや、水曜日に変わりました。", japanese.span,
         japanese.cues, cues({"いや、水曜日"})},
        {"two characters after a cue without spaces", "会議は火曜日、いや水曜日に変わりました。", japanese.span,
         japanese.cues, cues({"いや水曜"})},
        {"a word of letters with vowel signs", "मीटिंग मंगलवार को, नहीं रुको बुधवार को।", QStringLiteral("नहीं रुको, बुधवार"),
         cues({"नहीं रुको", "मतलब"}), cues({"नहीं रुको बुधवार"})},
        {"an unspaced cue at the end", "会議は水曜日、いや。", japanese.span, japanese.cues, cues({"いや"})},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(ChangeMindModel::cueMarks(QString::fromUtf8(row.said), row.span, row.cues), row.marks);
    }
}

class ChangeMindFaceTest : public ::testing::Test {
protected:
    // Each key gets a short text of its own, so an expected face shows which key was read and
    // where its arguments went: "subOther %@ %@" comes out as "subOther Japanese いや".
    test::TestTexts texts{{
        {QStringLiteral("onboarding.changeMind.subtitle"), QStringLiteral("sub")},
        {QStringLiteral("onboarding.changeMindOther.subtitleOwn %@"), QStringLiteral("subOwn %@")},
        {QStringLiteral("onboarding.changeMindOther.subtitle %@ %@"), QStringLiteral("subOther %@ %@")},
        {QStringLiteral("onboarding.takes.hintRead %@"), QStringLiteral("read %@")},
        {QStringLiteral("onboarding.takes.hintSay %@ %@"), QStringLiteral("say %@ %@")},
        {QStringLiteral("onboarding.changeMindOther.own %@"), QStringLiteral("own %@")},
    }};
};

// Subtitle and hint depend on the language and its sample, while a take changes nothing but the
// card.
TEST_F(ChangeMindFaceTest, HeadingHintAndCardFollowTheLanguageItsSampleAndTheTake)
{
    using Card = ChangeMindModel::Card;
    // Names Japanese with translation off, so the rows using it show that the name alone does not
    // switch the step to Japanese.
    const PracticeLanguage plain{false, QStringLiteral("ja"), QStringLiteral("Japanese")};
    const PracticeLanguage inJapanese{true, QStringLiteral("ja"), QStringLiteral("Japanese")};
    const PracticeLanguage inDutch{true, QStringLiteral("nl"), QStringLiteral("Dutch")};
    const Card englishSample{false, false, {ChangeMindModel::kEnglishSentence, {ChangeMindModel::kEnglishSpan}}};
    // The typed text has the correction already applied and holds no cue. Marks on this take can
    // therefore come from nowhere but the raw words.
    const PracticeTake spoken{QStringLiteral("Let's meet Wednesday at ten."), 5, 3, false,
                              QStringLiteral("Let's meet Tuesday at ten, no wait, Wednesday at ten")};
    // Here the raw words are absent and the typed text still holds the cue, so the card has to
    // fall back to the text and mark it there.
    const PracticeTake typedOnly{QStringLiteral("Meet Tuesday, no wait, Wednesday."), 5, 3, false, std::nullopt};
    const struct {
        const char* what;
        PracticeLanguage language;
        // A sample counts only while translating. Without one, a translating face asks for the
        // person's own words and has no cues, so the last row leaves "no wait, Wednesday"
        // unmarked.
        std::optional<ChangeMindModel::Sample> sample;
        std::optional<PracticeTake> take;
        ChangeMindModel::Face face;
    } rows[] = {
        {"English", plain, std::nullopt, std::nullopt, {"sub", "read " + kSlot, englishSample}},
        {"a sample is not used without translation",
         plain,
         japanese,
         std::nullopt,
         {"sub", "read " + kSlot, englishSample}},
        {"translating with a sample",
         inJapanese,
         japanese,
         std::nullopt,
         {"subOther Japanese いや", "read " + kSlot, {false, false, {japanese.sentence, {japanese.span}}}}},
        {"translating without a sample",
         inDutch,
         std::nullopt,
         std::nullopt,
         {"subOwn Dutch", "say " + kSlot + " Dutch", {false, true, {"own Dutch", {}}}}},
        {"a take shows what was heard, marked",
         plain,
         std::nullopt,
         spoken,
         {"sub", "read " + kSlot, {true, false, {*spoken.raw, {"no wait, Wednesday"}}}}},
        {"a take without what was heard shows what was typed",
         plain,
         std::nullopt,
         typedOnly,
         {"sub", "read " + kSlot, {true, false, {typedOnly.text, {"no wait, Wednesday"}}}}},
        {"without a sample no English cue is looked for",
         inDutch,
         std::nullopt,
         typedOnly,
         {"subOwn Dutch", "say " + kSlot + " Dutch", {true, false, {typedOnly.text, {}}}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const auto face = ChangeMindModel::face(row.language, row.sample, row.take);
        // Compared part by part, so that a failure names the part that differs.
        EXPECT_EQ(face.subtitle, row.face.subtitle);
        EXPECT_EQ(face.hint, row.face.hint);
        EXPECT_EQ(face.card.said, row.face.card.said);
        EXPECT_EQ(face.card.ownWords, row.face.card.ownWords);
        EXPECT_EQ(face.card.text.text, row.face.card.text.text);
        EXPECT_EQ(face.card.text.marks, row.face.card.text.marks);
    }
}

// This ties the sample at the top of the file to the one the model serves: a change to the
// Japanese sentence, span, cues or their order has to be made in both places. A language without a
// sample, or no language, gives nothing.
TEST(ChangeMindSampleTest, ALanguageWithASampleGivesItsSentenceSpanAndCues)
{
    const auto sample = ChangeMindModel::sampleFor(QStringLiteral("ja"));
    ASSERT_TRUE(sample);
    EXPECT_EQ(sample->sentence, japanese.sentence);
    EXPECT_EQ(sample->span, japanese.span);
    EXPECT_EQ(sample->cues, japanese.cues);
    EXPECT_FALSE(ChangeMindModel::sampleFor(QStringLiteral("nl")));
    EXPECT_FALSE(ChangeMindModel::sampleFor(std::nullopt));
}

TEST(MarkedTextTest, EachMarkIsItsFirstExactOccurrence)
{
    // The first "no wait" covers 0 to 6 and "Wednesday" starts at 9, which gives {0, 7} and {9,
    // 9}. The second "no wait" stays unmarked. An absent word, one in another letter case and an
    // empty mark give no span.
    const MarkedText text{QStringLiteral("no wait, Wednesday, no wait"),
                          {QStringLiteral("no wait"), QStringLiteral("Friday"), QStringLiteral("wednesday"),
                           QStringLiteral("Wednesday"), QString()}};
    EXPECT_EQ(text.spans(), (QList<MarkedText::Span>{{0, 7}, {9, 9}}));
}

class ChangeMindModelTest : public test::ClockTest {
protected:
    // The flow is started and moved to the step before the model receives it, so each test begins
    // at changeMind with no take.
    ChangeMindModelTest()
    {
        Onboarding::Links links;
        links.signedIn = [] { return true; };
        flow = std::make_unique<Onboarding>(std::move(links), defaults, *clock);
        answers = std::make_unique<OnboardingAnswers>(shortcutSettings, styleSettings, coachSettings,
                                                      onboardingSettings, *flow);
        flow->begin(OnboardingRun::full, false);
        flow->go(OnboardingStep::changeMind);
        model.setFlow(flow.get());
        model.setAnswers(answers.get());
    }

    // The order of these members matters. Each is built from ones above it, and destruction runs
    // in reverse, so the model goes before the answers and the flow it was given, and the store
    // before its defaults.
    Defaults defaults;
    PreferenceStore preferences{defaults};
    ShortcutSettings shortcutSettings{preferences};
    StyleSettings styleSettings{preferences};
    OnboardingSettings onboardingSettings{preferences};
    CoachSettings coachSettings{preferences};
    std::unique_ptr<Onboarding> flow;
    std::unique_ptr<OnboardingAnswers> answers;
    ChangeMindModel model;
};

TEST_F(ChangeMindModelTest, FollowsTheTakeTheLanguageAndTryAgain)
{
    EXPECT_FALSE(model.hasTake());
    EXPECT_EQ(model.cardText(), ChangeMindModel::kEnglishSentence);
    EXPECT_EQ(model.cardMarks(),
              (MarkedText{ChangeMindModel::kEnglishSentence, {ChangeMindModel::kEnglishSpan}}.spanList()));

    // Created after the first checks, so it counts just the signals that the take causes. One
    // change may be announced more than once, hence "at least one".
    QSignalSpy changed(&model, &ChangeMindModel::changed);
    const PracticeTake take{QStringLiteral("Meet Wednesday."), 2, 2, false,
                            QStringLiteral("meet Tuesday no wait Wednesday")};
    ASSERT_TRUE(flow->practiceDidHear(OnboardingStep::changeMind, take));
    EXPECT_GE(changed.count(), 1);
    EXPECT_TRUE(model.hasTake());
    EXPECT_TRUE(model.cardSaid());
    EXPECT_EQ(model.cardText(), *take.raw);
    EXPECT_EQ(model.cardMarks(), (MarkedText{*take.raw, {QStringLiteral("no wait Wednesday")}}.spanList()));

    // The take stays while the language changes, so its marks are worked out again with the
    // Japanese span and cues, which the English words do not contain.
    onboardingSettings.setOnboardingProfile({QStringList{QStringLiteral("ja"), QStringLiteral("en")}});
    flow->setWantsTranslation(true);
    EXPECT_EQ(model.cardMarks(), QVariantList()) << "the Japanese cues were not said";

    // Dropping the take leaves translation on, so the card returns to the Japanese sample and not
    // to the English sentence it began with.
    flow->resetPractice();
    EXPECT_FALSE(model.hasTake());
    EXPECT_FALSE(model.cardSaid());
    EXPECT_EQ(model.cardText(), japanese.sentence);
}

} // namespace

namespace {

TEST(TextMarksTest, TheMarkedRunsAreColouredAndTheRestIsLeftAlone)
{
    // This constructor takes plain text, so the tags count as characters and "no wait" starts at
    // 27.
    QTextDocument document(QStringLiteral("Let's meet <b>Tuesday</b>, no wait,\nWednesday at ten"));
    TextMarks marks;
    marks.attach(&document);
    marks.setFill(QColor(0x11, 0x22, 0x33));
    marks.setInk(QColor(0x44, 0x55, 0x66));
    // One run across the line break, one past the end, one empty.
    const int at = int(document.toPlainText().indexOf(u"no wait"));
    // From 27, 18 characters cover "no wait," (8), the line break (1) and "Wednesday" (9). The
    // text is 52 long, so a mark at 60 lies outside it.
    marks.setMarks({QVariantMap{{"start", at}, {"length", 18}}, QVariantMap{{"start", 60}, {"length", 4}},
                    QVariantMap{{"start", 0}, {"length", 0}}});
    EXPECT_TRUE(document.toPlainText().contains(u"<b>Tuesday</b>")) << "the text stays plain";

    QList<std::pair<int, int>> painted; // (document position, length)
    // The colours are read from each block's layout, where a range starts at 0 for its own block.
    // Adding the block's position makes runs from both lines comparable.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
            EXPECT_EQ(range.format.background().color(), QColor(0x11, 0x22, 0x33));
            EXPECT_EQ(range.format.foreground().color(), QColor(0x44, 0x55, 0x66));
            painted.append({block.position() + range.start, range.length});
        }
    // A block's length counts its separator, so one is taken off: 36 becomes 35. The long mark
    // must then show as {27, 8} and {36, 9}, with the break itself unpainted.
    const int firstLineEnd = int(document.firstBlock().length()) - 1;
    EXPECT_EQ(painted,
              (QList<std::pair<int, int>>{{int(at), firstLineEnd - int(at)},
                                          {firstLineEnd + 1, int(at) + 18 - firstLineEnd - 1}}));

    marks.setMarks({});
    EXPECT_TRUE(document.firstBlock().layout()->formats().isEmpty()) << "cleared marks are unpainted";
}

} // namespace
