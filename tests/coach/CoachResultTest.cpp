// The coach's answer types: each field decodes as its table says (strict, lenient or defaulted),
// encoding round-trips, asides are known by kind, before and after, and gap findings are split
// out of an answer into the words they stand for.
#include "coach/CoachResult.h"
#include "core/Encoding.h"
#include "support/TestTexts.h"

#include <QJsonDocument>
#include <QSet>

#include <gtest/gtest.h>

using namespace vq;

namespace {

// ASCII JSON text goes through the same parseAs entry point as the longer inputs below. A failed
// decode comes back in the Decoded wrapper, so test it before dereferencing.
Decoded<CoachResult> parse(const char* json) { return Json::parseAs<CoachResult>(QByteArray(json)); }

// The headline is built from the before text, so every aside made here has one. A test that needs
// it absent must reset it. Fields not set here, such as score, form and explanation, keep the
// defaults of CoachAside.
CoachAside aside(CoachTipKind kind, const char* before, const char* after, std::optional<QString> target = {})
{
    CoachAside a;
    a.kind = kind;
    a.before = QString::fromUtf8(before);
    a.after = QString::fromUtf8(after);
    a.headline = QStringLiteral("Headline of ") + a.before;
    a.target = std::move(target);
    return a;
}

// The closing brace is left off on purpose: callers append further members and then "}". Used as
// it stands, the text is not valid JSON. It holds just the five members that a tip cannot do
// without.
const char* const kTip = R"({"kind": "grammar", "before": "he go", "after": "he goes", "headline": "h",
                              "explanation": "e")";

} // namespace

TEST(CoachResultTest, EmptyObjectIsAnEnglishAnswerWithNothingInIt)
{
    const Decoded<CoachResult> empty = parse("{}");
    ASSERT_TRUE(empty) << empty.error().description().toStdString();
    EXPECT_EQ(*empty, CoachResult{});
    EXPECT_EQ(empty->language, QStringLiteral("en"));
}

TEST(CoachResultTest, TipFieldsDecodeAsTheirRulesSay)
{
    // For a row with decodes false the remaining columns are fillers, since the loop moves on
    // before comparing them.
    struct Row {
        const char* extra; // members added to a valid tip
        bool decodes;
        int score;
        std::optional<BriefForm> form;
        std::optional<QString> target;
        CoachTipKind kind;
    };
    // Score is 3 when missing or null and is held to 1 through 5, so 0 gives 1 and 9 gives 5. Text
    // or a fraction fails the whole tip instead. Form and target are lenient: an unknown word or a
    // wrong type leaves them absent. Kind is mixed, as "style" reads as phrasing but a number
    // fails.
    const Row rows[] = {
        {"", true, 3, {}, {}, CoachTipKind::grammar},
        {R"(, "score": 0)", true, 1, {}, {}, CoachTipKind::grammar},
        {R"(, "score": 9)", true, 5, {}, {}, CoachTipKind::grammar},
        {R"(, "score": null)", true, 3, {}, {}, CoachTipKind::grammar},
        {R"(, "score": "4")", false, 0, {}, {}, CoachTipKind::grammar},
        {R"(, "score": 2.5)", false, 0, {}, {}, CoachTipKind::grammar},
        {R"(, "form": "say", "target": "goes")", true, 3, BriefForm::say, QStringLiteral("goes"),
         CoachTipKind::grammar},
        {R"(, "form": "sideways")", true, 3, {}, {}, CoachTipKind::grammar},
        {R"(, "form": 7, "target": 7)", true, 3, {}, {}, CoachTipKind::grammar},
        {R"(, "kind": "style")", true, 3, {}, {}, CoachTipKind::phrasing},
        {R"(, "kind": 3)", false, 0, {}, {}, CoachTipKind::grammar},
        {R"(, "alternatives": "x")", false, 0, {}, {}, CoachTipKind::grammar},
    };
    for (const Row& row : rows) {
        // A later duplicate key wins in Qt's parser, so each row overrides the base tip.
        const QByteArray json = QByteArray(kTip) + row.extra + "}";
        const Decoded<CoachTip> tip = Json::parseAs<CoachTip>(json);
        // A mismatch here ends the whole test, because the checks below would otherwise read a
        // value that may not exist. The JSON is printed to show which row it was.
        ASSERT_EQ(bool(tip), row.decodes) << json.constData();
        if (!tip)
            continue;
        EXPECT_EQ(tip->score, row.score) << json.constData();
        EXPECT_EQ(tip->form, row.form) << json.constData();
        EXPECT_EQ(tip->target, row.target) << json.constData();
        EXPECT_EQ(tip->kind, row.kind) << json.constData();
    }
    // The base object is parsed afresh on each pass, so exactly one member is missing each time.
    for (const char* missing : {"kind", "before", "after", "headline", "explanation"}) {
        QJsonObject object = QJsonDocument::fromJson(QByteArray(kTip) + "}").object();
        object.remove(QLatin1String(missing));
        EXPECT_FALSE(Json::decode<CoachTip>(object)) << missing;
    }
}

