/*
 * Pins the plain values that the transforms rest on: exact wire names, titles, and the decoding of
 * the service's two kinds of answer. The tests work on literals, with no sheet, service or event
 * loop. Transform has four values and TransformKind three, since proofread has no kind; the two
 * enums must agree on the names of the three they share. TransformResult is refused when kind or
 * clean is absent, while ProofreadResult fills absent fields with defaults. Both refuse a field of
 * the wrong type as a failure of the whole answer.
 */
#include "coach/ProofreadResult.h"
#include "core/Decoding.h"
#include "navigation/Transform.h"
#include "navigation/TransformKind.h"
#include "support/TestTexts.h"
#include "transforms/TransformResult.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

TEST(TransformValuesTest, NamesMatchExactlyAndKindsFollowTheirTransforms)
{
    EXPECT_EQ(kAllTransforms,
              (std::array{Transform::proofread, Transform::polish, Transform::prompt, Transform::nativize}));
    EXPECT_EQ(kAllTransformKinds, (std::array{TransformKind::polish, TransformKind::prompt, TransformKind::nativize}));
    // Matching neither folds case nor trims blanks, and the empty string is no name.
    for (const char* text : {"Polish", "POLISH", "", " polish"}) {
        EXPECT_FALSE(fromWire<Transform>(QString::fromLatin1(text))) << text;
        EXPECT_FALSE(fromWire<TransformKind>(QString::fromLatin1(text))) << text;
    }
    EXPECT_FALSE(fromWire<TransformKind>(u"proofread"));
    EXPECT_FALSE(Transforms::kindOf(Transform::proofread));
    for (TransformKind kind : kAllTransformKinds) {
        // There and back again: a kind turned into its transform must give the same kind, and both
        // must be spelled alike on the wire.
        EXPECT_EQ(Transforms::kindOf(Transforms::transformOf(kind)), kind);
        EXPECT_EQ(toWire(Transforms::transformOf(kind)), transformKindName(kind));
    }
    EXPECT_EQ(Json::decode<TransformKind>(QJsonValue(QStringLiteral("nativize"))).value(), TransformKind::nativize);
    EXPECT_FALSE(Json::decode<TransformKind>(QJsonValue(QStringLiteral("proofread"))));
}

TEST(TransformValuesTest, ServiceTitlesAreFixedWhileTitlesFollowTheTexts)
{
    // Only polish's title and tagline are replaced, so the service title below shows that it does
    // not pass through the texts: polish is "Glätten" to the reader and stays "Polish with
    // Voxquill" in the service title.
    test::TestTexts texts({{QStringLiteral("transform.polish.title"), QStringLiteral("Glätten")},
                           {QStringLiteral("transform.polish.tagline"), QStringLiteral("Kurz")}});
    EXPECT_EQ(Transforms::title(Transform::polish), QStringLiteral("Glätten"));
    EXPECT_EQ(Transforms::tagline(Transform::polish), QStringLiteral("Kurz"));
    EXPECT_EQ(Transforms::serviceTitle(Transform::polish), QStringLiteral("Polish with Voxquill"));
    EXPECT_EQ(Transforms::serviceTitle(Transform::proofread), QStringLiteral("Proofread with Voxquill"));
    EXPECT_EQ(Transforms::serviceTitle(Transform::prompt), QStringLiteral("Turn into a Prompt with Voxquill"));
    EXPECT_EQ(Transforms::serviceTitle(Transform::nativize), QStringLiteral("Native-ize with Voxquill"));
}

TEST(TransformValuesTest, TransformResultNeedsKindAndClean)
{
    struct Case {
        const char* json;
        // No value means that decoding must fail.
        std::optional<TransformResult> expected;
    };
    // A null text counts as absent and an unknown field is ignored. Being optional does not excuse
    // a wrong type: a text of 3 fails the whole result.
    const Case cases[] = {
        {R"({"kind": "polish", "clean": true})", TransformResult{QStringLiteral("polish"), std::nullopt, true}},
        {R"({"kind": "polish", "text": null, "clean": false})",
         TransformResult{QStringLiteral("polish"), std::nullopt, false}},
        {R"({"kind": "prompt", "text": "Hi", "clean": false, "extra": 1})",
         TransformResult{QStringLiteral("prompt"), QStringLiteral("Hi"), false}},
        {R"({"text": "Hi", "clean": false})", std::nullopt},
        {R"({"kind": "polish", "text": "Hi"})", std::nullopt},
        {R"({"kind": "polish", "clean": "yes"})", std::nullopt},
        {R"({"kind": "polish", "text": 3, "clean": false})", std::nullopt},
    };
    for (const Case& c : cases) {
        const Decoded<TransformResult> decoded = Json::parseAs<TransformResult>(QByteArray(c.json));
        if (c.expected) {
            // Must be an ASSERT, because the next line dereferences the result.
            ASSERT_TRUE(decoded) << c.json;
            EXPECT_EQ(*decoded, *c.expected) << c.json;
        } else {
            EXPECT_FALSE(decoded) << c.json;
        }
    }
}

TEST(TransformValuesTest, ProofreadResultDefaultsAndFailsWhole)
{
    // An empty object is a valid answer: the language falls back to "en" and clean to false.
    const Decoded<ProofreadResult> empty = Json::parseAs<ProofreadResult>(QByteArray("{}"));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->language, QStringLiteral("en"));
    EXPECT_FALSE(empty->corrected);
    EXPECT_FALSE(empty->tip);
    EXPECT_TRUE(empty->also.isEmpty());
    EXPECT_FALSE(empty->clean);

    // The entry under also has no headline or explanation and still decodes.
    const QByteArray full = R"({"language": "en-GB", "corrected": "I went.", "clean": false,
        "tip": {"kind": "grammar", "before": "goed", "after": "went", "headline": "Past", "explanation": "Irregular."},
        "also": [{"kind": "grammar", "before": "a", "after": "b"}]})";
    const Decoded<ProofreadResult> decoded = Json::parseAs<ProofreadResult>(full);
    ASSERT_TRUE(decoded) << decoded.error().description().toStdString();
    EXPECT_EQ(decoded->language, QStringLiteral("en-GB"));
    EXPECT_EQ(decoded->corrected, QStringLiteral("I went."));
    ASSERT_TRUE(decoded->tip);
    EXPECT_EQ(decoded->tip->after, QStringLiteral("went"));
    ASSERT_EQ(decoded->also.size(), 1);
    // Writing the result out and reading it back must lose nothing, nested tip and list included.
    EXPECT_EQ(Json::decode<ProofreadResult>(QJsonValue(decoded->toJson())).value(), *decoded);

    // The last case is well formed outside and incomplete inside: a bad tip is not dropped, it
    // fails the result around it.
    for (const char* bad :
         {R"({"clean": "no"})", R"({"language": 5})", R"({"also": {}})", R"({"tip": {"kind": "grammar"}})"})
        EXPECT_FALSE(Json::parseAs<ProofreadResult>(QByteArray(bad))) << bad;
}

} // namespace