TEST(CoachResultTest, AnswerFieldsAreStrictOrLenientAsTheTableSays)
{
    struct Row {
        const char* json;
        bool decodes;
    };
    // An error inside a nested tip or aside fails the whole answer: the third row has one good
    // aside, and the second, lacking "before", still sinks it. That good aside has neither
    // headline nor explanation, which a tip requires. In the last row, malformed optional members
    // do no harm.
    const Row rows[] = {
        {R"({"language": 3})", false},
        {R"({"tip": {"kind": "grammar"}})", false},
        {R"({"also": [{"kind": "grammar", "before": "a", "after": "b"}, {"kind": "grammar", "after": "b"}]})", false},
        {R"({"also": {}})", false},
        {R"({"tryNext": {"said": "x"}, "saidInEnglish": "hello", "celebrationPending": "yes"})", true},
    };
    for (const Row& row : rows)
        EXPECT_EQ(bool(parse(row.json)), row.decodes) << row.json;

    // The raw text after kTip begins with the brace that closes the tip. The wrong types in
    // tryNext, saidInEnglish and celebrationPending must fall back to absent, empty and false
    // without disturbing the good fields around them.
    const QByteArray lenient = QByteArray(R"({"language": "es", "tip": )") + kTip +
        R"(}, "also": [{"kind": "vocabulary", "before": "a", "after": "b"}], "tryNext": 5, "saidInEnglish": [1],
            "celebrationPending": 1})";
    const Decoded<CoachResult> kept = Json::parseAs<CoachResult>(lenient);
    ASSERT_TRUE(kept) << kept.error().description().toStdString();
    EXPECT_EQ(kept->language, QStringLiteral("es"));
    ASSERT_TRUE(kept->tip);
    EXPECT_EQ(kept->tip->after, QStringLiteral("he goes"));
    EXPECT_EQ(kept->also.size(), 1);
    EXPECT_FALSE(kept->tryNext);
    EXPECT_TRUE(kept->saidInEnglish.isEmpty());
    EXPECT_FALSE(kept->celebrationPending);
}

TEST(CoachResultTest, WrittenAnswerDecodesBackEqual)
{
    CoachResult full;
    full.language = QStringLiteral("de");
    // The JSON word is "inline", while the enumerator is spelled inlined because inline is a C++
    // keyword.
    full.tip = Json::parseAs<CoachTip>(QByteArray(kTip) + R"(, "form": "inline", "alternatives": ["x"]})").value();
    CoachAside detailed = aside(CoachTipKind::meaning, "gift", "poison", QStringLiteral("poison"));
    detailed.explanation = QStringLiteral("In German, Gift is poison.");
    detailed.form = BriefForm::swap;
    full.also = {detailed, aside(CoachTipKind::gap, "perro", "a dog")};
    full.tryNext = TryNext{QStringLiteral("perro"), QStringLiteral("dog"), QStringLiteral("noun")};
    full.saidInEnglish = {QStringLiteral("okay")};
    full.celebrationPending = true;
    // The two extremes are covered: an answer with its optional parts filled, and a default one
    // where they are absent.
    for (const CoachResult& result : {full, CoachResult{}})
        EXPECT_EQ(Json::decode<CoachResult>(QJsonValue(result.toJson())).value(), result);

    // Absent optionals are left out of the object altogether, but an empty list is still written.
    const QJsonObject bare = CoachResult{}.toJson();
    EXPECT_FALSE(bare.contains(QStringLiteral("tip")));
    EXPECT_FALSE(bare.contains(QStringLiteral("tryNext")));
    EXPECT_TRUE(bare.contains(QStringLiteral("saidInEnglish")));
}

TEST(CoachResultTest, AsidesAreKnownByKindBeforeAndAfter)
{
    CoachAside first = aside(CoachTipKind::grammar, "he go", "he goes");
    CoachAside second = first;
    second.headline = QStringLiteral("Another headline");
    EXPECT_EQ(first.id(), QStringLiteral("grammar|he go|he goes"));
    EXPECT_EQ(first.id(), second.id());
    // Equality looks at more than id() does: the headlines differ, so the values differ although
    // their ids match.
    EXPECT_NE(first, second);
    EXPECT_EQ(CoachTip::promoting(first).id(), first.id());
    EXPECT_NE(aside(CoachTipKind::vocabulary, "he go", "he goes").id(), first.id());

    // Equal values hash alike; the hash tells an absent field from an empty one.
    EXPECT_EQ(qHash(first), qHash(aside(CoachTipKind::grammar, "he go", "he goes")));
    // An engaged optional holding a null string is not the same as no target.
    CoachAside withEmptyTarget = first;
    withEmptyTarget.target = QString();
    EXPECT_NE(qHash(first), qHash(withEmptyTarget));
    // The set goes by full equality and not by id. The repeated first collapses, while second
    // stays because of its headline, giving 2.
    const QSet<CoachAside> set{first, second, first};
    EXPECT_EQ(set.size(), 2);
    EXPECT_EQ(qHash(TryNext{QStringLiteral("a"), QStringLiteral("b"), {}}),
              qHash(TryNext{QStringLiteral("a"), QStringLiteral("b"), {}}));
}

TEST(CoachResultTest, PromotedAsideHasEmptyTextsAndNoAlternatives)
{
    CoachAside bare = aside(CoachTipKind::vocabulary, "big", "huge");
    // The helper always fills the headline, so it is cleared here to reach the case where
    // promotion has no text to copy. The explanation was never set.
    bare.headline.reset();
    bare.score = 5;
    bare.form = BriefForm::inlined;
    const CoachTip tip = CoachTip::promoting(bare);
    EXPECT_EQ(tip.kind, CoachTipKind::vocabulary);
    EXPECT_EQ(tip.score, 5);
    EXPECT_EQ(tip.headline, QString());
    EXPECT_EQ(tip.explanation, QString());
    EXPECT_TRUE(tip.alternatives.isEmpty());
    EXPECT_EQ(tip.form, BriefForm::inlined);
}

TEST(CoachResultTest, SplittingGapsMovesGapFindingsIntoWords)
{
    CoachResult answer;
    answer.language = QStringLiteral("es");
    answer.tip = CoachTip::promoting(aside(CoachTipKind::gap, "gato", "cat"));
    answer.tip->alternatives = {QStringLiteral("kitty")};
    const CoachAside grammar = aside(CoachTipKind::grammar, "he go", "he goes");
    const CoachAside vocabulary = aside(CoachTipKind::vocabulary, "big", "huge");
    answer.also = {aside(CoachTipKind::gap, "perro", "a dog", QStringLiteral("dog")), grammar, vocabulary};
    answer.tryNext = TryNext{QStringLiteral("gato"), QStringLiteral("cat"), {}};
    answer.celebrationPending = true;

    const CoachResult::Split split = answer.splittingGaps();
    // The lead's word comes first, then those of the asides in order. The English is the target
    // when there is one, so "dog" and not "a dog"; without a target it is the after text, as with
    // "cat".
    EXPECT_EQ(split.gaps,
              (QList<GapWord>{{QStringLiteral("gato"), QStringLiteral("cat")},
                              {QStringLiteral("perro"), QStringLiteral("dog")}}));
    // With the gap lead gone, the first remaining aside, grammar, is promoted and leaves the list,
    // so only vocabulary remains there. The alternative "kitty" belonged to the old lead and must
    // not pass to the new one.
    ASSERT_TRUE(split.result.tip);
    EXPECT_EQ(*split.result.tip, CoachTip::promoting(grammar));
    EXPECT_TRUE(split.result.tip->alternatives.isEmpty());
    EXPECT_EQ(split.result.also, QList<CoachAside>{vocabulary});
    EXPECT_EQ(split.result.language, answer.language);
    EXPECT_EQ(split.result.tryNext, answer.tryNext);
    EXPECT_TRUE(split.result.celebrationPending);

    // Without gap findings nothing is promoted or reordered, so the result equals the input.
    CoachResult noGaps = answer;
    noGaps.tip = CoachTip::promoting(vocabulary);
    noGaps.also = {grammar, vocabulary};
    const CoachResult::Split unchanged = noGaps.splittingGaps();
    EXPECT_EQ(unchanged.result, noGaps);
    EXPECT_TRUE(unchanged.gaps.isEmpty());

    // With no aside left to promote, the tip ends up absent. The three words are gato from the
    // lead, then perro and casa.
    CoachResult allGaps = answer;
    allGaps.also = {aside(CoachTipKind::gap, "perro", "a dog", QStringLiteral("dog")),
                    aside(CoachTipKind::gap, "casa", "house")};
    const CoachResult::Split emptied = allGaps.splittingGaps();
    EXPECT_FALSE(emptied.result.tip);
    EXPECT_TRUE(emptied.result.also.isEmpty());
    EXPECT_EQ(emptied.gaps.size(), 3);
    EXPECT_EQ(emptied.gaps.first().said, QStringLiteral("gato"));
    EXPECT_EQ(emptied.gaps.last().english, QStringLiteral("house"));

    // A lead of another kind stays, and only the gap asides leave.
    CoachResult keptLead = answer;
    keptLead.tip = CoachTip::promoting(vocabulary);
    // Grammar stays among the asides here, since promotion happens only when the lead itself was a
    // gap. The single word is perro.
    const CoachResult::Split kept = keptLead.splittingGaps();
    EXPECT_EQ(kept.result.tip, keptLead.tip);
    EXPECT_EQ(kept.result.also, (QList<CoachAside>{grammar, vocabulary}));
    EXPECT_EQ(kept.gaps.size(), 1);
}

TEST(CoachResultTest, KindLabelsAreLookedUpByTheKindsWord)
{
    // The keys are "coach.kind." followed by the kind's word. The texts object is not passed to
    // kindLabel, and as a named local it lives through both lookups.
    test::TestTexts texts({{QStringLiteral("coach.kind.grammar"), QStringLiteral("Grammar")},
                           {QStringLiteral("coach.kind.gap"), QStringLiteral("Missing word")}});
    EXPECT_EQ(kindLabel(CoachTipKind::grammar), QStringLiteral("Grammar"));
    EXPECT_EQ(kindLabel(CoachTipKind::gap), QStringLiteral("Missing word"));
}
